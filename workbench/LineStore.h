#pragma once

#include <QByteArray>
#include <QByteArrayView>

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

namespace kindra {

// The output pane's lines as one compact byte stream: the text of all lines back to
// back in fixed chunks, and per line only where it starts. A line of n bytes costs
// n + 4 bytes; a pane of ten million log lines of 30 characters takes about 340 MB.
//
// Invariants: line i occupies the bytes [Start(i), Start(i + 1)) of the stream (the
// last line ends at Bytes()); the stream never holds more than MaxStreamBytes, so an
// offset inside one index block always fits in 32 bits.
class TLineStore {
public:
    // The stream's absolute bound. Far above any capacity the pane sets; it only keeps
    // the 32-bit offsets of an index block valid whatever is appended.
    static constexpr int64_t MaxStreamBytes = int64_t {3} << 30;

    // Appends one line. Returns false, and stores nothing, when the line would pass
    // MaxStreamBytes.
    bool Append(QByteArrayView line);

    void Clear();

    int64_t Count() const { return m_Count; }
    int64_t Bytes() const { return m_Bytes; }
    int64_t LineSize(int64_t i) const { return End(i) - Start(i); }

    // Line i's bytes; empty for a number outside the store.
    QByteArray Line(int64_t i) const;
    // Appends at most `limit` bytes of line i to `out`.
    void AppendLine(int64_t i, QByteArray& out, int64_t limit = INT64_MAX) const;
    // Bytes of the lines first to last, both included, not counting separators.
    int64_t RangeBytes(int64_t first, int64_t last) const { return End(last) - Start(first); }

    // The stream as a finder reads it, without copying a line out.
    // Where line i starts in the stream, for 0 <= i <= Count() (Count() gives Bytes()).
    int64_t LineStart(int64_t i) const { return i < m_Count ? Start(i) : m_Bytes; }
    // The line that holds the stream's byte `offset`, for 0 <= offset < Bytes(). Empty
    // lines hold no byte, so they are never the answer.
    int64_t LineAt(int64_t offset) const;
    // The stream's bytes from `offset` on, up to `end` or the end of the chunk that
    // holds `offset`, whichever comes first: the longest run that lies in one piece.
    std::string_view Piece(int64_t offset, int64_t end) const;

private:
    static constexpr int ChunkShift = 20; // 1 MiB of text per chunk
    static constexpr int64_t ChunkBytes = int64_t {1} << ChunkShift;
    static constexpr int BlockShift = 16; // 65,536 lines per index block
    static constexpr int64_t BlockLines = int64_t {1} << BlockShift;

    struct TIndexBlock {
        int64_t Base = 0; // stream offset of the block's first line
        std::unique_ptr<uint32_t[]> Offset; // each line's start, relative to Base
    };

    int64_t Start(int64_t i) const
    {
        const TIndexBlock& block = m_Index[static_cast<std::size_t>(i >> BlockShift)];
        return block.Base + block.Offset[static_cast<std::size_t>(i & (BlockLines - 1))];
    }
    int64_t End(int64_t i) const { return i + 1 < m_Count ? Start(i + 1) : m_Bytes; }

    std::vector<std::unique_ptr<char[]>> m_Chunks;
    std::vector<TIndexBlock> m_Index;
    int64_t m_Count = 0;
    int64_t m_Bytes = 0;
};

} // namespace kindra
