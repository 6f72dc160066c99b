#pragma once

#include "workbench/store/PageBlock.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace kindra {

// Where each line of a byte stream starts, in about 2.1 bytes a line: a hundred million
// log lines take some 210 MB.
//
// Lines are kept in groups of 64. A group holds its first line's start in full and,
// for each of its lines, the distance from there in 16 bits; a group whose lines reach
// further than 65,535 bytes from its start (a long line among them) holds 32-bit
// distances instead, 256 bytes more for that group alone. Groups are kept in blocks of
// 65,536 lines, each one mapping of its own, so that growing never copies the index
// and clearing gives it back to the system.
//
//   lines of 30, 30 and 70,000 bytes, then one of 5:
//   starts 0, 30, 60, 70,060 -> group start 0; distances 0, 30, 60 in 16 bits until the
//   fourth, which turns the group to 32-bit distances 0, 30, 60, 70,060.
//
// Invariant: starts never decrease, and a line starts at most MaxReach bytes behind the
// first line of its group.
class TLineIndex {
public:
    static constexpr int64_t MaxReach = UINT32_MAX;

    // Appends the start of the next line. Returns false, and adds nothing, when the
    // start lies more than MaxReach behind its group's first line (64 lines of 64 MB
    // each would do it). Throws std::bad_alloc when a new block finds no memory.
    bool Append(int64_t start)
    {
        // The usual line: inside a group of 16-bit distances that reaches no further.
        if ((m_Count & (GroupLines - 1)) != 0 && m_Short != nullptr && start - m_GroupStart <= UINT16_MAX) {
            m_Short[m_Count & (BlockLines - 1)] = static_cast<uint16_t>(start - m_GroupStart);
            ++m_Count;
            return true;
        }
        return AppendAnyLine(start);
    }
    // Takes the last line off again.
    void RemoveLast();
    // The lines Append takes without asking for memory: the rest of the blocks had
    // (a group that turns to 32-bit distances still asks for its table).
    int64_t ReadyLines() const { return static_cast<int64_t>(m_Blocks.size()) * BlockLines - m_Count; }
    // Has the memory of the next block of lines ahead of them (ReadyLines grows by
    // 65,536). Throws std::bad_alloc when the system has no room.
    void Reserve() { m_Blocks.emplace_back(); }
    void Clear();

    int64_t Count() const { return m_Count; }
    // Line i's start, for 0 <= i < Count().
    int64_t Start(int64_t i) const
    {
        const TBlock& block = m_Blocks[static_cast<std::size_t>(i >> BlockShift)];
        const auto group = static_cast<std::size_t>((i >> GroupShift) & (GroupsPerBlock - 1));
        const uint32_t wide = block.WideOf(group);
        const int64_t distance = wide != 0
            ? block.Wide[wide - 1][static_cast<std::size_t>(i & (GroupLines - 1))]
            : block.Short(static_cast<std::size_t>(i & (BlockLines - 1)));
        return block.GroupStart(group) + distance;
    }
    // The last line that starts at or before `offset`; -1 when there is none (no line,
    // or an offset before the first start).
    int64_t LastStartingAtOrBefore(int64_t offset) const;

    // The memory the index holds, in bytes.
    int64_t MemoryBytes() const;

private:
    static constexpr int GroupShift = 6;
    static constexpr int64_t GroupLines = int64_t {1} << GroupShift;
    static constexpr int BlockShift = 16;
    static constexpr int64_t BlockLines = int64_t {1} << BlockShift;
    static constexpr int64_t GroupsPerBlock = BlockLines / GroupLines;

    // One mapping: the groups' starts (int64), their wide-table numbers (uint32, 0 for
    // a group of 16-bit distances, else 1 + its place in Wide), the 16-bit distances.
    struct TBlock {
        static constexpr std::size_t StartsAt = 0;
        static constexpr std::size_t WideAt = StartsAt + GroupsPerBlock * sizeof(int64_t);
        static constexpr std::size_t ShortAt = WideAt + GroupsPerBlock * sizeof(uint32_t);
        static constexpr std::size_t Bytes = ShortAt + BlockLines * sizeof(uint16_t);

        TPageBlock Memory {Bytes};
        std::vector<std::unique_ptr<uint32_t[]>> Wide;

        int64_t& GroupStart(std::size_t group) const
        {
            return reinterpret_cast<int64_t*>(Memory.Data() + StartsAt)[group];
        }
        uint32_t& WideOf(std::size_t group) const
        {
            return reinterpret_cast<uint32_t*>(Memory.Data() + WideAt)[group];
        }
        uint16_t& Short(std::size_t line) const
        {
            return reinterpret_cast<uint16_t*>(Memory.Data() + ShortAt)[line];
        }
    };

    bool AppendAnyLine(int64_t start);

    std::vector<TBlock> m_Blocks;
    int64_t m_Count = 0;
    // The last line's group, for Append's usual case: its first line's start and its
    // block's 16-bit distances; nullptr when that group holds 32-bit ones (or after
    // RemoveLast, until the next line looks the group up again).
    int64_t m_GroupStart = 0;
    uint16_t* m_Short = nullptr;
};

} // namespace kindra
