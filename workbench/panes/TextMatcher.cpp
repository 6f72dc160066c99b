#include "workbench/panes/TextMatcher.h"

#include <cstring>
#include <utility>

namespace kindra {
namespace {

bool IsAscii(std::string_view text) { return FirstNonAscii(text) == std::string_view::npos; }

} // namespace

std::size_t FirstNonAscii(std::string_view text)
{
    // 32 bytes at a time: words with no high bit set hold no such byte.
    constexpr uint64_t HighBits = 0x8080808080808080ULL;
    const char* const begin = text.data();
    const char* at = begin;
    const char* const end = begin + text.size();
    for (; end - at >= 32; at += 32) {
        uint64_t words[4];
        std::memcpy(words, at, sizeof words);
        if (((words[0] | words[1] | words[2] | words[3]) & HighBits) != 0)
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
}

bool TTextMatcher::StandsAt(const unsigned char* at) const
{
    for (std::size_t i = 0; i < m_Pattern.size(); ++i) {
        if (m_Fold[at[i]] != static_cast<unsigned char>(m_Pattern[i]))
            return false;
    }
    return true;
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
    const std::size_t last = text.size() - m; // the last place a match can start
    std::size_t at = 0;
#if defined(__GNUC__)
    // Sixteen places at a time: a place is a candidate when its byte and the byte m - 1
    // further on are the pattern's first and last (with bit 0x20 set on both sides when
    // case does not matter, which turns every capital into its small letter and lets
    // a few other bytes through); each candidate is then compared whole.
    using TBytes = unsigned char __attribute__((vector_size(16)));
    const auto load = [](const unsigned char* from) {
        TBytes bytes;
        std::memcpy(&bytes, from, sizeof bytes);
        return bytes;
    };
    const unsigned char lowBit = m_MatchCase ? 0 : 0x20;
    const TBytes fold = TBytes {} + lowBit;
    const TBytes first = TBytes {} + static_cast<unsigned char>(static_cast<unsigned char>(m_Pattern.front()) | lowBit);
    const TBytes tail = TBytes {} + static_cast<unsigned char>(static_cast<unsigned char>(m_Pattern.back()) | lowBit);
    for (; at + 16 <= last + 1; at += 16) {
        const auto hits = ((load(data + at) | fold) == first) & ((load(data + at + m - 1) | fold) == tail);
        uint64_t halves[2];
        std::memcpy(halves, &hits, sizeof halves);
        if ((halves[0] | halves[1]) == 0)
            continue;
        for (std::size_t lane = 0; lane < 16; ++lane) {
            if (hits[lane] != 0 && StandsAt(data + at + lane))
                return at + lane;
        }
    }
#endif
    for (; at <= last; ++at) {
        if (StandsAt(data + at))
            return at;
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
