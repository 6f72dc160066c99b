#pragma once

#include <QIcon>
#include <QSize>
#include <QString>
#include <QStringList>

#include <vector>

namespace kindra {

// The property a tool button carries with the resource of its glyph, so that a colour
// scheme can draw the glyph again in its own tones (look/WindowScheme.h).
inline constexpr const char* GlyphPathProperty = "kindraGlyph";

// Pictures of one size, numbered from 0. Each is a vector drawing, rendered afresh at
// the screen's pixel density.
class TImageList {
public:
    TImageList(QSize size, const QStringList& resources);

    int Count() const { return static_cast<int>(m_Pictures.size()); }
    QSize Size() const { return m_Size; }
    // Picture i; the empty icon for a number outside the list.
    QIcon Picture(int i) const;
    // The resource picture i is drawn from; empty outside the list.
    QString Path(int i) const;

private:
    QSize m_Size;
    QStringList m_Paths;
    std::vector<QIcon> m_Pictures;
};

} // namespace kindra
