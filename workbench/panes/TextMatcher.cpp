#include "workbench/panes/TextMatcher.h"

#include <cstring>
#include <utility>

namespace kindra {
namespace {

bool IsAscii(std::string_view text) { return FirstNonAscii(text) == std::string_view::npos; }

} // namespace

std::size_t FirstNonAscii(std::string_view text)
{
    // Eight bytes at a time: a word with no high bit set holds no such byte.
    constexpr uint64_t HighBits = 0x8080808080808080ULL;
    const char* const begin = text.data();
    const char* at = begin;
    const char* const end = begin + text.size();
    for (; end - at >= 8; at += 8) {
        uint64_t word;
        std::memcpy(&word, at, sizeof word);
        if ((word & HighBits) != 0)
            break;
    }
    for (; at < end; ++at) {
        if (static_cast<unsigned char>(*at) >= 0x80)
            return static_cast<std::size_t>(at - begin);
    }
    return std::string_view::npos;
}

TTextMatcher::TTextMatcher(std::string pattern, bool matchCase, TFallback fallback)
    : m_Pattern(std::move(pattern))
    , m_MatchCase(matchCase)
    , m_PatternAscii(IsAscii(m_Pattern))
    , m_NeedsFallback(!matchCase || !m_PatternAscii)
    , m_Fallback(std::move(fallback))
{
    for (std::size_t b = 0; b < m_Fold.size(); ++b) {
        const bool upper = b >= 'A' && b <= 'Z';
        m_Fold[b] = static_cast<unsigned char>(!matchCase && upper ? b - 'A' + 'a' : b);
    }
    const std::size_t m = m_Pattern.size();
    m_Shift.fill(static_cast<uint32_t>(m));
    // Every byte value that folds onto a pattern byte shifts as that byte does.
    for (std::size_t i = 0; i + 1 < m; ++i) {
        const auto folded = static_cast<unsigned char>(m_Pattern[i]);
        for (std::size_t b = 0; b < m_Fold.size(); ++b) {
            if (m_Fold[b] == folded)
                m_Shift[b] = static_cast<uint32_t>(m - 1 - i);
        }
    }
}

std::size_t TTextMatcher::FindBytes(std::string_view text) const
{
    const std::size_t m = m_Pattern.size();
    if (m == 0 || text.size() < m)
        return std::string_view::npos;
    // A pattern holding non-ASCII bytes never stands in ASCII text, and the callers
    // hand other text to Holds.
    if (!m_PatternAscii)
        return std::string_view::npos;
    const auto* const data = reinterpret_cast<const unsigned char*>(text.data());
    const auto* const pattern = reinterpret_cast<const unsigned char*>(m_Pattern.data());
    const unsigned char last = pattern[m - 1];
    // Horspool: compare from the window's last byte, shift by the table.
    for (std::size_t at = 0; at + m <= text.size();) {
        const unsigned char tail = m_Fold[data[at + m - 1]];
        if (tail == last) {
            std::size_t i = 0;
            while (i + 1 < m && m_Fold[data[at + i]] == pattern[i])
                ++i;
            if (i + 1 == m)
                return at;
        }
        at += m_Shift[data[at + m - 1]];
    }
    return std::string_view::npos;
}

bool TTextMatcher::Holds(std::string_view line) const
{
    if (m_Pattern.empty())
        return false;
    if (!m_NeedsFallback || IsAscii(line))
        return FindBytes(line) != std::string_view::npos;
    return m_Fallback && m_Fallback(line);
}

} // namespace kindra
