#pragma once

#include "workspace/WatchGrid.h"

#include "interpreter/Trace.h"

#include <cstdint>

namespace kindra {

// A trace read as a timeline over its steps: step s (from 1) is the state after the
// trace's first s entries, the row s of the Trace window's table.

// The entries that changed a letter: those whose changes list it, its declaration among
// them (where its column begins). Each is a search of the trace's changes from the
// given entry on (or back), a block of slots at a time, and a halving search for the
// entry a change belongs to: no index of its own to build or keep, and some 0.2 ms over
// twelve million changes at worst (a letter that changes no more; bench/, timeline_bench).
// -1 for none; an entry past the trace's end stands for its end.
int64_t FirstChangeOf(const TTrace& trace, int slot);
int64_t LastChangeOf(const TTrace& trace, int slot);
// The first entry after `entry` that changed the letter, and the last one before it.
int64_t NextChangeOf(const TTrace& trace, int slot, uint64_t entry);
int64_t PreviousChangeOf(const TTrace& trace, int slot, uint64_t entry);

// The entry a change belongs to (change below the trace's changes).
uint64_t EntryOfChange(const TTrace& trace, uint64_t change);

// The watch grid after the first `steps` entries (all of them at most), below the given
// caption row: the letters declared by then, in alphabetical order, with the type their
// declaration gave them (the text after its line's last ":", as the run takes it) and
// their value, the letters the step's own entry changed marked. The declarations are
// the entries the run made on the lines before `beginLine`, at the trace's start.
TWatchGrid GridAtStep(const TTrace& trace, uint64_t steps, int32_t beginLine, const TWatchRow& captions,
    bool watchEnabled);

} // namespace kindra
