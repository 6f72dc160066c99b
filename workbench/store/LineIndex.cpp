#include "workbench/store/LineIndex.h"

#include <algorithm>

namespace kindra {

bool TLineIndex::AppendAnyLine(int64_t start)
{
    const int64_t i = m_Count;
    const auto blockNumber = static_cast<std::size_t>(i >> BlockShift);
    if (blockNumber == m_Blocks.size())
        m_Blocks.emplace_back();
    TBlock& block = m_Blocks[blockNumber];
    const auto group = static_cast<std::size_t>((i >> GroupShift) & (GroupsPerBlock - 1));
    const auto inGroup = static_cast<std::size_t>(i & (GroupLines - 1));
    const auto inBlock = static_cast<std::size_t>(i & (BlockLines - 1));
    if (inGroup == 0) {
        block.GroupStart(group) = start;
        block.WideOf(group) = 0;
        block.Short(inBlock) = 0;
        m_GroupStart = start;
        m_Short = &block.Short(0);
        ++m_Count;
        return true;
    }
    const int64_t distance = start - block.GroupStart(group);
    if (distance > MaxReach)
        return false;
    uint32_t& wide = block.WideOf(group);
    if (wide == 0 && distance > UINT16_MAX) {
        // The group's earlier lines move to 32 bits with it.
        auto table = std::make_unique<uint32_t[]>(static_cast<std::size_t>(GroupLines));
        for (std::size_t k = 0; k < inGroup; ++k)
            table[k] = block.Short(inBlock - inGroup + k);
        block.Wide.push_back(std::move(table));
        wide = static_cast<uint32_t>(block.Wide.size());
    }
    if (wide != 0)
        block.Wide[wide - 1][inGroup] = static_cast<uint32_t>(distance);
    else
        block.Short(inBlock) = static_cast<uint16_t>(distance);
    m_GroupStart = block.GroupStart(group);
    m_Short = wide != 0 ? nullptr : &block.Short(0);
    ++m_Count;
    return true;
}

void TLineIndex::RemoveLast()
{
    if (m_Count == 0)
        return;
    m_Short = nullptr;
    --m_Count;
    // A group that turned wide keeps its table; the next line of the group writes
    // into it. Only the table of a group that starts afresh is never read again.
    if ((m_Count & (BlockLines - 1)) == 0)
        m_Blocks.pop_back();
}

void TLineIndex::Clear()
{
    // Swapping with an empty vector gives its own array back too.
    std::vector<TBlock>().swap(m_Blocks);
    m_Count = 0;
    m_Short = nullptr;
}

int64_t TLineIndex::LastStartingAtOrBefore(int64_t offset) const
{
    if (m_Count == 0 || offset < m_Blocks.front().GroupStart(0))
        return -1;
    // The last block, then group, then line whose start is at or before the offset.
    // Blocks and groups of empty lines share their start with the next one, so each
    // search takes the last of equals, as the answer must be the last line.
    // A block had ahead (Reserve) holds no line yet and is left out.
    const auto blocksUsed = static_cast<std::ptrdiff_t>((m_Count + BlockLines - 1) >> BlockShift);
    const auto blockAfter = std::upper_bound(m_Blocks.begin(), m_Blocks.begin() + blocksUsed, offset,
        [](int64_t at, const TBlock& block) { return at < block.GroupStart(0); });
    const auto blockNumber = static_cast<int64_t>(blockAfter - m_Blocks.begin()) - 1;
    const TBlock& block = m_Blocks[static_cast<std::size_t>(blockNumber)];
    const int64_t firstLine = blockNumber << BlockShift;
    const int64_t lines = std::min(BlockLines, m_Count - firstLine);
    const int64_t groups = (lines + GroupLines - 1) >> GroupShift;
    const int64_t* const starts = &block.GroupStart(0);
    const int64_t group = std::upper_bound(starts, starts + groups, offset) - starts - 1;
    const int64_t groupFirst = firstLine + (group << GroupShift);
    const int64_t inGroup = std::min(GroupLines, m_Count - groupFirst);
    const int64_t distance = offset - starts[group];
    const uint32_t wide = block.WideOf(static_cast<std::size_t>(group));
    int64_t after = 0;
    if (wide != 0) {
        const uint32_t* const table = block.Wide[wide - 1].get();
        after = std::upper_bound(table, table + inGroup, distance,
                    [](int64_t at, uint32_t entry) { return at < static_cast<int64_t>(entry); })
            - table;
    } else {
        const uint16_t* const table = &block.Short(static_cast<std::size_t>(group << GroupShift));
        after = std::upper_bound(table, table + inGroup, distance,
                    [](int64_t at, uint16_t entry) { return at < static_cast<int64_t>(entry); })
            - table;
    }
    return groupFirst + after - 1;
}

int64_t TLineIndex::MemoryBytes() const
{
    int64_t bytes = static_cast<int64_t>(m_Blocks.capacity() * sizeof(TBlock));
    for (const TBlock& block : m_Blocks) {
        bytes += static_cast<int64_t>(block.Memory.Size());
        bytes += static_cast<int64_t>(block.Wide.size() * GroupLines * sizeof(uint32_t));
    }
    return bytes;
}

} // namespace kindra
