#include "interpreter/Trace.h"

#include <algorithm>
#include <cstdlib>
#include <new>

#if defined(__linux__)
#include <sys/mman.h>
#endif

namespace kindra {
namespace {

// 12345678 -> "12,345,678"
std::string Grouped(uint64_t value)
{
    std::string digits = std::to_string(value);
    for (std::size_t at = digits.size(); at > 3;) {
        at -= 3;
        digits.insert(at, 1, ',');
    }
    return digits;
}

} // namespace

void* TBlockMemory::Block(std::size_t bytes)
{
    // Room for the allocation's record first: a record that cannot be made after the
    // memory was had would lose that memory.
    if (m_Allocations.size() == m_Allocations.capacity())
        m_Allocations.reserve(m_Allocations.empty() ? 1 : 2 * m_Allocations.capacity());
    if (m_Bytes < ChunkBytes) {
        void* const memory = std::malloc(bytes);
        if (memory == nullptr)
            throw std::bad_alloc();
        m_Allocations.push_back({memory, bytes, bytes});
        m_Bytes += bytes;
        return memory;
    }
    if (m_ChunkNext == m_ChunkEnd) {
        void* const chunk = std::aligned_alloc(ChunkBytes, ChunkBytes);
        if (chunk == nullptr)
            throw std::bad_alloc();
#if defined(__linux__) && defined(MADV_HUGEPAGE)
        // Advice only: without large pages the chunk is ordinary memory.
        madvise(chunk, ChunkBytes, MADV_HUGEPAGE);
#endif
        m_Allocations.push_back({chunk, ChunkBytes, bytes});
        m_Bytes += ChunkBytes;
        m_ChunkNext = static_cast<char*>(chunk);
        m_ChunkEnd = m_ChunkNext + ChunkBytes;
    }
    void* const block = m_ChunkNext;
    m_ChunkNext += bytes;
    return block;
}

std::vector<void*> TBlockMemory::Release(std::size_t keepBytes)
{
    std::size_t kept = 0;
    std::size_t count = 0;
    while (count < m_Allocations.size() && kept + m_Allocations[count].Bytes <= keepBytes)
        kept += m_Allocations[count++].Bytes;
    for (std::size_t i = count; i < m_Allocations.size(); ++i)
        std::free(m_Allocations[i].Memory);
    m_Allocations.resize(count);
    m_Bytes = kept;
    m_ChunkNext = m_ChunkEnd = nullptr;
    std::vector<void*> blocks;
    for (const TAllocation& allocation : m_Allocations) {
        for (std::size_t offset = 0; offset < allocation.Bytes; offset += allocation.BlockBytes)
            blocks.push_back(static_cast<char*>(allocation.Memory) + offset);
    }
    return blocks;
}

void TTrace::Clear()
{
    m_Entries.Clear();
    m_Slots.Clear();
    m_ChangeValues.Clear();
    m_ChangeCount = 0;
    m_Checkpoints.clear();
    m_Checkpoints.shrink_to_fit();
    m_Now.fill(0);
    m_DeclaredAt.fill(-1);
    m_Cut = false;
    m_OutOfMemory = false;
    m_MemoryRanOutAt = -1;
    ++m_Generation;
    Texts.clear();
}

void TTrace::SetLimitBytes(uint64_t bytes)
{
    // An entry's FirstChange counts changes in 32 bits; a limit beyond 16 GB could pass
    // that, and no machine the workbench runs on holds such a trace anyway.
    m_LimitBytes = std::min<uint64_t>(bytes, uint64_t {16} << 30);
}

bool TTrace::AddEntryBlock()
{
    if (m_Cut)
        return false;
    if (MemoryBytes() + TBlockArray<TEntry>::BlockSize * sizeof(TEntry) > m_LimitBytes) {
        m_Cut = true;
        return false;
    }
    try {
        if (m_Checkpoints.size() == m_Checkpoints.capacity())
            m_Checkpoints.reserve(m_Checkpoints.empty() ? 1 : 2 * m_Checkpoints.capacity());
        m_Entries.AddBlock();
    } catch (const std::bad_alloc&) {
        CutForMemory(m_BlockFor);
        throw;
    }
    // The values before the block's first entry.
    m_Checkpoints.push_back(m_Now);
    return true;
}

void TTrace::AddChangeBlocks()
{
    try {
        m_Slots.AddBlock();
        m_ChangeValues.AddBlock();
    } catch (const std::bad_alloc&) {
        // A block of slots without its block of values is never written: the cut
        // stops every change before it.
        CutForMemory(-1);
        throw;
    }
}

void TTrace::CutForMemory(int32_t line)
{
    m_Cut = true;
    m_OutOfMemory = true;
    m_MemoryRanOutAt = line;
    // Every change follows the entry of its line.
    if (line < 0 && m_Entries.Size() > 0) {
        m_MemoryRanOutAt = m_Entries[m_Entries.Size() - 1].Line;
        m_Entries.PopBack();
    }
    m_Entries.Seal();
    // A letter first declared by the entry that went is declared by none kept.
    for (int64_t& declared : m_DeclaredAt) {
        if (declared >= static_cast<int64_t>(m_Entries.Size()))
            declared = -1;
    }
}

void TTrace::Declare(int slot, int32_t value)
{
    if (m_Cut || m_Entries.Size() == 0)
        return;
    const uint64_t entry = m_Entries.Size() - 1;
    for (uint64_t change = m_Entries[entry].FirstChange; change < m_ChangeCount; ++change) {
        if (m_Slots[change] == slot)
            return;
    }
    int64_t& declared = m_DeclaredAt[static_cast<std::size_t>(slot)];
    if (declared < 0)
        declared = static_cast<int64_t>(entry);
    Change(slot, value);
}

TTrace::TValues TTrace::ValuesAfter(uint64_t entry) const
{
    TValues values {};
    if (entry >= Size())
        return values;
    const uint64_t checkpoint = entry / CheckpointEvery;
    values = m_Checkpoints[checkpoint];
    const uint64_t end = ChangesBegin(entry + 1);
    for (uint64_t change = ChangesBegin(checkpoint * CheckpointEvery); change < end; ++change)
        values[m_Slots[change]] = m_ChangeValues[change];
    return values;
}

std::vector<int> TTrace::Columns() const
{
    std::vector<int> columns;
    for (int slot = 0; slot < LetterCount; ++slot) {
        if (m_DeclaredAt[static_cast<std::size_t>(slot)] >= 0)
            columns.push_back(slot);
    }
    return columns;
}

std::string TTrace::CutMessage() const
{
    if (!m_Cut)
        return {};
    const std::string first = "The trace holds the first " + Grouped(Size()) + " steps only: ";
    if (m_OutOfMemory)
        return first + "memory ran out.";
    return first + "it reached its limit of " +
           (m_LimitBytes >= uint64_t {1} << 20 ? Grouped(m_LimitBytes >> 20) + " MB." : Grouped(m_LimitBytes >> 10) + " KB.");
}

uint64_t TTrace::MemoryBytes() const
{
    return m_Entries.Bytes() + m_Slots.Bytes() + m_ChangeValues.Bytes() + m_Checkpoints.capacity() * sizeof(TValues);
}

const TTrace::TValues& TTraceCursor::ValuesAfter(uint64_t entry)
{
    if (m_Valid && entry == m_Entry)
        return m_Values;
    if (m_Valid && entry == m_Entry + 1 && entry < m_Trace.Size()) {
        const uint64_t end = m_Trace.ChangesBegin(entry + 1);
        for (uint64_t change = m_Trace.ChangesBegin(entry); change < end; ++change)
            m_Values[static_cast<std::size_t>(m_Trace.ChangeSlot(change))] = m_Trace.ChangeValue(change);
    } else {
        m_Values = m_Trace.ValuesAfter(entry);
    }
    m_Entry = entry;
    m_Valid = true;
    return m_Values;
}

bool TTraceCursor::Changed(uint64_t entry, int slot) const
{
    if (entry >= m_Trace.Size())
        return false;
    const uint64_t end = m_Trace.ChangesBegin(entry + 1);
    for (uint64_t change = m_Trace.ChangesBegin(entry); change < end; ++change) {
        if (m_Trace.ChangeSlot(change) == slot)
            return true;
    }
    return false;
}

} // namespace kindra
