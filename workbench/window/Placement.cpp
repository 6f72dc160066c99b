#include "workbench/window/Placement.h"

#include <algorithm>
#include <optional>

namespace kindra {
namespace {

// The gap between the main window's frame and a secondary window.
constexpr int Gap = 8;

// The part of the screen on `side` of the main window.
QRect Region(TSide side, const QRect& main, const QRect& screen)
{
    switch (side) {
    case TSide::Left: return QRect(QPoint(screen.left(), screen.top()), QPoint(main.left() - Gap - 1, screen.bottom()));
    case TSide::Right: return QRect(QPoint(main.right() + Gap + 1, screen.top()), screen.bottomRight());
    case TSide::Below: return QRect(QPoint(screen.left(), main.bottom() + Gap + 1), screen.bottomRight());
    case TSide::Above: return QRect(screen.topLeft(), QPoint(screen.right(), main.top() - Gap - 1));
    }
    return {};
}

// `size` placed in `region` next to the main window, in line with it where possible;
// shrunk to the region. Empty when the region is.
QRect InRegion(TSide side, QSize size, const QRect& region, const QRect& main)
{
    if (region.width() <= 0 || region.height() <= 0)
        return {};
    const int width = std::min(size.width(), region.width());
    const int height = std::min(size.height(), region.height());
    int x = 0;
    int y = 0;
    switch (side) {
    case TSide::Left: x = region.right() + 1 - width; break;
    case TSide::Right: x = region.left(); break;
    case TSide::Below: y = region.top(); break;
    case TSide::Above: y = region.bottom() + 1 - height; break;
    }
    if (side == TSide::Left || side == TSide::Right)
        y = std::clamp(main.top(), region.top(), region.bottom() + 1 - height);
    else
        x = std::clamp(main.left(), region.left(), region.right() + 1 - width);
    return QRect(x, y, width, height);
}

// The same, moved along its side past `taken` when it would overlap it; empty when
// there is no room past it.
QRect ClearOf(TSide side, QRect place, const QRect& region, const QRect& taken)
{
    if (taken.isEmpty() || !place.intersects(taken))
        return place;
    const bool alongY = side == TSide::Left || side == TSide::Right;
    for (const bool after : {true, false}) {
        QRect moved = place;
        if (alongY)
            moved.moveTop(after ? taken.bottom() + Gap + 1 : taken.top() - Gap - place.height());
        else
            moved.moveLeft(after ? taken.right() + Gap + 1 : taken.left() - Gap - place.width());
        if (region.contains(moved) && !moved.intersects(taken))
            return moved;
    }
    return {};
}

int64_t Area(const QRect& rect) { return int64_t {rect.width()} * rect.height(); }

} // namespace

QRect PlaceBeside(QSize wanted, QSize smallest, const QRect& main, const QRect& screen, const QRect& taken,
    std::initializer_list<TSide> sides)
{
    std::optional<QRect> best;
    for (const TSide side : sides) {
        const QRect region = Region(side, main, screen);
        const QRect place = ClearOf(side, InRegion(side, wanted, region, main), region, taken);
        if (place.isEmpty())
            continue;
        if (place.size() == wanted)
            return place;
        if (place.width() >= smallest.width() && place.height() >= smallest.height()
            && (!best || Area(place) > Area(*best)))
            best = place;
    }
    if (best)
        return *best;
    // No room beside the main window: at the screen's edge on the first side.
    const QSize size = wanted.boundedTo(screen.size());
    const TSide first = sides.size() > 0 ? *sides.begin() : TSide::Right;
    QRect place(QPoint(), size);
    place.moveTop(std::clamp(main.top(), screen.top(), screen.bottom() + 1 - size.height()));
    place.moveLeft(first == TSide::Left ? screen.left() : screen.right() + 1 - size.width());
    if (first == TSide::Below || first == TSide::Above) {
        place.moveLeft(std::clamp(main.left(), screen.left(), screen.right() + 1 - size.width()));
        place.moveTop(first == TSide::Above ? screen.top() : screen.bottom() + 1 - size.height());
    }
    return place;
}

TPlacement PlaceSecondary(QSize wanted, QSize smallest, const QRect& main, const QRect& screen, const QRect& taken,
    std::initializer_list<TSide> sides)
{
    const auto clear = [&taken](const QRect& place, const QRect& of) {
        return !place.intersects(of) && (taken.isEmpty() || !place.intersects(taken));
    };
    // Whole beside the main window where it stands, else whole beside it moved, else
    // smaller beside it where it stands, else smaller beside it moved.
    const QRect beside = PlaceBeside(wanted, smallest, main, screen, taken, sides);
    std::optional<TPlacement> smaller;
    if (clear(beside, main)) {
        if (beside.size() == wanted)
            return {beside, main};
        smaller = TPlacement {beside, main};
    }
    std::optional<TPlacement> smallerMoved;
    for (const TSide side : sides) {
        if (side != TSide::Left && side != TSide::Right)
            continue;
        QRect moved = main;
        if (side == TSide::Right)
            moved.moveLeft(screen.left());
        else
            moved.moveRight(screen.right());
        if (!taken.isEmpty() && moved.intersects(taken))
            continue;
        const QRect place = PlaceBeside(wanted, smallest, moved, screen, taken, {side});
        if (!clear(place, moved))
            continue;
        if (place.size() == wanted)
            return {place, moved};
        if (!smallerMoved && place.width() >= smallest.width() && place.height() >= smallest.height())
            smallerMoved = TPlacement {place, moved};
    }
    if (smaller)
        return *smaller;
    if (smallerMoved)
        return *smallerMoved;
    // Over the other secondary window rather than over the main one.
    if (!taken.isEmpty()) {
        const QRect place = PlaceBeside(wanted, smallest, main, screen, QRect(), sides);
        if (!place.intersects(main))
            return {place, main};
    }
    return {beside, main};
}

} // namespace kindra
