#include "workbench/dialogs/DialogRunner.h"

#include <QApplication>
#include <QDialog>
#include <QPointer>
#include <QWidget>

namespace kindra {

int RunModal(QDialog& dialog)
{
    // Where the keyboard was, given back when the dialog ends: without it, a desktop
    // that does not hand the focus back by itself (or a dialog whose own child windows,
    // such as a name box's list, held it last) leaves no control with the keyboard, and
    // the next key does nothing.
    const QPointer<QWidget> focus = QApplication::focusWidget();
    const QPointer<QWidget> window = focus != nullptr ? focus->window() : dialog.parentWidget();
    const int result = dialog.exec();
    if (window != nullptr && window->isVisible()) {
        window->activateWindow();
        if (focus != nullptr && focus->isVisible() && focus->isEnabled())
            focus->setFocus(Qt::OtherFocusReason);
    }
    return result;
}

} // namespace kindra
