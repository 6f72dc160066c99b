#pragma once

#include <QFont>

namespace kindra {

// "Courier New", the face of the panes and the printout, asked for by name; where it is
// missing the style hint steers the substitute to a fixed-pitch face (Liberation Mono
// has its metrics). Its size is the caller's.
inline QFont CourierNewFace()
{
    QFont font(QStringLiteral("Courier New"));
    font.setStyleHint(QFont::TypeWriter);
    font.setFixedPitch(true);
    return font;
}

} // namespace kindra
