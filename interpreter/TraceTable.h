#pragma once

#include "interpreter/Trace.h"

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace kindra {

// The trace as the table a teacher hands out: a row per entry with its step number
// (from 1), its line number, the line's text and one column per declared letter in
// alphabetical order holding its value after the line; a letter's cells are empty
// above the line that declares it. The first row holds the captions: "step", "line",
// "text" and the letters.
using TTableSink = std::function<void(std::string_view row)>;

// One CSV field as RFC 4180 has it: as it stands unless it holds a comma, a double
// quote, a CR or an LF; then in double quotes, each double quote inside doubled.
// Bytes are passed through, so UTF-8 stays UTF-8. a,"b" -> "a,""b"""
void AppendCsvField(std::string& row, std::string_view field);

// The rows as CSV, each without its line end: the caller ends each with CR LF, as the
// RFC has it.
void WriteTraceCsv(const TTrace& trace, const TTableSink& sink);

// The rows aligned in columns for reading on a terminal: numbers to the right, the
// text to the left, two blanks between columns, widths in characters (UTF-8). A text
// longer than MaxTextWidth characters pushes the rest of its own row to the right
// rather than widening every row.
inline constexpr int64_t MaxTextWidth = 40;
void WriteTraceTable(const TTrace& trace, const TTableSink& sink);

} // namespace kindra
