#pragma once

#include <QColor>
#include <QFont>
#include <QPalette>

class QWidget;

namespace kindra {

inline const QColor Navy {0, 0, 128};
inline const QColor Yellow {255, 255, 0};
inline const QColor Red {255, 0, 0};

// The window's two faces. Both are asked for by name; where the face is missing the
// style hint steers the substitute, so "Courier New" falls back to a fixed-pitch face
// (Liberation Mono has its metrics) and "MS Sans Serif" to a plain sans serif.
// Sizes are character heights in pixels.
QFont CourierNew(int pixels);
QFont MsSansSerif(int pixels);

// Gives a pane a colour in every state (active, inactive, disabled), so that locking
// a pane or moving the focus away does not change how it looks.
void SetPaneColour(QWidget& pane, QPalette::ColorRole role, const QColor& colour);

} // namespace kindra
