#pragma once

#include <cstddef>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace kindra {

// How the bytes of a program file become the text the core works on (UTF-8), one rule
// for the window, kindra-cli and the flowchart, so that all three see one program:
// - a file whose lines are valid UTF-8 throughout (plain ASCII included) is UTF-8 and
//   goes in as it stands;
// - any other file is Latin-1, one byte one character, converted to UTF-8, so that a
//   program written in an 8-bit character set keeps every character instead of turning
//   into replacement characters.
// The decision is taken for the whole file, every line of it (also those below the
// first empty line, which no scan reads), never line by line. A byte order mark at the
// very start of the file is no part of its lines (files/TextFile.h takes it off); one
// anywhere else is the character U+FEFF like any other and stays.
//
//   lines "v" E9 "t" / "a:=1"       -> Latin-1: "v" C3 A9 "t" / "a:=1"
//   lines "v" C3 A9 "t" / "a:=1"    -> UTF-8, as they stand
//   lines C3 A9 / E9                -> Latin-1 (the second line is not UTF-8):
//                                      C3 83 C2 A9 / C3 A9
enum class TTextEncoding : unsigned char { Utf8, Latin1 };

// UTF-8 as the window's text decoder accepts it without an error: the shortest form of
// a code point up to U+10FFFF that is no surrogate (noncharacters such as U+FFFE and
// U+FDD0 are characters). The length of the character that starts at text[at], or 0
// when the byte there starts none: a continuation byte, a lead byte C0, C1 or F5 to
// FF, an overlong form (E0 80 AF), a surrogate (ED A0 80), a code point above U+10FFFF
// (F4 90 80 80), a sequence cut off by another byte or by the end of the text.
constexpr std::size_t Utf8CharacterLength(std::string_view text, std::size_t at)
{
    const auto lead = static_cast<unsigned char>(text[at]);
    if (lead < 0x80)
        return 1;
    std::size_t length = 0;
    unsigned char low = 0x80, high = 0xBF; // the range of the second byte
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        if (lead == 0xE0)
            low = 0xA0; // below it: an overlong form
        if (lead == 0xED)
            high = 0x9F; // above it: a surrogate
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        if (lead == 0xF0)
            low = 0x90; // below it: an overlong form
        if (lead == 0xF4)
            high = 0x8F; // above it: beyond U+10FFFF
    } else {
        return 0;
    }
    if (text.size() - at < length)
        return 0;
    for (std::size_t k = 1; k < length; ++k) {
        const auto next = static_cast<unsigned char>(text[at + k]);
        if (k == 1 ? next < low || next > high : next < 0x80 || next > 0xBF)
            return 0;
    }
    return length;
}

constexpr bool IsValidUtf8(std::string_view text)
{
    for (std::size_t at = 0; at < text.size();) {
        const std::size_t length = Utf8CharacterLength(text, at);
        if (length == 0)
            return false;
        at += length;
    }
    return true;
}

// The encoding of a file's lines, for a reader that is handed them one at a time and
// need not keep them all: kindra-cli keeps a run's lines up to the first empty one and
// only looks at the rest.
class TEncodingScan {
public:
    void See(std::string_view line)
    {
        if (m_Latin1)
            return;
        for (const char c : line) {
            if (static_cast<unsigned char>(c) >= 0x80) {
                m_Latin1 = !IsValidUtf8(line);
                m_BeyondAscii = true;
                return;
            }
        }
    }
    TTextEncoding Encoding() const { return m_Latin1 ? TTextEncoding::Latin1 : TTextEncoding::Utf8; }
    // Whether lines still to come can change how the lines seen so far read: only while
    // they are valid UTF-8 and hold a byte beyond ASCII, since plain ASCII reads the
    // same in either encoding and a line that is not UTF-8 has decided already.
    bool LaterLinesMatter() const { return !m_Latin1 && m_BeyondAscii; }

private:
    bool m_Latin1 = false;
    bool m_BeyondAscii = false;
};

inline TTextEncoding ProgramEncoding(std::span<const std::string> lines)
{
    TEncodingScan scan;
    for (const std::string& line : lines)
        scan.See(line);
    return scan.Encoding();
}

// Each byte as the character of that number, in UTF-8: 41 E9 -> 41 C3 A9.
inline std::string Latin1ToUtf8(std::string_view bytes)
{
    std::string text;
    text.reserve(bytes.size() + bytes.size() / 4);
    for (const char c : bytes) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x80) {
            text.push_back(c);
        } else {
            text.push_back(static_cast<char>(0xC0 | (byte >> 6)));
            text.push_back(static_cast<char>(0x80 | (byte & 0x3F)));
        }
    }
    return text;
}

// The lines, read in `encoding`, as UTF-8, in place.
inline void ConvertToUtf8(std::vector<std::string>& lines, TTextEncoding encoding)
{
    if (encoding == TTextEncoding::Utf8)
        return;
    for (std::string& line : lines)
        line = Latin1ToUtf8(line);
}

// A whole file's lines as UTF-8 by the rule above, in place; returns the encoding they
// were read in.
inline TTextEncoding DecodeProgramBytes(std::vector<std::string>& lines)
{
    const TTextEncoding encoding = ProgramEncoding(lines);
    ConvertToUtf8(lines, encoding);
    return encoding;
}

} // namespace kindra
