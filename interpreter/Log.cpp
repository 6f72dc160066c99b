#include "interpreter/Log.h"

#include "interpreter/Host.h"

#include <charconv>
#include <cstring>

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

namespace {

constexpr std::size_t NumberRoom = 11; // "-2147483648"
constexpr std::string_view Arrow = " -> ";

char* Put(char* at, std::string_view text)
{
    std::memcpy(at, text.data(), text.size());
    return at + text.size();
}

char* PutNumber(char* at, int32_t value) { return std::to_chars(at, at + NumberRoom, value).ptr; }

} // namespace

void AppendLogLine(TInterpreter& in, std::string_view message, int32_t line)
{
    if (char* const room = in.Host.OutputRoom(message.size() + Arrow.size() + NumberRoom)) {
        char* at = Put(room, message);
        at = Put(at, Arrow);
        at = PutNumber(at, line);
        in.Host.AppendWritten(static_cast<std::size_t>(at - room));
        return;
    }
    std::string& out = in.LogBuffer;
    out.assign(message);
    out.append(Arrow);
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
    const std::string& type = in.VariableTable.TypeNames[LetterIndex(letter)];
    // vr[ x ] tp[ type ] vl[ value ] -> line
    const std::size_t size = 3 + 1 + 5 + type.size() + 5 + NumberRoom + 1 + Arrow.size() + NumberRoom;
    if (char* const room = in.Host.OutputRoom(size)) {
        char* at = Put(room, "vr[");
        *at++ = letter;
        at = Put(at, "] tp[");
        at = Put(at, type);
        at = Put(at, "] vl[");
        at = PutNumber(at, in.VariableTable.Values[LetterIndex(letter)]);
        *at++ = ']';
        at = Put(at, Arrow);
        at = PutNumber(at, line);
        in.Host.AppendWritten(static_cast<std::size_t>(at - room));
        return;
    }
    std::string& out = in.LogBuffer;
    out.clear();
    AppendVariableRecord(out, in.VariableTable, letter);
    out.append(Arrow);
    AppendIntText(out, line);
    in.Host.AppendOutput(out);
}

} // namespace kindra
