#pragma once

#include <QLabel>
#include <QString>

namespace kindra {

// Tells a screen reader what just happened without moving the keyboard: a label of no
// size in the window, never painted and never in the Tab order, whose accessible name
// is the latest announcement. Each announcement, the same text again too, sends the
// label's NameChanged, which Qt's AT-SPI bridge passes on as the label's
// object:property-change:accessible-name event.
class TAnnouncer : public QLabel {
    Q_OBJECT
public:
    explicit TAnnouncer(QWidget& window);

    void Announce(const QString& text);
    // The latest announcement; empty before the first.
    QString LastAnnouncement() const { return accessibleName(); }
    // How many announcements were made.
    int Count() const { return m_Count; }

private:
    int m_Count = 0;
};

} // namespace kindra
