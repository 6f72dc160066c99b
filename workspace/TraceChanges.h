#pragma once

#include "interpreter/Letters.h"
#include "interpreter/Trace.h"

#include <array>
#include <cstdint>
#include <vector>

namespace kindra {

// What a trace says of the values, read as the watch grid shows them.

// The 26 values after the trace's first `entries` entries (all of them at most): every
// value 0 before the first, as a run starts.
TTrace::TValues ValuesAfterEntries(const TTrace& trace, uint64_t entries);

// Whether the letter is declared within the trace's first `entries` entries.
bool DeclaredWithin(const TTrace& trace, int slot, uint64_t entries);

// The letters whose value entries `from` up to `to` changed, as the grid after them
// shows it against the grid before: a letter declared before `from` against its value
// there, a letter first declared in between against 0, the value a letter enters the
// grid with. A value changed and changed back counts as unchanged. With from = 0 that
// is against the start of the run.
//
//   a,b:dint / a:=5 / b:=a+2 / a:=a     entries 0 {a=0, b=0}, 1 {a=5}, 2 {b=7}, 3 {}
//   from 0 to 1: none   from 1 to 2: a   from 3 to 4: none   from 0 to 4: a, b
std::array<bool, LetterCount> ChangedLetters(const TTrace& trace, uint64_t from, uint64_t to);

// How often the run passed each line it read (trace.Texts), from its entries: a line a
// jump lands on and runs in the same pass counts for that pass too.
std::vector<uint64_t> VisitsPerLine(const TTrace& trace);

} // namespace kindra
