#pragma once

#include <QList>
#include <QRect>
#include <QSize>

#include <map>
#include <optional>

class QWidget;

namespace kindra {

// `place` (a window's frame position and size) on the screens whose available areas are
// `screens`: on the screen it overlaps most, made no larger than that screen and moved
// inside it; none when it overlaps no screen at all (a place off every screen, or no
// screen).
std::optional<QRect> PlaceOnScreens(const QRect& place, const QList<QRect>& screens);

// The places of the secondary windows (Trace, Flowchart) that the learner chose, as the
// settings keep them. A window that opens where the main window put it, beside itself,
// has no place of the learner's until it is moved or resized; one put where the
// settings had it keeps that place (wherever it stands now).
class TWindowPlaces {
public:
    // `window` as it was built: the size Forget gives back.
    void LaidOut(QWidget& window);
    // The main window placed `window` beside itself.
    void Given(const QWidget& window);
    // Puts `window` where the settings had it, inside a screen of today's; false when
    // that place is on no screen, and the window stays where it is.
    bool Restore(QWidget& window, const QRect& place);
    // Where the learner has `window`, if it is a place of theirs.
    std::optional<QRect> Learners(const QWidget& window) const;
    // Every window takes its laid-out size again and is placed anew, beside the main
    // window, when it next opens.
    void Forget();

    static QRect PlaceOf(const QWidget& window);

private:
    std::map<QWidget*, QSize> m_LaidOut;
    std::map<const QWidget*, QRect> m_Given;
    std::map<const QWidget*, bool> m_Restored;
};

} // namespace kindra
