#pragma once

#include "LogCategories.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace kindra {

// Decimal digits with a leading "-" for negative values; no padding or grouping.
std::string IntToText(int32_t value);
void AppendIntText(std::string& out, int32_t value);

// message, " -> " and the line number, when the category is -1 or its option was
// ticked at the start of the run.
void WriteLog(LogCategory category, std::string_view message, int32_t line);

// vr[<letter>] tp[<type text>] vl[<value>]
std::string FormatVariable(char letter);
void AppendVariableRecord(std::string& out, char letter);

// WriteLog of the letter's variable record, built without a temporary string.
void WriteVariableLog(LogCategory category, char letter, int32_t line);

bool LogCategoryOn(LogCategory category);

} // namespace kindra
