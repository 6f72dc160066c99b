/*
 * Reads a recorded trace without changing it. ChangedLetters compares the values at two points,
 * leaving out letters not declared by the later one, while VisitsPerLine tallies the entries line
 * by line.
 */
#include "workspace/TraceChanges.h"

#include <algorithm>

namespace kindra {

TTrace::TValues ValuesAfterEntries(const TTrace& trace, uint64_t entries)
{
    entries = std::min(entries, trace.Size());
    return entries == 0 ? TTrace::TValues {} : trace.ValuesAfter(entries - 1);
}

bool DeclaredWithin(const TTrace& trace, int slot, uint64_t entries)
{
    const int64_t at = trace.DeclaredAt(slot);
    // A letter declared at entry 2 counts from entries = 3 on; a negative index is ruled out
    // before the cast would make it huge.
    return at >= 0 && static_cast<uint64_t>(at) < entries;
}

std::array<bool, LetterCount> ChangedLetters(const TTrace& trace, uint64_t from, uint64_t to)
{
    to = std::min(to, trace.Size());
    // Clamped after `to`, so from <= to <= Size holds and a `from` past the end finds no change.
    from = std::min(from, to);
    const TTrace::TValues before = ValuesAfterEntries(trace, from);
    const TTrace::TValues after = ValuesAfterEntries(trace, to);
    std::array<bool, LetterCount> changed {};
    for (int slot = 0; slot < LetterCount; ++slot) {
        const auto at = static_cast<std::size_t>(slot);
        if (!DeclaredWithin(trace, slot, to))
            continue;
        const int32_t base = DeclaredWithin(trace, slot, from) ? before[at] : 0;
        changed[at] = after[at] != base;
    }
    return changed;
}

std::vector<uint64_t> VisitsPerLine(const TTrace& trace)
{
    std::vector<uint64_t> perLine(trace.Texts.size(), 0);
    for (uint64_t entry = 0; entry < trace.Size(); ++entry) {
        const int32_t line = trace.LineOf(entry);
        if (line >= 0 && static_cast<std::size_t>(line) < perLine.size())
            ++perLine[static_cast<std::size_t>(line)];
    }
    return perLine;
}

} // namespace kindra
