/*
 * Builds the box on the heap because open() returns at once, so it must outlive the call.
 */
#include "workbench/dialogs/Notice.h"

namespace kindra {

void ShowNotice(QWidget* parent, QMessageBox::Icon icon, const QString& text, const QString& objectName)
{
    auto* box = new QMessageBox(icon, QStringLiteral("Kindra"), text, QMessageBox::Ok, parent);
    box->setObjectName(objectName);
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->open();
}

} // namespace kindra
