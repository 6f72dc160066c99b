/*
 * Recognises Escape by event type, key and target window, and claims it for the calling filter.
 */
#include "workbench/widgets/EscapeKey.h"

#include <QKeyEvent>
#include <QWidget>

namespace kindra {

bool TakeEscapeIn(const QWidget& window, QObject* watched, QEvent* event, bool& pressed)
{
    pressed = false;
    const bool escape = (event->type() == QEvent::KeyPress || event->type() == QEvent::ShortcutOverride)
        && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape;
    const auto* widget = qobject_cast<QWidget*>(watched);
    if (!escape || widget == nullptr || widget->window() != &window)
        return false;
    // An accepted ShortcutOverride makes Qt deliver the key as a plain press instead of firing a
    // shortcut.
    event->accept();
    pressed = event->type() == QEvent::KeyPress;
    return true;
}

} // namespace kindra
