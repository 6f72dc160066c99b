#pragma once

#include "workbench/store/LineIndex.h"
#include "workbench/store/TextSpill.h"

#include <QByteArray>
#include <QByteArrayView>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace kindra {

// The output pane's lines as one compact byte stream: the text of all lines back to
// back (in a temporary file of the store's own when it has a folder for one, see
// TTextSpill), and per line only where it starts (TLineIndex, about 2.1 bytes a line).
// A pane of a hundred million log lines holds some 210 MB of memory.
//
// Invariants: line i occupies the bytes [Start(i), Start(i + 1)) of the stream (the
// last line ends at Bytes()); the stream never holds more than its MaxBytes().
class TLineStore {
public:
    // `spillFolder`: where the text's temporary file is made; empty keeps the text in
    // memory.
    explicit TLineStore(std::string spillFolder = {}) : m_Text(std::move(spillFolder)) {}

    // Appends one line. Returns false, and stores nothing, when the line would pass
    // MaxBytes() or cannot be indexed (TLineIndex::Append).
    bool Append(QByteArrayView line);

    void Clear();

    // A line built in place: room for at most `size` bytes (nullptr when Append must
    // take it, see TTextSpill::Room), then Commit with the bytes written there. Commit
    // returns false, and stores nothing, as Append does.
    char* Room(std::size_t size) { return m_Text.Room(size); }
    // Inline: a logged run commits every line it writes.
    bool Commit(std::size_t length)
    {
        if (!m_Index.Append(m_Text.Bytes()))
            return false;
        m_Text.Commit(length);
        return true;
    }

    // Room for many lines at once, each ended by a line feed, written one behind the
    // other from Start on and then taken by TakeLines with no call a line. It is a
    // buffer of the store's own (had by LinesRoom, given back by Clear), and holds no
    // more bytes than the stream's chunk has room for behind its end and the index has
    // lines ready, so that taking its lines asks for no memory.
    struct TLinesRoom {
        char* Start = nullptr;
        char* End = nullptr;
    };
    static constexpr int64_t LinesRoomBytes = int64_t {64} << 10;
    // The room there is without asking for memory; Start nullptr when there is none.
    TLinesRoom ReadyLinesRoom() const
    {
        char* const at = m_LinesRoom.get();
        const int64_t left = std::min({m_Text.RoomLeft(), m_Index.ReadyLines(), LinesRoomBytes});
        return at != nullptr && m_Text.RoomAt() != nullptr && left > 0 ? TLinesRoom {at, at + left} : TLinesRoom {};
    }
    // Room of at least `size` bytes: the buffer, a chunk of the stream or a block of the
    // index had for it where the ready room is smaller; none (Start nullptr) for a line
    // longer than the buffer, or when the stream's chunk has not that much left or its
    // bound is near (Append takes such a line). Throws std::bad_alloc when memory
    // cannot be had; the lines stay as they were.
    TLinesRoom LinesRoom(std::size_t size);
    // Takes the lines written into the room from its start up to `next`, each ended by
    // a line feed, which the store does not keep (a last piece without one is taken as
    // a line too). Nothing may have been appended since the room was had. Asks for no
    // memory but for a group's 32-bit table; a line that cannot be indexed (see Append),
    // or finds no memory for that table, is left out. Returns how many were left out.
    int64_t TakeLines(const char* next);

    int64_t Count() const { return m_Index.Count(); }
    int64_t Bytes() const { return m_Text.Bytes(); }
    int64_t LineSize(int64_t i) const { return End(i) - Start(i); }
    // The bound of the stream where its bytes go now (TTextSpill::MaxBytes).
    int64_t MaxBytes() const { return m_Text.MaxBytes(); }
    bool SpillsToFile() const { return m_Text.SpillsToFile(); }
    // The error number of a failed write to the temporary file; 0 when none failed.
    int WriteError() const { return m_Text.WriteError(); }
    // The memory the index holds.
    int64_t IndexBytes() const { return m_Index.MemoryBytes(); }

    // Line i's bytes; empty for a number outside the store.
    QByteArray Line(int64_t i) const;
    // Appends at most `limit` bytes of line i to `out`.
    void AppendLine(int64_t i, QByteArray& out, int64_t limit = INT64_MAX) const;
    void AppendLine(int64_t i, std::string& out) const;
    // Bytes of the lines first to last, both included, not counting separators.
    int64_t RangeBytes(int64_t first, int64_t last) const { return End(last) - Start(first); }

    // The stream as a finder reads it, without copying a line out.
    // Where line i starts in the stream, for 0 <= i <= Count() (Count() gives Bytes()).
    int64_t LineStart(int64_t i) const { return i < Count() ? Start(i) : Bytes(); }
    // The line that holds the stream's byte `offset`, for 0 <= offset < Bytes(). Empty
    // lines hold no byte, so they are never the answer.
    int64_t LineAt(int64_t offset) const { return m_Index.LastStartingAtOrBefore(offset); }
    // The stream's bytes from `offset` on, up to `end` or the end of the piece that
    // holds `offset`, whichever comes first: the longest run that lies in one piece.
    std::string_view Piece(int64_t offset, int64_t end) const { return m_Text.Piece(offset, end); }

private:
    int64_t Start(int64_t i) const { return m_Index.Start(i); }
    int64_t End(int64_t i) const { return i + 1 < Count() ? Start(i + 1) : Bytes(); }
    template <typename TOut>
    void CopyLine(int64_t i, TOut& out, int64_t limit) const;

    bool TakeLine(const char* from, std::size_t length, const char* roomEnd);

    // Bytes behind the lines room's end that a look for line feeds or a line's copy
    // may read.
    static constexpr int64_t LinesRoomSlack = 64;

    TTextSpill m_Text;
    TLineIndex m_Index;
    std::unique_ptr<char[]> m_LinesRoom;
};

} // namespace kindra
