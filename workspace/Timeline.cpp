#include "workspace/Timeline.h"

#include "workspace/TraceChanges.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <string_view>

namespace kindra {
namespace {

using TSlotBlocks = TBlockArray<uint8_t>;

// The first change at or after `from` and before `to` that lists the slot; `to` for none.
uint64_t FindChangeForward(const TTrace& trace, int slot, uint64_t from, uint64_t to)
{
    while (from < to) {
        const std::span<const uint8_t> slots = trace.ChangeSlotsFrom(from, to);
        const void* found = std::memchr(slots.data(), slot, slots.size());
        if (found != nullptr)
            return from + static_cast<uint64_t>(static_cast<const uint8_t*>(found) - slots.data());
        from += slots.size();
    }
    return to;
}

// The last change before `to` and at or after `from` that lists the slot; `to` for none.
uint64_t FindChangeBack(const TTrace& trace, int slot, uint64_t from, uint64_t to)
{
    uint64_t end = to;
    while (end > from) {
        const uint64_t begin = std::max(from, TSlotBlocks::BlockBegin(end - 1));
        const std::span<const uint8_t> slots = trace.ChangeSlotsFrom(begin, end);
#if defined(__GLIBC__)
        const void* found = memrchr(slots.data(), slot, slots.size());
        if (found != nullptr)
            return begin + static_cast<uint64_t>(static_cast<const uint8_t*>(found) - slots.data());
#else
        for (std::size_t i = slots.size(); i > 0; --i) {
            if (slots[i - 1] == slot)
                return begin + i - 1;
        }
#endif
        end = begin;
    }
    return to;
}

bool IsSlot(int slot) { return slot >= 0 && slot < LetterCount; }

} // namespace

uint64_t EntryOfChange(const TTrace& trace, uint64_t change)
{
    // The last entry whose changes begin at or before the change: entries without a
    // change of their own begin where the next one does.
    uint64_t low = 0;
    uint64_t high = trace.Size();
    while (high - low > 1) {
        const uint64_t middle = low + (high - low) / 2;
        if (trace.ChangesBegin(middle) <= change)
            low = middle;
        else
            high = middle;
    }
    return low;
}

int64_t NextChangeOf(const TTrace& trace, int slot, uint64_t entry)
{
    if (!IsSlot(slot) || entry + 1 >= trace.Size())
        return -1;
    const uint64_t end = trace.ChangesBegin(trace.Size());
    const uint64_t found = FindChangeForward(trace, slot, trace.ChangesBegin(entry + 1), end);
    return found == end ? -1 : static_cast<int64_t>(EntryOfChange(trace, found));
}

int64_t PreviousChangeOf(const TTrace& trace, int slot, uint64_t entry)
{
    if (!IsSlot(slot) || entry == 0 || trace.Empty())
        return -1;
    const uint64_t to = trace.ChangesBegin(std::min(entry, trace.Size()));
    const uint64_t found = FindChangeBack(trace, slot, 0, to);
    return found == to ? -1 : static_cast<int64_t>(EntryOfChange(trace, found));
}

int64_t FirstChangeOf(const TTrace& trace, int slot)
{
    if (!IsSlot(slot) || trace.Empty())
        return -1;
    const uint64_t end = trace.ChangesBegin(trace.Size());
    const uint64_t found = FindChangeForward(trace, slot, 0, end);
    return found == end ? -1 : static_cast<int64_t>(EntryOfChange(trace, found));
}

int64_t LastChangeOf(const TTrace& trace, int slot) { return PreviousChangeOf(trace, slot, trace.Size()); }

TWatchGrid GridAtStep(const TTrace& trace, uint64_t steps, int32_t beginLine, const TWatchRow& captions,
    bool watchEnabled)
{
    steps = std::min(steps, trace.Size());
    TWatchCells cells;
    cells.Values = ValuesAfterEntries(trace, steps);
    // The declaration part: the run declares line by line before its body, each line an
    // entry that lists the letters it names.
    for (uint64_t entry = 0; entry < steps && trace.LineOf(entry) < beginLine; ++entry) {
        const std::string_view text = trace.Text(trace.LineOf(entry));
        const std::size_t colon = text.rfind(':');
        const std::string_view type = colon == std::string_view::npos ? std::string_view {} : text.substr(colon + 1);
        for (uint64_t change = trace.ChangesBegin(entry); change < trace.ChangesBegin(entry + 1); ++change)
            cells.Types[static_cast<std::size_t>(trace.ChangeSlot(change))].assign(type);
    }
    for (int slot = 0; slot < LetterCount; ++slot)
        cells.Declared[static_cast<std::size_t>(slot)] = DeclaredWithin(trace, slot, steps);
    TWatchGrid grid = WatchGridOf(captions, cells, watchEnabled);
    if (steps > 0)
        grid.Changed = ChangedLetters(trace, steps - 1, steps);
    return grid;
}

} // namespace kindra
