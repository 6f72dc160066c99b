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
// " -> " and a number, as a line's ending is copied: a whole TLineEnding::Text. (A
// line built in a host's room is written with its own formatting; one built in the
// scratch text, with std::to_chars: each checks the other in the tests.)
constexpr std::size_t EndingRoom = sizeof(TInterpreter::TLineEnding::Text);
static_assert(EndingRoom >= Arrow.size() + NumberRoom);

// Copies a short text with two copies of a fixed size that overlap, rather than a call
// for every piece of a log line (a type name, a fixed text); each copy stays within the
// text and within its place.
template <std::size_t Size>
inline void CopyOverlapping(char* at, const char* text, std::size_t size)
{
    char head[Size];
    char tail[Size];
    std::memcpy(head, text, Size);
    std::memcpy(tail, text + size - Size, Size);
    std::memcpy(at, head, Size);
    std::memcpy(at + size - Size, tail, Size);
}

inline char* Put(char* at, std::string_view text)
{
    const std::size_t size = text.size();
    if (size >= 16 && size <= 32)
        CopyOverlapping<16>(at, text.data(), size);
    else if (size >= 8 && size < 16)
        CopyOverlapping<8>(at, text.data(), size);
    else if (size >= 4 && size < 8)
        CopyOverlapping<4>(at, text.data(), size);
    else if (size > 32)
        std::memcpy(at, text.data(), size);
    else {
        for (std::size_t i = 0; i < size; ++i)
            at[i] = text[i];
    }
    return at + size;
}

// "00" to "99", for two digits at a time.
constexpr char DigitPairs[] = "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
                              "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
                              "8081828384858687888990919293949596979899";

// The decimal text of `value` at `at`, as std::to_chars writes it (no padding, "-" for
// a negative value), at most NumberRoom bytes; returns its end. Inline and two digits
// at a time, as nearly every log line has two numbers.
inline char* PutNumber(char* at, int32_t value)
{
    uint32_t magnitude = static_cast<uint32_t>(value);
    if (value < 0) {
        *at++ = '-';
        magnitude = 0u - magnitude;
    }
    int digits = 1;
    for (uint32_t bound = 10; digits < 10 && magnitude >= bound; bound *= 10)
        ++digits;
    char* const end = at + digits;
    char* out = end;
    while (magnitude >= 100) {
        const uint32_t pair = (magnitude % 100) * 2;
        magnitude /= 100;
        out -= 2;
        std::memcpy(out, DigitPairs + pair, 2);
    }
    if (magnitude >= 10) {
        out -= 2;
        std::memcpy(out, DigitPairs + magnitude * 2, 2);
    } else {
        *--out = static_cast<char>('0' + magnitude);
    }
    return end;
}

// " -> " and the line number at `at`, with room for EndingRoom bytes there; returns
// the ending's end.
inline char* PutEnding(TInterpreter& in, char* at, int32_t line)
{
    TInterpreter::TLineEnding& kept = in.LineEndings[static_cast<uint32_t>(line) % in.LineEndings.size()];
    if (kept.Size == 0 || kept.Line != line) {
        char* const end = PutNumber(Put(kept.Text, Arrow), line);
        kept.Size = static_cast<uint8_t>(end - kept.Text);
        kept.Line = line;
    }
    std::memcpy(at, kept.Text, EndingRoom);
    return at + kept.Size;
}

} // namespace

void AppendLogLine(TInterpreter& in, std::string_view message, int32_t line)
{
    // A line that finds no memory (the host's, or the scratch text's for a long one)
    // names the line the run stops on, which only this call knows. (The handler costs
    // a line one instruction: the host's call can no longer end it as a jump.)
    try {
        if (char* const room = in.Host.OutputRoom(message.size() + EndingRoom)) {
            char* const at = PutEnding(in, Put(room, message), line);
            in.Host.AppendWritten(static_cast<std::size_t>(at - room));
            return;
        }
        std::string& out = in.LogBuffer;
        out.assign(message);
        out.append(Arrow);
        AppendIntText(out, line);
        in.Host.AppendOutput(out);
    } catch (...) {
        in.UnwoundCursor = line;
        throw;
    }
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
    const std::size_t size = 3 + 1 + 5 + type.size() + 5 + NumberRoom + 1 + EndingRoom;
    try {
        if (char* const room = in.Host.OutputRoom(size)) {
            char* at = Put(room, "vr[");
            *at++ = letter;
            at = Put(at, "] tp[");
            at = Put(at, type);
            at = Put(at, "] vl[");
            at = PutNumber(at, in.VariableTable.Values[LetterIndex(letter)]);
            *at++ = ']';
            at = PutEnding(in, at, line);
            in.Host.AppendWritten(static_cast<std::size_t>(at - room));
            return;
        }
        std::string& out = in.LogBuffer;
        out.clear();
        AppendVariableRecord(out, in.VariableTable, letter);
        out.append(Arrow);
        AppendIntText(out, line);
        in.Host.AppendOutput(out);
    } catch (...) {
        in.UnwoundCursor = line;
        throw;
    }
}

} // namespace kindra
