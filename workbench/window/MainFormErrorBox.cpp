#include "workbench/window/MainForm.h"

#include "workbench/panes/PaneText.h"

#include "files/FileError.h"

#include <QMessageBox>

namespace kindra {

// Every file and printer command reports its first failure here and ends; nothing done
// before the failure is undone (the commands are built so that nothing of the user's
// text is lost by then).
void TMainForm::ShowErrorBox(const std::string& message)
{
    QMessageBox box(QMessageBox::Critical, QStringLiteral("Kindra"), FromUtf8(WithFullStop(message)),
        QMessageBox::Ok, this);
    box.setObjectName(QStringLiteral("ErrorBox"));
    RunDialog(box);
}

} // namespace kindra
