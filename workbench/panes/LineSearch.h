#pragma once

#include "workbench/panes/LineStore.h"
#include "workbench/panes/TextMatcher.h"

#include <array>
#include <cstdint>

namespace kindra {

// The first line from `first` up to `last` (not included) of the store that holds the
// matcher's text, or -1. Reads the store's bytes in place; only a line that runs from
// one chunk of the store into the next is copied out, in windows of bounded size.
int64_t FirstLineHolding(const TLineStore& store, const TTextMatcher& matcher, int64_t first, int64_t last);
// Likewise the last such line.
int64_t LastLineHolding(const TLineStore& store, const TTextMatcher& matcher, int64_t first, int64_t last);

enum class TSearchDirection { Forward, Backward };

// A search once round the first `count` lines of a store for a line holding the text:
// from line `from` on to the last line and on from line 0 (forward), or from `from`
// back to line 0 and on back from the last line (backward). Line `from` is the first
// examined and its neighbour on the other side the last, so a search that starts just
// past the line it found before finds that line again only when no other line holds
// the text.
//
// It runs in steps, so that the window can keep answering between them. Lines appended
// behind `count` meanwhile are not searched; a store that was cleared ends the search
// without a line.
class TLineSearch {
public:
    TLineSearch(const TLineStore& store, TTextMatcher matcher, int64_t count, int64_t from, TSearchDirection direction);

    // Examines about `budget` more bytes. Returns whether the search has ended.
    bool Step(int64_t budget);
    bool Ended() const { return m_Found >= 0 || m_Segment >= m_Segments.size(); }
    // The line found; -1 while searching and when no line holds the text.
    int64_t Found() const { return m_Found; }

private:
    struct TRange {
        int64_t First;
        int64_t Last; // not included
    };

    const TLineStore& m_Store;
    TTextMatcher m_Matcher;
    int64_t m_Count;
    TSearchDirection m_Direction;
    // The lines still to examine, in the order they are examined: a forward search
    // takes each range from its first line up, a backward one from its last line down.
    std::array<TRange, 2> m_Segments {};
    std::size_t m_Segment = 0;
    int64_t m_Found = -1;
};

} // namespace kindra
