#include "workbench/dialogs/FileDialog.h"

#include <QAbstractFileIconProvider>
#include <QAbstractItemView>
#include <QApplication>
#include <QCompleter>
#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QStyle>

namespace kindra {
namespace {

// Icons and type names from a file's name and kind (a stat), never from its contents.
// It holds nothing and is called from the dialog's file-gathering thread as well, so
// every call builds what it returns afresh.
class TNameOnlyIconProvider final : public QAbstractFileIconProvider {
public:
    QIcon icon(IconType type) const override
    {
        switch (type) {
        case Computer: return Standard(QStyle::SP_ComputerIcon);
        case Desktop: return Standard(QStyle::SP_DesktopIcon);
        case Trashcan: return Standard(QStyle::SP_TrashIcon);
        case Network: return Standard(QStyle::SP_DriveNetIcon);
        case Drive: return Standard(QStyle::SP_DriveHDIcon);
        case Folder: return Standard(QStyle::SP_DirIcon);
        case File: return Standard(QStyle::SP_FileIcon);
        }
        return Standard(QStyle::SP_FileIcon);
    }

    QIcon icon(const QFileInfo& info) const override
    {
        if (info.isRoot())
            return icon(Drive);
        return icon(info.isDir() ? Folder : File);
    }

    QString type(const QFileInfo& info) const override
    {
        if (info.isRoot())
            return QFileDialog::tr("Drive");
        if (info.isDir())
            return QFileDialog::tr("Folder");
        const QString suffix = info.suffix();
        return suffix.isEmpty() ? QFileDialog::tr("File") : QFileDialog::tr("%1 File").arg(suffix);
    }

private:
    static QIcon Standard(QStyle::StandardPixmap pixmap)
    {
        return QApplication::style() != nullptr ? QApplication::style()->standardIcon(pixmap) : QIcon();
    }
};

// One for every dialog of the process. It must outlive every dialog's file system
// model, whose thread may still ask it while a dialog is destroyed; it holds no icon,
// so it may live until the process ends.
QAbstractFileIconProvider& NameOnlyIcons()
{
    static TNameOnlyIconProvider provider;
    return provider;
}

} // namespace

TFileDialog::TFileDialog(const QString& title, QFileDialog::AcceptMode mode, const QString& filter, QWidget* parent,
    const QString& startFolder)
    : QFileDialog(parent, title)
    , m_StartFolder(startFolder.isEmpty() ? QDir::currentPath() : startFolder)
{
    // Before anything else: the options decide which dialog is built.
    setOptions(QFileDialog::DontUseNativeDialog | QFileDialog::DontConfirmOverwrite
        | QFileDialog::DontUseCustomDirectoryIcons);
    setIconProvider(&NameOnlyIcons());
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
    // The name box's list of completions is a window of its own: typed into and left
    // with Enter, it would stay over the main window after the dialog, holding the
    // keyboard, and come back with the next run of this dialog.
    if (auto* name = findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))) {
        if (QCompleter* completer = name->completer(); completer != nullptr && completer->popup() != nullptr)
            completer->popup()->hide();
    }
    QFileDialog::done(result);
    if (result != QDialog::Accepted)
        ShowAcceptedName();
}

void TFileDialog::Propose(const QString& path)
{
    const QFileInfo proposed(path);
    if (proposed.isDir()) {
        setDirectory(proposed.absoluteFilePath());
        if (auto* name = findChild<QLineEdit*>(QStringLiteral("fileNameEdit")))
            name->clear();
        return;
    }
    // A folder gone since keeps the dialog where it is: selectFile would put the whole
    // path into the name box.
    if (!proposed.absoluteDir().exists())
        return;
    setDirectory(proposed.absolutePath());
    selectFile(proposed.fileName());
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

TFileDialogOnDemand::TFileDialogOnDemand(
    QString title, QFileDialog::AcceptMode mode, QString filter, QString objectName, QWidget& parent)
    : m_Title(std::move(title))
    , m_Mode(mode)
    , m_Filter(std::move(filter))
    , m_ObjectName(std::move(objectName))
    , m_Parent(parent)
    , m_StartFolder(QDir::currentPath())
{
}

TFileDialog& TFileDialogOnDemand::Dialog()
{
    if (m_Dialog.isNull()) {
        m_Dialog = new TFileDialog(m_Title, m_Mode, m_Filter, &m_Parent, m_StartFolder);
        m_Dialog->setObjectName(m_ObjectName);
        if (m_Made)
            m_Made(*m_Dialog);
    }
    return *m_Dialog;
}

} // namespace kindra
