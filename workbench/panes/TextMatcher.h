#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace kindra {

// Decides whether a line of UTF-8 text holds a given text, working on the bytes: the
// output pane's finder runs it over millions of lines without decoding them.
//
// The bytes decide alone wherever they can, which is every line of plain ASCII and,
// when case matters and the text is ASCII, every line at all: an ASCII byte in UTF-8
// is always the character it stands for. A line with other bytes is handed to the
// fallback when case does not matter (a non-ASCII letter may fold onto an ASCII one:
// the Kelvin sign is a capital k) or when the text itself is not ASCII (a line that is
// not valid UTF-8 shows replacement characters the bytes do not hold). The fallback is
// the last word on such a line, so it must decide exactly as the pane shows the line.
class TTextMatcher {
public:
    using TFallback = std::function<bool(std::string_view line)>;

    // `pattern` is what the bytes are compared with: the text itself when case matters,
    // otherwise the text case-folded character by character (so "ABC" is given as
    // "abc"). An empty pattern is held by no line.
    TTextMatcher(std::string pattern, bool matchCase, TFallback fallback);

    bool Empty() const { return m_Pattern.empty(); }
    std::size_t PatternBytes() const { return m_Pattern.size(); }
    // Lines with a byte of 0x80 or above are decided by Holds, not by FindBytes.
    bool NeedsFallback() const { return m_NeedsFallback; }

    // Whether the whole line holds the text.
    bool Holds(std::string_view line) const;
    // The first place in `text` where the pattern stands byte for byte (ASCII letters
    // folded when case does not matter), or npos. Exact on text of ASCII lines; on
    // other lines only where NeedsFallback() is false.
    std::size_t FindBytes(std::string_view text) const;

private:
    // Whether the pattern stands at `at`, folded as the matcher folds.
    bool StandsAt(const unsigned char* at) const;

    std::string m_Pattern; // folded when case does not matter
    bool m_MatchCase;
    bool m_PatternAscii;
    bool m_NeedsFallback;
    TFallback m_Fallback;
    std::array<unsigned char, 256> m_Fold {}; // identity, or ASCII upper to lower
};

// The place of the first byte of 0x80 or above in `text`, or npos.
std::size_t FirstNonAscii(std::string_view text);

} // namespace kindra
