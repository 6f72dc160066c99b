#include "interpreter/Trace.h"

#include <algorithm>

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

void TTrace::Clear()
{
    m_Entries.Clear();
    m_Slots.Clear();
    m_ChangeValues.Clear();
    m_Checkpoints.clear();
    m_Checkpoints.shrink_to_fit();
    m_Now.fill(0);
    m_DeclaredAt.fill(-1);
    m_Cut = false;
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
    // The values before the block's first entry.
    m_Checkpoints.push_back(m_Now);
    m_Entries.AddBlock();
    return true;
}

void TTrace::Declare(int slot, int32_t value)
{
    if (m_Cut || m_Entries.Size() == 0)
        return;
    const uint64_t entry = m_Entries.Size() - 1;
    for (uint64_t change = m_Entries[entry].FirstChange; change < m_Slots.Size(); ++change) {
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
    return "The trace holds the first " + Grouped(Size()) + " steps only: it reached its limit of " +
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
