#include "interpreter/Log.h"

#include "interpreter/Host.h"
#include "interpreter/InterpreterState.h"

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

void AppendLogLine(std::string_view message, int32_t line)
{
    std::string& out = State.LogBuffer;
    out.assign(message);
    out.append(" -> ");
    AppendIntText(out, line);
    State.Host->AppendOutput(out);
}

void AppendVariableRecord(std::string& out, char letter)
{
    const int slot = LetterIndex(letter);
    out.append("vr[");
    out.push_back(letter);
    out.append("] tp[");
    out.append(State.VariableTable.TypeNames[slot]);
    out.append("] vl[");
    AppendIntText(out, State.VariableTable.Values[slot]);
    out.push_back(']');
}

std::string FormatVariable(char letter)
{
    std::string record;
    AppendVariableRecord(record, letter);
    return record;
}

void AppendVariableLogLine(char letter, int32_t line)
{
    std::string& out = State.LogBuffer;
    out.clear();
    AppendVariableRecord(out, letter);
    out.append(" -> ");
    AppendIntText(out, line);
    State.Host->AppendOutput(out);
}

} // namespace kindra
