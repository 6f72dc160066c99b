#pragma once

#include <QRect>
#include <QSize>

#include <initializer_list>

namespace kindra {

// The sides of the main window a secondary window (Trace, Flowchart) may open on.
enum class TSide { Left, Right, Below, Above };

// Where a secondary window of `wanted` size opens the first time, beside the main
// window's frame `main`, inside `screen` and clear of `taken` (another secondary
// window already shown; an empty rectangle for none):
//  - on the first side of `sides` where it fits whole;
//  - else on the side with the most room, made smaller to fit there, when that leaves it
//    at least `smallest`;
//  - else (a screen too small for anything beside the main window) at the screen's edge
//    on the first side, inside the screen, over part of the main window.
// Beside means next to the main window's frame with a small gap, its top (or left)
// edge in line with the main window's where the screen allows.
QRect PlaceBeside(QSize wanted, QSize smallest, const QRect& main, const QRect& screen, const QRect& taken,
    std::initializer_list<TSide> sides);

// PlaceBeside, and where it finds no room beside the main window: the main window
// moved along the screen to its far edge (for the sides left and right), when that makes
// room on that side; else the place beside it over the other secondary window rather
// than over the main window; else PlaceBeside's place at the screen's edge.
struct TPlacement {
    QRect Window;
    QRect Main; // where the main window's frame goes: `main` unless it has to move
};
TPlacement PlaceSecondary(QSize wanted, QSize smallest, const QRect& main, const QRect& screen, const QRect& taken,
    std::initializer_list<TSide> sides);

} // namespace kindra
