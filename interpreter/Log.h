#pragma once

#include "interpreter/Interpreter.h"
#include "interpreter/LogCategories.h"
#include "interpreter/SystemTexts.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace kindra {

// Decimal digits with a leading "-" for negative values; no padding or grouping.
std::string IntToText(int32_t value);
void AppendIntText(std::string& out, int32_t value);

// vr[<letter>] tp[<type text>] vl[<value>]
std::string FormatVariable(const TVariableTable& table, char letter);
void AppendVariableRecord(std::string& out, const TVariableTable& table, char letter);

// Whether a log line of the category is written: -1 always, 0 to 4 when that option
// was ticked at the start of the run.
inline bool LogCategoryOn(const TInterpreter& in, LogCategory category)
{
    return category == AlwaysLogged ||
           (static_cast<unsigned>(category) < LogCategoryCount && in.LogOptions[category]);
}

// Appends message, " -> " and the line number, whatever the options.
void AppendLogLine(TInterpreter& in, std::string_view message, int32_t line);
// Appends the letter's variable record, " -> " and the line number, whatever the options.
void AppendVariableLogLine(TInterpreter& in, char letter, int32_t line);

// message, " -> " and the line number, when the category is on. Inline so that a run
// with the category off pays only for the test.
inline void WriteLog(TInterpreter& in, LogCategory category, std::string_view message, int32_t line)
{
    if (LogCategoryOn(in, category))
        AppendLogLine(in, message, line);
}

inline void WriteLog(TInterpreter& in, LogCategory category, TFixedLine message, int32_t line)
{
    WriteLog(in, category, FixedText(message), line);
}

// WriteLog of the letter's variable record, built without a temporary string.
inline void WriteVariableLog(TInterpreter& in, LogCategory category, char letter, int32_t line)
{
    if (LogCategoryOn(in, category))
        AppendVariableLogLine(in, letter, line);
}

} // namespace kindra
