#include "interpreter/Log.h"

#include "interpreter/Host.h"

#include <bit>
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

// The eight decimal digits of `value` (below 100,000,000, with leading zeros) as eight
// bytes in text order, lowest byte first, without a loop: the value is split into two
// halves of four digits, each half into two pairs, each pair into two digits, every
// split done on all the parts at once (each part in a lane of its own of the 64 bits,
// divided by 100 or 10 as a multiplication and a shift that are exact for the lane's
// range: below 10,000 and below 100). The bytes are the digits' values; '0' is not added.
inline uint64_t EightDigits(uint32_t value)
{
    const uint64_t halves = (value / 10000) | (static_cast<uint64_t>(value % 10000) << 32);
    const uint64_t highPairs = ((halves * 10486) >> 20) & 0x0000007F0000007FULL;
    const uint64_t pairs = highPairs | ((halves - highPairs * 100) << 16);
    const uint64_t highDigits = ((pairs * 103) >> 10) & 0x000F000F000F000FULL;
    return highDigits | ((pairs - highDigits * 10) << 8);
}

// The bytes of a word are stored lowest first, the first digit in the lowest.
static_assert(std::endian::native == std::endian::little);

// 10 to the power of the index.
constexpr uint32_t PowersOfTen[] = {1, 10, 100, 1'000, 10'000, 100'000, 1'000'000, 10'000'000, 100'000'000,
    1'000'000'000};

// The number of decimal digits of `value` (1 for 0), from its highest set bit: the
// number of bits times log10(2) is the count or one too many. Kept apart from the
// digits themselves, so that where the next byte of the line goes is known before they
// are: the lines written one behind the other wait for each other only on this.
inline int DigitCount(uint32_t value)
{
    // value | 1 has as many digits as value, and a highest bit for 0 too.
    const uint32_t odd = value | 1;
    const int bits = 32 - __builtin_clz(odd);
    const int guess = (bits * 1233) >> 12; // 1233 / 4096 is just above log10(2)
    return guess + (odd >= PowersOfTen[guess] ? 1 : 0);
}

// Stores the `count` digits (1 to 8) of `digits` (EightDigits) at `at` as one word,
// without the leading zeros; returns the end.
inline char* PutDigits(char* at, uint64_t digits, int count)
{
    const uint64_t text = (digits + 0x3030303030303030ULL) >> (8 * (8 - count));
    std::memcpy(at, &text, 8);
    return at + count;
}

// The decimal text of `value` at `at`, as std::to_chars writes it (no padding, "-" for
// a negative value), at most NumberRoom bytes; returns its end. Inline and without a
// loop over the digits (EightDigits), as nearly every log line has two numbers; the
// text is stored in whole words, so that it is not read back from bytes stored one by
// one. Up to NumberRoom bytes at `at` are written, also behind the number's end: the
// line's room counts them, and what the line puts there next overwrites them.
inline char* PutNumber(char* at, int32_t value)
{
    uint32_t magnitude = static_cast<uint32_t>(value);
    if (value < 0) {
        *at++ = '-';
        magnitude = 0u - magnitude;
    }
    if (magnitude < 100'000'000)
        return PutDigits(at, EightDigits(magnitude), DigitCount(magnitude));
    // Nine or ten digits: the one or two at the head, then eight with their zeros.
    const uint32_t head = magnitude / 100'000'000;
    if (head >= 10) {
        std::memcpy(at, DigitPairs + head * 2, 2);
        at += 2;
    } else {
        *at++ = static_cast<char>('0' + head);
    }
    const uint64_t text = EightDigits(magnitude % 100'000'000) + 0x3030303030303030ULL;
    std::memcpy(at, &text, 8);
    return at + 8;
}

// Writes the " -> N" ending of `line` into its place among the kept endings. Out of
// line: a loop's lines find theirs kept.
[[gnu::noinline]] void KeepEnding(TInterpreter::TLineEnding& kept, int32_t line)
{
    char* const end = PutNumber(Put(kept.Text, Arrow), line);
    kept.Size = static_cast<uint8_t>(end - kept.Text);
    kept.Line = line;
}

// The place among the kept endings where the ending of `line` is kept.
inline TInterpreter::TLineEnding& KeptEnding(TInterpreter& in, int32_t line)
{
    return in.LineEndings[static_cast<uint32_t>(line) % in.LineEndings.size()];
}

inline bool Keeps(const TInterpreter::TLineEnding& kept, int32_t line) { return kept.Size != 0 && kept.Line == line; }

// The kept ending at `at`, with room for EndingRoom bytes there; returns its end.
inline char* PutKeptEnding(char* at, const TInterpreter::TLineEnding& kept)
{
    std::memcpy(at, kept.Text, EndingRoom);
    return at + kept.Size;
}

// " -> " and the line number at `at`, with room for EndingRoom bytes there; returns
// the ending's end.
inline char* PutEnding(TInterpreter& in, char* at, int32_t line)
{
    TInterpreter::TLineEnding& kept = KeptEnding(in, line);
    if (!Keeps(kept, line)) [[unlikely]]
        KeepEnding(kept, line);
    return PutKeptEnding(at, kept);
}

// Whether the host's block has room for a line of at most `size` bytes and its line
// feed.
inline bool BlockHasRoom(const TTextHost& host, std::size_t size)
{
    return static_cast<std::size_t>(host.LineBlock.End - host.LineBlock.Next) > size;
}

// The host's block has no room for a line of `size` bytes and its line feed: the lines
// in it go to the host, which lends room anew. Returns where the line goes, or nullptr
// when the host lends no block, or none that large.
char* RenewBlock(TTextHost& host, std::size_t size)
{
    if (host.LineBlock.Start == nullptr)
        return nullptr;
    host.TakeLines(size + 1);
    return BlockHasRoom(host, size) ? host.LineBlock.Next : nullptr;
}

// Ends the line written at the block's Next up to `end` with its line feed.
inline void EndBlockLine(TTextHost& host, char* end)
{
    *end = '\n';
    host.LineBlock.Next = end + 1;
}

inline char* PutMessageLine(TInterpreter& in, char* at, std::string_view message, int32_t line)
{
    return PutEnding(in, Put(at, message), line);
}

// vr[ x ] tp[ type ] vl[ value ] -> line
inline std::size_t VariableLineRoom(const std::string& type)
{
    return 3 + 1 + 5 + type.size() + 5 + NumberRoom + 1 + EndingRoom;
}

// The record up to its ending: vr[ x ] tp[ type ] vl[ value ]
inline char* PutRecord(TInterpreter& in, char* at, char letter, const std::string& type)
{
    at = Put(at, "vr[");
    *at++ = letter;
    at = Put(at, "] tp[");
    at = Put(at, type);
    at = Put(at, "] vl[");
    at = PutNumber(at, in.VariableTable.Values[LetterIndex(letter)]);
    *at++ = ']';
    return at;
}

inline char* PutVariableLine(TInterpreter& in, char* at, char letter, const std::string& type, int32_t line)
{
    return PutEnding(in, PutRecord(in, at, letter, type), line);
}

// A line that finds no room in the block: in a block lent anew, in the host's room, or
// in the scratch text. `put(at)` writes the whole line at `at`, where `size` bytes are
// free, and returns its end; `text(out)` appends it to a text without its ending. A line
// that finds no memory (the host's, or the scratch text's for a long one) names the line
// the run stops on, which only this call knows.
template <typename TPut, typename TText>
void AppendLineElsewhere(TInterpreter& in, std::size_t size, int32_t line, TPut put, TText text)
{
    try {
        if (char* const room = RenewBlock(in.Host, size)) {
            EndBlockLine(in.Host, put(room));
            return;
        }
        if (char* const room = in.Host.OutputRoom(size)) {
            char* const at = put(room);
            in.Host.AppendWritten(static_cast<std::size_t>(at - room));
            return;
        }
        std::string& out = in.LogBuffer;
        out.clear();
        text(out);
        out.append(Arrow);
        AppendIntText(out, line);
        in.Host.AppendOutput(out);
    } catch (...) {
        in.UnwoundCursor = line;
        throw;
    }
}

// Out of line, as is their handler, so that the way nearly every line takes holds neither.
[[gnu::noinline]] void AppendLogLineElsewhere(TInterpreter& in, std::string_view message, int32_t line)
{
    AppendLineElsewhere(
        in, message.size() + EndingRoom, line, [&](char* at) { return PutMessageLine(in, at, message, line); },
        [message](std::string& out) { out.append(message); });
}

[[gnu::noinline]] void AppendVariableLogLineElsewhere(TInterpreter& in, char letter, int32_t line)
{
    const std::string& type = in.VariableTable.TypeNames[LetterIndex(letter)];
    AppendLineElsewhere(
        in, VariableLineRoom(type), line, [&](char* at) { return PutVariableLine(in, at, letter, type, line); },
        [&](std::string& out) { AppendVariableRecord(out, in.VariableTable, letter); });
}

} // namespace

// The way nearly every line goes when the host lends a block and the line's ending is
// kept: written in the block, with no call and nothing that can fail. Every other line
// goes out of line, where a missing ending is kept too.
void AppendLogLine(TInterpreter& in, std::string_view message, int32_t line)
{
    const TInterpreter::TLineEnding& kept = KeptEnding(in, line);
    if (BlockHasRoom(in.Host, message.size() + EndingRoom) && Keeps(kept, line)) [[likely]] {
        EndBlockLine(in.Host, PutKeptEnding(Put(in.Host.LineBlock.Next, message), kept));
        return;
    }
    AppendLogLineElsewhere(in, message, line);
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
    const TInterpreter::TLineEnding& kept = KeptEnding(in, line);
    if (BlockHasRoom(in.Host, VariableLineRoom(type)) && Keeps(kept, line)) [[likely]] {
        EndBlockLine(in.Host, PutKeptEnding(PutRecord(in, in.Host.LineBlock.Next, letter, type), kept));
        return;
    }
    AppendVariableLogLineElsewhere(in, letter, line);
}

} // namespace kindra
