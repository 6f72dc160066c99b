#pragma once

#include "interpreter/Letters.h"
#include "interpreter/LineTexts.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace kindra {

// An array that grows by blocks of a fixed size and never moves what it holds: a trace
// of tens of millions of entries grows without a copy of itself, and the memory it
// takes is its size rounded up to one block.
//
// Blocks come from the system one at a time while the array is small; past
// ChunkBytes they come carved out of chunks of ChunkBytes that the system is asked to
// back with large pages (TBlockMemory), since the system's work of handing out fresh
// small pages is most of what a large trace costs the run that records it. What is left
// of that work, zeroing the pages, a thread does ahead of the run: the chunks come ready
// from it while it keeps up, and from the system directly when it does not.
class TBlockMemory {
public:
    static constexpr std::size_t ChunkBytes = std::size_t {2} << 20;

    TBlockMemory() = default;
    TBlockMemory(const TBlockMemory&) = delete;
    TBlockMemory& operator=(const TBlockMemory&) = delete;
    ~TBlockMemory() { Release(0); }

    // `bytes` of memory for one block (a divisor of ChunkBytes), kept until Release.
    // Throws std::bad_alloc, holding what it held, when the system has none.
    void* Block(std::size_t bytes);
    // Gives back every allocation but the first ones that together hold at most
    // `keepBytes`, and returns the blocks those hold, in the order they were handed out.
    std::vector<void*> Release(std::size_t keepBytes);

private:
    struct TAllocation {
        void* Memory;
        std::size_t Bytes;
        std::size_t BlockBytes;
    };
    std::vector<TAllocation> m_Allocations;
    // What is left of the newest chunk.
    char* m_ChunkNext = nullptr;
    char* m_ChunkEnd = nullptr;
    std::size_t m_Bytes = 0;
};

template <typename T>
class TBlockArray {
public:
    static constexpr int BlockBits = 14;
    static constexpr std::size_t BlockSize = std::size_t {1} << BlockBits;
    static constexpr std::size_t BlockBytes = BlockSize * sizeof(T);
    static_assert(TBlockMemory::ChunkBytes % BlockBytes == 0);

    // Blocks a cleared array keeps for the next run to fill: writing into memory already
    // touched spares the next run the system's work of handing out fresh pages.
    static constexpr std::size_t SpareBytes = std::size_t {32} << 20;

    uint64_t Size() const
    {
        return m_Blocks.empty() ? 0 : (m_Blocks.size() - 1) * BlockSize + static_cast<std::size_t>(m_Next - m_Blocks.back());
    }
    void Clear()
    {
        m_Blocks.clear();
        m_Spare = m_Memory.Release(SpareBytes);
        std::reverse(m_Spare.begin(), m_Spare.end());
        m_Next = m_End = nullptr;
    }
    void PushBack(const T& value)
    {
        if (!HasRoom()) [[unlikely]]
            AddBlock();
        PushBackInRoom(value);
    }
    // Whether the last block has room for one more, and the push that needs it.
    bool HasRoom() const { return m_Next != m_End; }
    void PushBackInRoom(const T& value) { *m_Next++ = value; }
    // Adds a block, or throws std::bad_alloc and changes nothing.
    [[gnu::noinline]] void AddBlock()
    {
        if (m_Blocks.size() == m_Blocks.capacity())
            m_Blocks.reserve(std::max<std::size_t>(16, 2 * m_Blocks.capacity()));
        void* block = nullptr;
        if (m_Spare.empty()) {
            block = m_Memory.Block(BlockBytes);
        } else {
            block = m_Spare.back();
            m_Spare.pop_back();
        }
        m_Blocks.push_back(static_cast<T*>(block));
        m_Next = m_Blocks.back();
        m_End = m_Next + BlockSize;
    }
    // Takes the last value off again (there is one).
    void PopBack() { --m_Next; }
    // Takes away the room left in the last block, so that the next push needs AddBlock.
    void Seal() { m_End = m_Next; }
    const T& operator[](uint64_t i) const { return m_Blocks[i >> BlockBits][i & (BlockSize - 1)]; }
    // The values i's block holds from its first up to i, or from i on, in memory of
    // their own: a search reads a block at a time. i must be below Size().
    const T* BlockStart(uint64_t i) const { return m_Blocks[i >> BlockBits]; }
    static uint64_t BlockBegin(uint64_t i) { return i & ~uint64_t {BlockSize - 1}; }
    uint64_t Bytes() const { return m_Blocks.size() * BlockBytes; }

private:
    TBlockMemory m_Memory;
    std::vector<T*> m_Blocks;
    // Blocks the memory holds and no block of the array uses, the next one last.
    std::vector<void*> m_Spare;
    T* m_Next = nullptr;
    T* m_End = nullptr;
};

// The trace of one run or step walk: one entry per line the run executed, in order,
// with the variables whose value that line changed and their new values.
//
// - A declaration line is one entry; its changes are the letters it declares, with
//   their value (0 in every run): the letter's column begins there. A letter named
//   twice on the line is listed once.
// - A body line the run's cursor stands on is one entry, whatever it does (a line that
//   does nothing has no changes). A line that a jump lands on and whose statement runs
//   in the same pass (the loop's first line after "until", the branch of an "if", the
//   line two below "else") is an entry of its own, after the line that jumped. A
//   landing line where nothing runs (the condition below an "until" that ends its
//   loop) is none.
// - An assignment lists its target when the value changed. A division by zero stops
//   the run before its result reaches the log or the grid; its line is an entry with
//   no change, so that the trace shows what the grid shows.
// - "begin" and "end." are no entries: they run no statement.
//
// The worked example of the run (var / a,b:dint / begin / a:=5 / repeat / a:=a-1 /
// until / a=0 / end.) gives 13 entries: line 1 {a=0, b=0}, line 3 {a=5}, line 4 {},
// then (5 {a=4}, 6 {}) ... (5 {a=0}, 6 {}).
//
// Stored as changes only: 8 bytes an entry (its line and where its changes begin),
// 5 bytes a change (slot and value) and every CheckpointEvery entries a copy of the 26
// values, so that the values after any entry are found by replaying at most that many
// entries (some microseconds; a table read in order replays one entry a row). A limit
// on the bytes keeps the first part of a run that would pass it; the trace is then cut
// and says so (CutMessage). The limit is looked at only when a block of entries is
// full, so an entry costs the run one test and one store: the changes may pass it by
// what one block of entries brings (2 MB if every entry declared all 26 letters, some
// 80 KB in a loop).
//
// When the system has no memory for the next block, the trace is cut there as at its
// limit, and the recording call throws std::bad_alloc: the run that records it stops
// (its owner's choice), and the entries recorded before stay readable.
class TTrace {
public:
    static constexpr uint64_t DefaultLimitBytes = uint64_t {256} << 20;
    static constexpr uint64_t CheckpointEvery = 1 << 14; // a block of entries
    using TValues = std::array<int32_t, LetterCount>;

    TTrace() { Clear(); }

    // Forgets the entries and the texts: a run or a walk begins.
    void Clear();
    // Counts the Clear calls: a reader that saw another generation holds nothing valid.
    uint64_t Generation() const { return m_Generation; }
    void SetLimitBytes(uint64_t bytes);
    uint64_t LimitBytes() const { return m_LimitBytes; }

    // Recording, called by the run. Line begins an entry; the changes that follow
    // belong to it.
    [[gnu::always_inline]] void Line(int32_t line)
    {
        if (!m_Entries.HasRoom()) [[unlikely]] {
            // Kept off the usual path (an argument's register would be set on it too):
            // the line a block that memory refuses was for.
            m_BlockFor = line;
            if (!AddEntryBlock())
                return;
        }
        m_Entries.PushBackInRoom({line, m_ChangeCount});
    }
    [[gnu::always_inline]] void Change(int slot, int32_t value)
    {
        // The two arrays grow together, a block of each at a time. A cut trace has no
        // room left for a change (Cut).
        if (!m_Slots.HasRoom()) [[unlikely]] {
            if (!AddChangeBlocks())
                return;
        }
        m_Now[static_cast<std::size_t>(slot)] = value;
        m_Slots.PushBackInRoom(static_cast<uint8_t>(slot));
        m_ChangeValues.PushBackInRoom(value);
        ++m_ChangeCount;
    }
    // A letter declared by the entry begun last: a change, listed once per entry.
    void Declare(int slot, int32_t value);

    // The lines the run read (those before the first empty line), for the table's text
    // column; the run fills it when it decodes them.
    TLineTexts Texts;
    std::string_view Text(int32_t line) const
    {
        return line >= 0 && static_cast<std::size_t>(line) < Texts.size() ? Texts[static_cast<std::size_t>(line)]
                                                                         : std::string_view {};
    }

    // Reading.
    uint64_t Size() const { return m_Entries.Size(); }
    bool Empty() const { return Size() == 0; }
    int32_t LineOf(uint64_t entry) const { return m_Entries[entry].Line; }
    // Entry i's changes are the changes ChangesBegin(i) up to ChangesBegin(i + 1).
    uint64_t ChangesBegin(uint64_t entry) const
    {
        return entry < Size() ? m_Entries[entry].FirstChange : m_ChangeCount;
    }
    int ChangeSlot(uint64_t change) const { return m_Slots[change]; }
    // The slots of the changes `from` up to `to` (at most to the end of from's block of
    // changes), held together, as a search reads them; their count is the span's size.
    std::span<const uint8_t> ChangeSlotsFrom(uint64_t from, uint64_t to) const
    {
        using TSlots = TBlockArray<uint8_t>;
        if (from >= to)
            return {};
        const uint64_t end = std::min(to, TSlots::BlockBegin(from) + TSlots::BlockSize);
        return {m_Slots.BlockStart(from) + (from - TSlots::BlockBegin(from)), static_cast<std::size_t>(end - from)};
    }
    int32_t ChangeValue(uint64_t change) const { return m_ChangeValues[change]; }
    // The 26 values after the entry: every value 0 before the first (a run starts so).
    TValues ValuesAfter(uint64_t entry) const;
    // The entry that declared the letter first; -1 for a letter the trace never declared.
    int64_t DeclaredAt(int slot) const { return m_DeclaredAt[static_cast<std::size_t>(slot)]; }
    // The declared letters' slots in alphabetical order: the table's value columns.
    std::vector<int> Columns() const;

    // The run went on past the limit, or memory ran out: the trace holds the first part
    // only.
    bool IsCut() const { return m_Cut; }
    // The cut came from memory running out rather than from the limit, and the line
    // whose entry or change found none.
    bool OutOfMemory() const { return m_OutOfMemory; }
    int32_t MemoryRanOutAt() const { return m_MemoryRanOutAt; }
    // "" while not cut; else what the table shows of it, e.g. "The trace holds the first
    // 12,345,678 steps only: it reached its limit of 256 MB." (or "...: memory ran out.")
    std::string CutMessage() const;
    // What the trace takes in memory, its blocks counted whole.
    uint64_t MemoryBytes() const;

private:
    struct TEntry {
        int32_t Line;
        uint32_t FirstChange;
    };
    static_assert(CheckpointEvery == TBlockArray<int32_t>::BlockSize);

    // A new block of entries with its checkpoint, for the entry of line m_BlockFor, or
    // the cut when it would pass the limit (and after it: every entry comes here once
    // the trace is cut).
    bool AddEntryBlock();
    // The blocks for the next changes, one of each array; false on a cut trace. Without
    // memory for both, the cut.
    [[gnu::noinline]] bool AddChangeBlocks();
    // No entry or change is recorded from here on: every recording call finds no room
    // and comes to AddEntryBlock or AddChangeBlocks, which see the cut.
    void Cut();
    // Memory for a block could not be had for line's entry, or for a change of the
    // entry begun last (`line` < 0), which then goes too, so that every entry kept
    // holds the values its line left. No entry or change is recorded from here on.
    void CutForMemory(int32_t line);

    TBlockArray<TEntry> m_Entries;
    TBlockArray<uint8_t> m_Slots;
    TBlockArray<int32_t> m_ChangeValues;
    std::vector<TValues> m_Checkpoints; // the values before entry k * CheckpointEvery
    TValues m_Now {};
    // The changes recorded, as the entries count them (see SetLimitBytes).
    uint32_t m_ChangeCount = 0;
    std::array<int64_t, LetterCount> m_DeclaredAt {};
    uint64_t m_Generation = 0;
    uint64_t m_LimitBytes = DefaultLimitBytes;
    bool m_Cut = false;
    bool m_OutOfMemory = false;
    int32_t m_MemoryRanOutAt = -1;
    int32_t m_BlockFor = -1;
};

// Walks a trace's entries with the values after each, replaying one entry per step
// when they come in order (a table written from top to bottom, a view scrolled).
class TTraceCursor {
public:
    explicit TTraceCursor(const TTrace& trace) : m_Trace(trace) {}
    // The values after the entry.
    const TTrace::TValues& ValuesAfter(uint64_t entry);
    // Whether the entry changed (or declared) the letter.
    bool Changed(uint64_t entry, int slot) const;
    // The trace was cleared: nothing replayed so far holds.
    void Forget() { m_Valid = false; }

private:
    const TTrace& m_Trace;
    TTrace::TValues m_Values {};
    uint64_t m_Entry = 0;
    bool m_Valid = false;
};

} // namespace kindra
