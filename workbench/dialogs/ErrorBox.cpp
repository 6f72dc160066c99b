#include "workbench/dialogs/ErrorBox.h"

#include "workbench/text/QtText.h"

#include "files/FileError.h"

#include <QMessageBox>

namespace kindra {

void ShowErrorBox(QWidget& parent, const TDialogRunner& runDialog, const std::string& message)
{
    QMessageBox box(QMessageBox::Critical, QStringLiteral("Kindra"), FromUtf8(WithFullStop(message)),
        QMessageBox::Ok, &parent);
    box.setObjectName(QStringLiteral("ErrorBox"));
    runDialog(box);
}

} // namespace kindra
