#include "interpreter/Log.h"

#include "interpreter/Host.h"

#include <charconv>

namespace kindra {

void AppendIntText(std::string& out, int32_t value)
{
    char digits[12]; // "-2147483648" and room to spare
    const auto result = std::to_chars(digits, digits + sizeof digits, value);
    out.append(digits, result.ptr);
}

std::string IntToText(int32_t value)
{
    std::string text;
    AppendIntText(text, value);
    return text;
}

void AppendLogLine(TInterpreter& in, std::string_view message, int32_t line)
{
    std::string& out = in.LogBuffer;
    out.assign(message);
    out.append(" -> ");
    AppendIntText(out, line);
    in.Host.AppendOutput(out);
}

void AppendVariableRecord(std::string& out, const TVariableTable& table, char letter)
{
    const int slot = LetterIndex(letter);
    out.append("vr[");
    out.push_back(letter);
    out.append("] tp[");
    out.append(table.TypeNames[slot]);
    out.append("] vl[");
    AppendIntText(out, table.Values[slot]);
    out.push_back(']');
}

std::string FormatVariable(const TVariableTable& table, char letter)
{
    std::string record;
    AppendVariableRecord(record, table, letter);
    return record;
}

void AppendVariableLogLine(TInterpreter& in, char letter, int32_t line)
{
    std::string& out = in.LogBuffer;
    out.clear();
    AppendVariableRecord(out, in.VariableTable, letter);
    out.append(" -> ");
    AppendIntText(out, line);
    in.Host.AppendOutput(out);
}

} // namespace kindra
