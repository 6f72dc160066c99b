#include "workbench/speech/Announcer.h"

#include <QAccessible>

namespace kindra {

TAnnouncer::TAnnouncer(QWidget& window)
    : QLabel(&window)
{
    setObjectName(QStringLiteral("Announcer"));
    setGeometry(0, 0, 0, 0);
    setFocusPolicy(Qt::NoFocus);
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void TAnnouncer::Announce(const QString& text)
{
    ++m_Count;
    // A new name sends NameChanged by itself; the same name again is sent by hand, so
    // that a second stop on the same line is said again.
    if (accessibleName() != text) {
        setAccessibleName(text);
        return;
    }
    QAccessibleEvent event(this, QAccessible::NameChanged);
    QAccessible::updateAccessibility(&event);
}

} // namespace kindra
