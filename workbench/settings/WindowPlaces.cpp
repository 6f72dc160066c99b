/*
 * Keeps places the learner chose apart from those the program gave, and fits saved ones to the
 * present screens. Given records a place that Learners compares with the current one, while
 * Restore's mark counts without comparison until Given or Forget drops it. Windows passed to
 * LaidOut must still exist at Forget, which resizes them through the stored pointers.
 */
#include "workbench/settings/WindowPlaces.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

#include <algorithm>

namespace kindra {

std::optional<QRect> PlaceOnScreens(const QRect& place, const QList<QRect>& screens)
{
    std::optional<QRect> best;
    qint64 bestArea = 0;
    for (const QRect& screen : screens) {
        const QRect common = place.intersected(screen);
        const qint64 area = common.isEmpty() ? 0 : qint64 {common.width()} * common.height();
        // Strictly more, so of equal overlaps the first screen listed wins, and no overlap leaves
        // best empty.
        if (area > bestArea) {
            bestArea = area;
            best = screen;
        }
    }
    if (!best)
        return std::nullopt;
    QRect inside(place.topLeft(), place.size().boundedTo(best->size()));
    // right() is the last column inside, hence the + 1: on columns 0 to 1919, a window 800 wide at
    // 1500 moves to 1120. Bounding the size first keeps clamp's upper limit from falling below its
    // lower one.
    inside.moveLeft(std::clamp(inside.left(), best->left(), best->right() + 1 - inside.width()));
    inside.moveTop(std::clamp(inside.top(), best->top(), best->bottom() + 1 - inside.height()));
    return inside;
}

QRect TWindowPlaces::PlaceOf(const QWidget& window) { return QRect(window.pos(), window.size()); }

void TWindowPlaces::LaidOut(QWidget& window) { m_LaidOut[&window] = window.size(); }

void TWindowPlaces::Given(const QWidget& window)
{
    m_Given[&window] = PlaceOf(window);
    m_Restored.erase(&window);
}

bool TWindowPlaces::Restore(QWidget& window, const QRect& place)
{
    QList<QRect> screens;
    for (const QScreen* screen : QGuiApplication::screens())
        screens << screen->availableGeometry();
    const std::optional<QRect> inside = PlaceOnScreens(place, screens);
    if (!inside)
        return false;
    window.resize(inside->size());
    window.move(inside->topLeft());
    m_Given.erase(&window);
    m_Restored[&window] = true;
    return true;
}

void TWindowPlaces::Forget()
{
    m_Given.clear();
    m_Restored.clear();
    for (const auto& [window, size] : m_LaidOut)
        window->resize(size);
}

std::optional<QRect> TWindowPlaces::Learners(const QWidget& window) const
{
    if (m_Restored.count(&window) != 0)
        return PlaceOf(window);
    const auto given = m_Given.find(&window);
    if (given != m_Given.end() && given->second != PlaceOf(window))
        return PlaceOf(window);
    return std::nullopt;
}

} // namespace kindra
