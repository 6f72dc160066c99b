#pragma once

#include "tasks/Grade.h"

#include <functional>
#include <span>
#include <string>
#include <string_view>

namespace kindra {

// The grade of a class in the three forms kindra-cli grade prints, a row per file in
// the order given. A case's result reads "pass", "fail" (the run ended and a letter
// holds another value), "stop" (a stopping error of the program, "#34") or "limit"
// (its max_steps reached), with the body lines it executed.

using TReportSink = std::function<void(std::string_view line)>;

// "pass", "fail", "stop", "limit"
std::string_view CaseVerdict(const TCaseResult& result);

// Aligned columns for reading: FILE, PASSED ("4/5"), CHECK ("passes", "fails"), RULES
// (the rules broken, "-" for none), a column per case named after it holding its
// verdict and steps ("pass 57"), and NOTE, which says why a file could not be read.
// Two blanks between columns, widths in characters (UTF-8), no blanks at a row's end.
void WriteGradeTable(const TTask& task, std::span<const TGradedFile> files, const TReportSink& sink);

// CSV as RFC 4180 has it, with the trace's quoting and its guard on text fields that
// begin with = + - @, a tab or a CR: the columns file, passed, total, check, rules,
// then per case its name (the verdict) and "NAME steps", then error. Each row without
// its line end: the caller ends each with CR LF.
void WriteGradeCsv(const TTask& task, std::span<const TGradedFile> files, const TReportSink& sink);

// A JSON array with one object per file: file, passed, total, all_passed,
// check_passed, rules_broken, error (null for a file that was read), and cases, each
// with name, hidden, passed, end ("ended", "stopped", "max_steps"), steps, stop_line
// and letters (letter, expected, actual, declared). Bytes that are no UTF-8 (in a file's
// name) are written as U+FFFD. Indented by two blanks, without a final line end.
std::string GradeJson(const TTask& task, std::span<const TGradedFile> files);

} // namespace kindra
