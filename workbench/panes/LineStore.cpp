#include "workbench/panes/LineStore.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <new>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace kindra {

bool TLineStore::Append(QByteArrayView line)
{
    if (!m_Index.Append(m_Text.Bytes()))
        return false;
    // A line is in the store whole or not at all: an append of its text that fails, or
    // throws for want of memory, takes its start back out of the index.
    bool appended = false;
    try {
        appended = m_Text.Append(std::string_view(line.data(), static_cast<std::size_t>(line.size())));
    } catch (...) {
        m_Index.RemoveLast();
        throw;
    }
    if (!appended)
        m_Index.RemoveLast();
    return appended;
}

TLineStore::TLinesRoom TLineStore::LinesRoom(std::size_t size)
{
    const auto wanted = static_cast<int64_t>(size);
    if (wanted > LinesRoomBytes)
        return {};
    if (m_LinesRoom == nullptr)
        m_LinesRoom.reset(new char[static_cast<std::size_t>(LinesRoomBytes + LinesRoomSlack)]());
    if (m_Text.RoomLeft() < wanted && m_Text.Room(size) == nullptr)
        return {};
    if (m_Index.ReadyLines() < wanted)
        m_Index.Reserve();
    const TLinesRoom room = ReadyLinesRoom();
    return room.End - room.Start >= wanted ? room : TLinesRoom {};
}

// One line of the lines room, `length` bytes at `from`, appended behind the stream's
// end, where the ready room has room for it; false when the index refuses it.
inline bool TLineStore::TakeLine(const char* from, std::size_t length, const char* roomEnd)
{
    bool indexed = false;
    try {
        indexed = m_Index.Append(m_Text.Bytes());
    } catch (const std::bad_alloc&) {
        indexed = false;
    }
    if (!indexed)
        return false;
    char* const to = m_Text.RoomAt();
    // A short line is copied as 32 bytes, when the chunk has them: the lines room has
    // LinesRoomSlack bytes behind its end, and what lands past the line's end in the
    // chunk is overwritten by the next line or lies past the stream's end.
    if (length <= 32 && roomEnd - to >= 32) {
        std::memcpy(to, from, 16);
        std::memcpy(to + 16, from + 16, 16);
    } else {
        std::memcpy(to, from, length);
    }
    m_Text.Commit(length);
    return true;
}

int64_t TLineStore::TakeLines(const char* next)
{
    const char* const first = m_LinesRoom.get();
    if (first == nullptr || m_Text.RoomAt() == nullptr || next <= first)
        return 0;
    const char* const roomEnd = m_Text.RoomAt() + m_Text.RoomLeft();
    int64_t refused = 0;
    const char* line = first;
#if defined(__SSE2__)
    // The line feeds found sixteen bytes at a time; the room's slack lets the last
    // look read past `next`, and the feeds found there are masked off.
    const __m128i feed = _mm_set1_epi8('\n');
    for (const char* at = first; at < next; at += 16) {
        auto feeds = static_cast<unsigned>(
            _mm_movemask_epi8(_mm_cmpeq_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(at)), feed)));
        if (next - at < 16)
            feeds &= (1u << (next - at)) - 1;
        while (feeds != 0) {
            const char* const end = at + __builtin_ctz(feeds);
            feeds &= feeds - 1;
            if (!TakeLine(line, static_cast<std::size_t>(end - line), roomEnd))
                ++refused;
            line = end + 1;
        }
    }
#else
    while (line < next) {
        const void* const found = std::memchr(line, '\n', static_cast<std::size_t>(next - line));
        if (found == nullptr)
            break;
        const char* const end = static_cast<const char*>(found);
        if (!TakeLine(line, static_cast<std::size_t>(end - line), roomEnd))
            ++refused;
        line = end + 1;
    }
#endif
    // A last piece without its line feed is a line too: nothing written is lost.
    if (line < next && !TakeLine(line, static_cast<std::size_t>(next - line), roomEnd))
        ++refused;
    return refused;
}

void TLineStore::Clear()
{
    m_LinesRoom.reset();
    m_Text.Clear();
    m_Index.Clear();
}

QByteArray TLineStore::Line(int64_t i) const
{
    QByteArray text;
    AppendLine(i, text);
    return text;
}

template <typename TOut>
void TLineStore::CopyLine(int64_t i, TOut& out, int64_t limit) const
{
    if (i < 0 || i >= Count())
        return;
    int64_t at = Start(i);
    const int64_t end = at + std::clamp<int64_t>(limit, 0, End(i) - at);
    out.reserve(out.size() + static_cast<decltype(out.size())>(end - at));
    while (at < end) {
        const std::string_view piece = m_Text.Piece(at, end);
        out.append(piece.data(), static_cast<decltype(out.size())>(piece.size()));
        at += static_cast<int64_t>(piece.size());
    }
}

void TLineStore::AppendLine(int64_t i, QByteArray& out, int64_t limit) const { CopyLine(i, out, limit); }

void TLineStore::AppendLine(int64_t i, std::string& out) const { CopyLine(i, out, INT64_MAX); }

} // namespace kindra
