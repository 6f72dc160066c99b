/*
 * Rebuilds what a past press of the walk showed from the trace, as a press stores only where its
 * entries end. Its entries start where the press before ended, and that range gives its changed
 * letters. Press numbers run from 1 to Count() and are not checked here.
 */
#include "workspace/History.h"

#include "workspace/TraceChanges.h"

#include <string_view>

namespace kindra {

void TWalkHistory::Clear()
{
    m_Presses.clear();
    m_Presses.shrink_to_fit();
}

std::array<bool, LetterCount> TWalkHistory::ChangesOf(int press, const TTrace& trace) const
{
    return ChangedLetters(trace, EntriesBefore(press), At(press).EntriesEnd);
}

std::array<std::string, LetterCount> TWalkHistory::TypesUpTo(int press, const TTrace& trace) const
{
    std::array<std::string, LetterCount> types;
    for (int n = 1; n <= press; ++n) {
        const uint64_t entry = EntriesBefore(n);
        // A declaration press may have made no entry, and then the entry at this index is not its
        // own.
        if (!At(n).Declaration || entry >= At(n).EntriesEnd || entry >= trace.Size())
            continue;
        const std::string_view text = trace.Text(trace.LineOf(entry));
        // For "a: int" the type is " int", its blank kept; without a colon it is empty.
        const std::size_t colon = text.rfind(':');
        const std::string_view type = colon == std::string_view::npos ? std::string_view {} : text.substr(colon + 1);
        for (uint64_t change = trace.ChangesBegin(entry); change < trace.ChangesBegin(entry + 1); ++change)
            types[static_cast<std::size_t>(trace.ChangeSlot(change))].assign(type);
    }
    return types;
}

TWatchGrid TWalkHistory::GridAfter(int press, const TTrace& trace, const TWatchGrid& earlier, const TWatchRow& captions,
    bool watchEnabled) const
{
    // Returned whole, so the earlier grid's own change marks stay.
    if (!At(press).GridWritten)
        return earlier;
    const uint64_t end = At(press).EntriesEnd;
    TWatchCells cells;
    cells.Values = ValuesAfterEntries(trace, end);
    cells.Types = TypesUpTo(press, trace);
    for (int slot = 0; slot < LetterCount; ++slot)
        cells.Declared[static_cast<std::size_t>(slot)] = DeclaredWithin(trace, slot, end);
    TWatchGrid grid = WatchGridOf(captions, cells, watchEnabled);
    grid.Changed = ChangesOf(press, trace);
    return grid;
}

} // namespace kindra
