#include "workbench/panes/LineSearch.h"

#include <algorithm>
#include <string>
#include <string_view>
#include <utility>

namespace kindra {
namespace {

// A line that runs on from one chunk into the next is examined in windows of this
// size, so a line of any length costs a bounded copy.
constexpr int64_t WindowBytes = int64_t {1} << 20;
// A backward search looks at pieces of about this size from the end of its range, so
// that the last line holding a frequent text is found without reading far.
constexpr int64_t BackwardPieceBytes = int64_t {64} << 10;

bool IsContinuation(char byte) { return (static_cast<unsigned char>(byte) & 0xC0) == 0x80; }

char ByteAt(const TLineStore& store, int64_t offset) { return store.Piece(offset, offset + 1).front(); }

void CopyBytes(const TLineStore& store, int64_t from, int64_t to, std::string& out)
{
    out.clear();
    while (from < to) {
        const std::string_view piece = store.Piece(from, to);
        out.append(piece);
        from += static_cast<int64_t>(piece.size());
    }
}

// Whether line `line` holds the text, read in overlapping windows. A match of n
// characters takes at most 4n bytes and the pattern has at least n bytes, so windows
// that overlap by four times the pattern's length hold every match whole; each window
// begins and (but for the last) ends on the first byte of a character.
bool LineHoldsInWindows(const TLineStore& store, const TTextMatcher& matcher, int64_t line)
{
    const int64_t end = store.LineStart(line + 1);
    const auto overlap = static_cast<int64_t>(4 * matcher.PatternBytes());
    const int64_t size = std::max(WindowBytes, 2 * overlap + 8);
    std::string window;
    for (int64_t at = store.LineStart(line);;) {
        int64_t stop = std::min(end, at + size);
        for (int back = 0; stop < end && back < 3 && stop > at + 1 && IsContinuation(ByteAt(store, stop)); ++back)
            --stop;
        CopyBytes(store, at, stop, window);
        if (matcher.Holds(window))
            return true;
        if (stop == end)
            return false;
        int64_t next = std::max(at + 1, stop - overlap);
        while (next < stop && IsContinuation(ByteAt(store, next)))
            ++next;
        at = next;
    }
}

// The first line of `text` that holds the text. `text` is whole lines of the store,
// back to back as the store keeps them, beginning at the stream's offset `base`.
int64_t FirstInWholeLines(const TLineStore& store, const TTextMatcher& matcher, std::string_view text, int64_t base)
{
    const auto lineStart = [&](int64_t line) { return static_cast<std::size_t>(store.LineStart(line) - base); };
    const auto lineAt = [&](std::size_t offset) { return store.LineAt(base + static_cast<int64_t>(offset)); };
    for (std::size_t at = 0; at < text.size();) {
        // Up to the next line the bytes cannot decide, the bytes decide.
        std::size_t plainEnd = text.size();
        int64_t special = -1;
        if (matcher.NeedsFallback()) {
            const std::size_t high = FirstNonAscii(text.substr(at));
            if (high != std::string_view::npos) {
                special = lineAt(at + high);
                plainEnd = lineStart(special);
            }
        }
        for (std::size_t from = at; from < plainEnd;) {
            const std::size_t hit = matcher.FindBytes(text.substr(from, plainEnd - from));
            if (hit == std::string_view::npos)
                break;
            // The lines lie back to back with nothing between them: a match may run
            // from one line into the next, and then no later match starts in that line.
            const int64_t line = lineAt(from + hit);
            const std::size_t lineEnd = lineStart(line + 1);
            if (from + hit + matcher.PatternBytes() <= lineEnd)
                return line;
            from = lineEnd;
        }
        if (special < 0)
            return -1;
        const std::size_t specialStart = lineStart(special);
        const std::size_t specialEnd = lineStart(special + 1);
        if (matcher.Holds(text.substr(specialStart, specialEnd - specialStart)))
            return special;
        at = specialEnd;
    }
    return -1;
}

} // namespace

int64_t FirstLineHolding(const TLineStore& store, const TTextMatcher& matcher, int64_t first, int64_t last)
{
    first = std::max<int64_t>(first, 0);
    last = std::min(last, store.Count());
    if (matcher.Empty() || first >= last)
        return -1;
    const int64_t end = store.LineStart(last);
    for (int64_t at = store.LineStart(first); at < end;) {
        const std::string_view piece = store.Piece(at, end);
        const int64_t pieceEnd = at + static_cast<int64_t>(piece.size());
        // The lines wholly in this piece, and the one that runs on past its end (at
        // is always where a line starts).
        int64_t wholeEnd = pieceEnd;
        int64_t runningOn = -1;
        if (pieceEnd < end) {
            runningOn = store.LineAt(pieceEnd);
            wholeEnd = store.LineStart(runningOn);
            if (wholeEnd == pieceEnd)
                runningOn = -1; // it starts the next piece
        }
        const int64_t found
            = FirstInWholeLines(store, matcher, piece.substr(0, static_cast<std::size_t>(wholeEnd - at)), at);
        if (found >= 0)
            return found;
        if (runningOn < 0) {
            at = wholeEnd;
            continue;
        }
        if (LineHoldsInWindows(store, matcher, runningOn))
            return runningOn;
        at = store.LineStart(runningOn + 1);
    }
    return -1;
}

int64_t LastLineHolding(const TLineStore& store, const TTextMatcher& matcher, int64_t first, int64_t last)
{
    int64_t found = -1;
    for (int64_t line = FirstLineHolding(store, matcher, first, last); line >= 0;
         line = FirstLineHolding(store, matcher, line + 1, last))
        found = line;
    return found;
}

TLineSearch::TLineSearch(
    const TLineStore& store, TTextMatcher matcher, int64_t count, int64_t from, TSearchDirection direction)
    : m_Store(store)
    , m_Matcher(std::move(matcher))
    , m_Count(std::clamp<int64_t>(count, 0, store.Count()))
    , m_Direction(direction)
{
    from = std::clamp<int64_t>(from, 0, std::max<int64_t>(m_Count - 1, 0));
    if (direction == TSearchDirection::Forward)
        m_Segments = {TRange {from, m_Count}, TRange {0, from}};
    else
        m_Segments = {TRange {0, from + 1}, TRange {from + 1, m_Count}};
    if (m_Count == 0 || m_Matcher.Empty())
        m_Segment = m_Segments.size();
}

bool TLineSearch::Step(int64_t budget)
{
    if (m_Store.Count() < m_Count)
        m_Segment = m_Segments.size(); // cleared under the search
    while (!Ended() && budget > 0) {
        TRange& range = m_Segments[m_Segment];
        if (range.First >= range.Last) {
            ++m_Segment;
            continue;
        }
        if (m_Direction == TSearchDirection::Forward) {
            // Whole lines up to about `budget` bytes on, at least one.
            const int64_t target = m_Store.LineStart(range.First) + budget;
            const int64_t stop = target >= m_Store.LineStart(range.Last) ? range.Last : m_Store.LineAt(target) + 1;
            budget -= m_Store.LineStart(stop) - m_Store.LineStart(range.First);
            m_Found = FirstLineHolding(m_Store, m_Matcher, range.First, stop);
            range.First = stop;
        } else {
            const int64_t target = m_Store.LineStart(range.Last) - std::min(budget, BackwardPieceBytes);
            const int64_t start = target <= m_Store.LineStart(range.First) ? range.First : m_Store.LineAt(target);
            const int64_t begin = std::min(start, range.Last - 1);
            budget -= std::max<int64_t>(m_Store.LineStart(range.Last) - m_Store.LineStart(begin), 1);
            m_Found = LastLineHolding(m_Store, m_Matcher, begin, range.Last);
            range.Last = begin;
        }
    }
    return Ended();
}

} // namespace kindra
