#include "workbench/files/ProgramFile.h"

#include "workbench/dialogs/ErrorBox.h"
#include "workbench/dialogs/FileDialog.h"
#include "workbench/files/SaveChoice.h"
#include "workbench/panes/PaneText.h"
#include "workbench/recovery/RecoveryKeeper.h"

#include "files/FileError.h"
#include "files/FixedTexts.h"
#include "files/SaveName.h"
#include "files/TextFile.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QEvent>
#include <QFileInfo>
#include <QFileSystemWatcher>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextDocument>
#include <QTimer>

#include <new>

namespace kindra {
namespace {

// Holds a flag for as long as it lives.
class TBusy {
public:
    explicit TBusy(bool& flag)
        : m_Flag(flag)
        , m_Was(flag)
    {
        m_Flag = true;
    }
    ~TBusy() { m_Flag = m_Was; }
    TBusy(const TBusy&) = delete;
    TBusy& operator=(const TBusy&) = delete;

private:
    bool& m_Flag;
    bool m_Was;
};

} // namespace

TProgramFile::TProgramFile(QWidget& window, QPlainTextEdit& pane, const TDialogRunner& runDialog,
    TFileDialogOnDemand& openDialog, TFileDialogOnDemand& saveDialog)
    : m_Window(window)
    , m_Pane(pane)
    , m_RunDialog(runDialog)
    , m_OpenDialog(openDialog)
    , m_SaveDialog(saveDialog)
    , m_Recovery(std::make_unique<TRecoveryKeeper>(window, pane, runDialog, m_Latin1, m_ByteOrderMark))
{
    window.installEventFilter(this);
}

TProgramFile::~TProgramFile() = default;

void TProgramFile::ShowError(const std::string& message) { ShowErrorBox(m_Window, m_RunDialog, message); }

void TProgramFile::Open()
{
    const TBusy busy(m_Busy);
    TFileDialog& dialog = m_OpenDialog.Dialog();
    if (m_RunDialog(dialog) != QDialog::Accepted || dialog.AcceptedName().isEmpty())
        return;
    Load(dialog.AcceptedName());
}

void TProgramFile::Load(const QString& path)
{
    const TBusy busy(m_Busy);
    // Taken before the file is read: a change while it is read shows as a change after.
    const TFileStamp stamp = StampOf(LocalFileName(path));
    if (!ReadIntoPane(path))
        return;
    m_Recovery->ProgramNamed(path);
    Remember(path, stamp);
    if (m_Named)
        m_Named(path);
}

bool TProgramFile::ReadIntoPane(const QString& path)
{
    try {
        // The file is read whole before the pane changes: a name that names no file, a
        // read that fails halfway, or a file larger than the memory left leaves the
        // program in the pane as it was.
        TTextReadResult file = ReadTextFile(LocalFileName(path));
        if (!file.Ok) {
            ShowError(FileErrorMessage(file.ErrorNumber));
            return false;
        }
        const TFileText text = DecodeFileLines(file.Lines);
        file.Lines = {};
        // The pane must not run out of memory while it takes the text in.
        if (!HasRoomFor(PaneCostOf(text.Lines)))
            throw std::bad_alloc();
        SetInputPaneLines(m_Pane, text.Lines);
        // The program is as it stands in the file: closing asks nothing until it changes.
        m_Pane.document()->setModified(false);
        m_Latin1 = text.Encoding == TTextEncoding::Latin1;
        m_ByteOrderMark = file.HadByteOrderMark;
        return true;
    } catch (const std::bad_alloc&) {
        ShowError("Not enough memory to open the file");
        return false;
    }
}

void TProgramFile::Remember(const QString& path, const TFileStamp& stamp)
{
    m_Path = QFileInfo(path).absoluteFilePath();
    m_Folder = QFileInfo(m_Path).absolutePath();
    m_Stamp = stamp;
    m_Kept = {};
    Watch();
}

void TProgramFile::Emptied()
{
    m_ByteOrderMark = false;
    m_Path.clear();
    m_Stamp = {};
    m_Kept = {};
    Watch();
}

void TProgramFile::Watch()
{
    if (m_Watcher == nullptr) {
        if (m_Path.isEmpty())
            return;
        m_Watcher = new QFileSystemWatcher(this);
        connect(m_Watcher, &QFileSystemWatcher::fileChanged, this, [this](const QString& path) {
            // A file put in the name's place is no longer watched: the name is watched
            // again. Another program writes in steps; it is looked at once it is done.
            if (path == m_Path && !m_Watcher->files().contains(path) && QFileInfo::exists(path))
                m_Watcher->addPath(path);
            QTimer::singleShot(300, this, [this] {
                if (m_Window.isActiveWindow())
                    CheckDisk();
            });
        });
    }
    if (!m_Watcher->files().isEmpty())
        m_Watcher->removePaths(m_Watcher->files());
    if (!m_Path.isEmpty())
        m_Watcher->addPath(m_Path);
}

bool TProgramFile::eventFilter(QObject* watched, QEvent* event)
{
    // After the activation, once the window is drawn and whatever activated it is done.
    if (watched == &m_Window && event->type() == QEvent::WindowActivate)
        QTimer::singleShot(0, this, [this] { CheckDisk(); });
    return false;
}

void TProgramFile::CheckDisk()
{
    if (m_Busy || m_Path.isEmpty() || m_Pane.isReadOnly() || QApplication::activeModalWidget() != nullptr)
        return;
    const TFileStamp now = StampOf(LocalFileName(m_Path));
    // A file gone has nothing to reload; Save writes it anew.
    if (!now.Exists || now == m_Stamp || now == m_Kept)
        return;
    const TBusy busy(m_Busy);
    QMessageBox question(QMessageBox::Question, QStringLiteral("Kindra"),
        tr("%1 has been changed on disk by another program.\nReload it? The program in the input pane "
                   "is replaced, and Undo brings it back.")
            .arg(QDir::toNativeSeparators(m_Path)),
        QMessageBox::Yes | QMessageBox::No, &m_Window);
    question.setObjectName(QStringLiteral("DiskChangeQuestion"));
    question.button(QMessageBox::Yes)->setText(tr("&Reload"));
    question.button(QMessageBox::No)->setText(tr("&Keep my text"));
    question.setDefaultButton(QMessageBox::No);
    question.setEscapeButton(QMessageBox::No);
    if (m_RunDialog(question) == QMessageBox::Yes && ReadIntoPane(m_Path)) {
        m_Stamp = now;
        m_Kept = {};
        return;
    }
    // The pane's text is no longer the file's: closing asks before it is lost, and Save
    // before it replaces the other program's.
    m_Kept = now;
    m_Pane.document()->setModified(true);
}

bool TProgramFile::MayReplace(const std::string& name)
{
    if (m_Path.isEmpty())
        return true;
    const TFileStamp now = StampOf(LocalFileName(m_Path));
    const TFileStamp target = StampOf(name);
    const bool sameFile = QFileInfo(ShownFileName(name)).absoluteFilePath() == m_Path
        || (now.Exists && target.Exists && now.Device == target.Device && now.Inode == target.Inode);
    if (!sameFile || !now.Exists || now == m_Stamp)
        return true;
    QMessageBox question(QMessageBox::Warning, QStringLiteral("Kindra"),
        tr("%1 has been changed on disk by another program since it was opened or saved here.\nReplace it "
                   "with the program in the input pane?")
            .arg(QDir::toNativeSeparators(m_Path)),
        QMessageBox::Yes | QMessageBox::No, &m_Window);
    question.setObjectName(QStringLiteral("ChangedOnDiskQuestion"));
    question.setDefaultButton(QMessageBox::No);
    return m_RunDialog(question) == QMessageBox::Yes;
}

bool TProgramFile::Save()
{
    const TBusy busy(m_Busy);
    if (!m_Path.isEmpty() || !m_Folder.isEmpty())
        m_SaveDialog.Dialog().Propose(m_Path.isEmpty() ? m_Folder : m_Path);
    std::string name;
    if (!ChooseSaveName(m_Window, m_RunDialog, m_SaveDialog.Dialog(), ProgramFileExtension, name) || !MayReplace(name))
        return false;
    try {
        const TEncodedLines program = EncodeFileLines(InputPaneExtent(m_Pane), Encoding());
        // A byte order mark the program was opened with goes back where it was, so that
        // opening and saving gives back the file's bytes.
        const std::string_view head = m_ByteOrderMark ? ByteOrderMark : std::string_view();
        if (const int error = SaveTextFile(name, program.Lines, head)) {
            ShowError(FileErrorMessage(error));
            return false;
        }
    } catch (const std::bad_alloc&) {
        ShowError("Not enough memory to save the program");
        return false;
    }
    m_Pane.document()->setModified(false);
    m_Recovery->ProgramNamed(ShownFileName(name));
    Remember(ShownFileName(name), StampOf(name));
    if (m_Named)
        m_Named(ShownFileName(name));
    return true;
}

bool TProgramFile::MayBeClosed()
{
    const TBusy busy(m_Busy);
    // Only a program that was changed since it was opened, saved or cleared is asked
    // about; an empty pane has nothing to lose.
    const QTextDocument& program = *m_Pane.document();
    if (program.isEmpty() || !program.isModified())
        return true;
    QMessageBox question(QMessageBox::Question, QStringLiteral("Kindra"),
        QCoreApplication::translate("kindra::TProgramFile", "Save the program?"),
        QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel, &m_Window);
    question.setObjectName(QStringLiteral("SaveQuestion"));
    question.setDefaultButton(QMessageBox::Save);
    question.setEscapeButton(QMessageBox::Cancel);
    switch (m_RunDialog(question)) {
    case QMessageBox::Save:
        // A save that is cancelled or fails keeps the window open, with the program.
        return Save();
    case QMessageBox::Discard:
        return true;
    default:
        return false;
    }
}

} // namespace kindra
