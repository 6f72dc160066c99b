#include "workbench/LineStore.h"

#include <algorithm>
#include <cstring>

namespace kindra {

bool TLineStore::Append(QByteArrayView line)
{
    const int64_t size = line.size();
    if (m_Bytes + size > MaxStreamBytes)
        return false;
    if ((m_Count & (BlockLines - 1)) == 0)
        m_Index.push_back({m_Bytes, std::make_unique_for_overwrite<uint32_t[]>(BlockLines)});
    TIndexBlock& block = m_Index.back();
    block.Offset[static_cast<std::size_t>(m_Count & (BlockLines - 1))]
        = static_cast<uint32_t>(m_Bytes - block.Base);

    // A line may run on from one chunk into the next; readers copy it out piecewise.
    const char* from = line.data();
    int64_t left = size;
    int64_t at = m_Bytes;
    while (left > 0) {
        const auto chunk = static_cast<std::size_t>(at >> ChunkShift);
        if (chunk == m_Chunks.size())
            m_Chunks.push_back(std::make_unique_for_overwrite<char[]>(ChunkBytes));
        const int64_t inChunk = at & (ChunkBytes - 1);
        const int64_t piece = std::min(left, ChunkBytes - inChunk);
        std::memcpy(m_Chunks[chunk].get() + inChunk, from, static_cast<std::size_t>(piece));
        from += piece;
        left -= piece;
        at += piece;
    }
    m_Bytes += size;
    ++m_Count;
    return true;
}

void TLineStore::Clear()
{
    // Swapping with empty vectors gives the memory back, which clear() would keep.
    std::vector<std::unique_ptr<char[]>>().swap(m_Chunks);
    std::vector<TIndexBlock>().swap(m_Index);
    m_Count = 0;
    m_Bytes = 0;
}

QByteArray TLineStore::Line(int64_t i) const
{
    QByteArray text;
    AppendLine(i, text);
    return text;
}

void TLineStore::AppendLine(int64_t i, QByteArray& out, int64_t limit) const
{
    if (i < 0 || i >= m_Count)
        return;
    int64_t at = Start(i);
    const int64_t end = at + std::clamp<int64_t>(limit, 0, End(i) - at);
    out.reserve(out.size() + static_cast<qsizetype>(end - at));
    while (at < end) {
        const auto chunk = static_cast<std::size_t>(at >> ChunkShift);
        const int64_t inChunk = at & (ChunkBytes - 1);
        const int64_t piece = std::min(end - at, ChunkBytes - inChunk);
        out.append(m_Chunks[chunk].get() + inChunk, static_cast<qsizetype>(piece));
        at += piece;
    }
}

int64_t TLineStore::LineAt(int64_t offset) const
{
    // The last line that starts at or before the offset: first its index block, then
    // the line inside it. Blocks of empty lines share their Base with the next block,
    // so the search takes the last block with that Base, as it does for lines.
    const auto block = std::upper_bound(m_Index.begin(), m_Index.end(), offset,
                           [](int64_t at, const TIndexBlock& entry) { return at < entry.Base; })
        - 1;
    const auto number = static_cast<int64_t>(block - m_Index.begin());
    const int64_t first = number << BlockShift;
    const int64_t lines = std::min(BlockLines, m_Count - first);
    const uint32_t* const offsets = block->Offset.get();
    const auto relative = static_cast<uint32_t>(offset - block->Base);
    const uint32_t* const after = std::upper_bound(offsets, offsets + lines, relative);
    return first + (after - offsets) - 1;
}

std::string_view TLineStore::Piece(int64_t offset, int64_t end) const
{
    if (offset < 0 || offset >= std::min(end, m_Bytes))
        return {};
    const auto chunk = static_cast<std::size_t>(offset >> ChunkShift);
    const int64_t inChunk = offset & (ChunkBytes - 1);
    const int64_t length = std::min({end, m_Bytes, (static_cast<int64_t>(chunk) + 1) << ChunkShift}) - offset;
    return {m_Chunks[chunk].get() + inChunk, static_cast<std::size_t>(length)};
}

} // namespace kindra
