#include "workbench/panes/LineStore.h"

#include <algorithm>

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

void TLineStore::Clear()
{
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
