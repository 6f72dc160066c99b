#pragma once

#include "workspace/WatchGrid.h"

#include "interpreter/Trace.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace kindra {

// One press of a step walk as the walk's history keeps it: where the press stands in
// the walk's trace and the line it reached. What the watch grid showed after it is
// rebuilt from the trace when a look back asks for it.
struct TPress {
    uint64_t EntriesEnd = 0;  // the trace's size after it; its own entries follow the press before's
    int32_t Line = -1;        // the line it reached and coloured green: the cursor after it, less one
    bool Declaration = false; // it worked on a declaration line, so its one entry declares letters
    bool GridWritten = false; // the walk had written the watch grid by its end
};

// The presses of the open walk, from 1.
class TWalkHistory {
public:
    void Clear();
    void Record(const TPress& press) { m_Presses.push_back(press); }
    int Count() const { return static_cast<int>(m_Presses.size()); }
    const TPress& At(int press) const { return m_Presses[static_cast<std::size_t>(press - 1)]; }
    // The trace's size before the press: its first entry, if it made any.
    uint64_t EntriesBefore(int press) const { return press > 1 ? At(press - 1).EntriesEnd : 0; }

    // The letters the press changed: ChangedLetters over its entries. (While the grid
    // still shows the run before, the walk has declared nothing: none.)
    std::array<bool, LetterCount> ChangesOf(int press, const TTrace& trace) const;

    // The grid after the press: `earlier` (what the run before the walk left) while the
    // walk had not written the grid yet; else, below `captions`, the letters declared up
    // to it with their types and their values after it, and the press's changes.
    TWatchGrid GridAfter(int press, const TTrace& trace, const TWatchGrid& earlier, const TWatchRow& captions,
        bool watchEnabled) const;

private:
    // The type texts of the letters declared up to the press: the text of each
    // declaration press's line after its last ":", as the declaration takes it.
    std::array<std::string, LetterCount> TypesUpTo(int press, const TTrace& trace) const;

    std::vector<TPress> m_Presses;
};

} // namespace kindra
