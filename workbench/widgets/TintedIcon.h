#pragma once

#include <QByteArray>
#include <QColor>
#include <QIcon>
#include <QString>

namespace kindra {

// A glyph's drawing in two tones: every stroke in `ink`, every fill in `ink` where it
// is darker than middle grey and in `paper` where it is lighter (so a light page with
// a dark outline stays a page with an outline, whichever tone is the lighter one), and
// "none" as it is. The rest of the drawing is left as it was.
QByteArray TintedSvg(const QByteArray& svg, const QColor& ink, const QColor& paper);

// The icon of the SVG resource or file `path`: its own colours while `ink` is invalid,
// the two tones of TintedSvg otherwise. Rendered afresh at every size asked for.
QIcon TintedIcon(const QString& path, const QColor& ink, const QColor& paper);

} // namespace kindra
