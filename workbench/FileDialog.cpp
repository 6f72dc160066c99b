#include "workbench/FileDialog.h"

#include <QDir>
#include <QFileInfo>
#include <QLineEdit>

namespace kindra {

TFileDialog::TFileDialog(
    const QString& title, QFileDialog::AcceptMode mode, const QString& filter, QWidget* parent)
    : QFileDialog(parent, title)
    , m_StartFolder(QDir::currentPath())
{
    setAcceptMode(mode);
    setFileMode(QFileDialog::AnyFile);
    setNameFilter(filter);
    setDefaultSuffix(QString());
    setSizeGripEnabled(true);
    setDirectory(m_StartFolder);
}

void TFileDialog::done(int result)
{
    if (result == QDialog::Accepted) {
        const QStringList chosen = selectedFiles();
        if (!chosen.isEmpty())
            m_AcceptedName = QFileInfo(chosen.first()).absoluteFilePath();
    }
    QFileDialog::done(result);
    if (result != QDialog::Accepted)
        ShowAcceptedName();
}

void TFileDialog::ShowAcceptedName()
{
    if (!m_AcceptedName.isEmpty()) {
        selectFile(m_AcceptedName);
        return;
    }
    // selectFile ignores an empty name, so the name typed before Cancel is taken out of
    // the dialog's own name box (Qt has named it "fileNameEdit" since Qt 4).
    setDirectory(m_StartFolder);
    if (auto* name = findChild<QLineEdit*>(QStringLiteral("fileNameEdit")))
        name->clear();
}

} // namespace kindra
