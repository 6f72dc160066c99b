#pragma once

#include <QMessageBox>
#include <QString>

class QWidget;

namespace kindra {

// A message that never holds up the window or its caller: shown with open(), not
// exec(), and deleted when the user closes it. Found by its object name in tests.
void ShowNotice(QWidget* parent, QMessageBox::Icon icon, const QString& text, const QString& objectName);

} // namespace kindra
