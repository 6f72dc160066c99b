#include "workbench/window/MainForm.h"

#include "workbench/dialogs/FileDialog.h"
#include "workbench/panes/OutputView.h"
#include "workbench/panes/PaneText.h"
#include "workbench/recovery/RecoveryKeeper.h"

#include "files/FileError.h"
#include "interpreter/ProgramText.h"
#include "files/FixedTexts.h"
#include "files/HelpText.h"
#include "files/SaveName.h"
#include "files/TextFile.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QTextDocument>
#include <QToolBar>

#include <filesystem>
#include <new>

namespace kindra {
namespace {

TTextEncoding InputEncoding(bool latin1) { return latin1 ? TTextEncoding::Latin1 : TTextEncoding::Utf8; }

// Whether saving under `name` replaces something the user should be asked about: an
// existing file, or the file an existing link names. A folder is not replaced (the save
// reports it), and a link that names nothing yet replaces nothing.
bool SaveWouldReplace(const std::string& name)
{
    std::error_code error;
    const std::filesystem::file_status status = std::filesystem::status(name, error);
    return std::filesystem::exists(status) && !std::filesystem::is_directory(status);
}

// The memory a pane needs for the text is there, or std::bad_alloc, which the
// command's edge reports: a pane must not run out of it while it takes the text in.
void EnsureRoomFor(std::size_t bytes)
{
    if (!HasRoomFor(bytes))
        throw std::bad_alloc();
}

} // namespace

void TMainForm::BuildFileDialogs()
{
    // The filters are the system's own texts, never translated. Open also shows every
    // file, for a program saved under another name; the log's dialog lists the ".li"
    // files its command really writes beside the ".kdl" of its name.
    const QString programs = QStringLiteral("Kindra File (*.kdf)");
    OpenDialogIn = new TFileDialog(
        tr("Open"), QFileDialog::AcceptOpen, programs + QStringLiteral(";;All files (*)"), this);
    OpenDialogIn->setObjectName(QStringLiteral("OpenDialogIn"));
    SaveDialogIn = new TFileDialog(tr("Save As"), QFileDialog::AcceptSave, programs, this);
    SaveDialogIn->setObjectName(QStringLiteral("SaveDialogIn"));
    SaveDialogOut = new TFileDialog(
        tr("Save As"), QFileDialog::AcceptSave, QStringLiteral("Kindra Log (*.kdl *.li)"), this);
    SaveDialogOut->setObjectName(QStringLiteral("SaveDialogOut"));
}

void TMainForm::OpenInClick()
{
    if (RunDialog(*OpenDialogIn) != QDialog::Accepted || OpenDialogIn->AcceptedName().isEmpty())
        return;
    OpenProgramFile(OpenDialogIn->AcceptedName());
}

void TMainForm::OpenProgramFile(const QString& path)
{
    // Open's work, so Open's lock: nothing loads into the pane of an open step walk.
    if (!ToolBar1->isEnabled())
        return;
    try {
        // The file is read whole before the pane changes: a name that names no file, a
        // read that fails halfway, or a file larger than the memory left leaves the
        // program in the pane as it was.
        TTextReadResult file = ReadTextFile(LocalFileName(path));
        if (!file.Ok) {
            ShowErrorBox(FileErrorMessage(file.ErrorNumber));
            return;
        }
        const TFileText text = DecodeFileLines(file.Lines);
        file.Lines = {};
        EnsureRoomFor(PaneCostOf(text.Lines));
        SetInputPaneLines(*InMemo, text.Lines);
        // The program is as it stands in the file: closing asks nothing until it changes.
        InMemo->document()->setModified(false);
        m_InputIsLatin1 = text.Encoding == TTextEncoding::Latin1;
        m_InputHasByteOrderMark = file.HadByteOrderMark;
        m_Recovery->ProgramNamed(path);
    } catch (const std::bad_alloc&) {
        ShowErrorBox("Not enough memory to open the file");
    }
}

bool TMainForm::ChooseSaveName(TFileDialog& dialog, std::string_view extension, std::string& name)
{
    // The dialog itself asks nothing: the name it accepts may still get the extension,
    // and the question is about the file that is really written. No sends the person
    // back to the dialog, as the dialog's own question did.
    while (true) {
        if (RunDialog(dialog) != QDialog::Accepted || dialog.AcceptedName().isEmpty())
            return false;
        name = SaveFileName(LocalFileName(dialog.AcceptedName()), extension);
        if (!SaveWouldReplace(name))
            return true;
        QMessageBox question(QMessageBox::Warning, QStringLiteral("Kindra"),
            tr("%1 already exists.\nDo you want to replace it?").arg(QFileInfo(ShownFileName(name)).fileName()),
            QMessageBox::Yes | QMessageBox::No, this);
        question.setObjectName(QStringLiteral("ReplaceQuestion"));
        question.setDefaultButton(QMessageBox::No);
        if (RunDialog(question) == QMessageBox::Yes)
            return true;
    }
}

bool TMainForm::SaveProgram()
{
    std::string name;
    if (!ChooseSaveName(*SaveDialogIn, ProgramFileExtension, name))
        return false;
    try {
        const TEncodedLines program
            = EncodeFileLines(InputPaneExtent(*InMemo), InputEncoding(m_InputIsLatin1));
        // A byte order mark the program was opened with goes back where it was, so that
        // opening and saving gives back the file's bytes.
        const std::string_view head = m_InputHasByteOrderMark ? ByteOrderMark : std::string_view();
        if (const int error = SaveTextFile(name, program.Lines, head)) {
            ShowErrorBox(FileErrorMessage(error));
            return false;
        }
    } catch (const std::bad_alloc&) {
        ShowErrorBox("Not enough memory to save the program");
        return false;
    }
    InMemo->document()->setModified(false);
    m_Recovery->ProgramNamed(ShownFileName(name));
    return true;
}

void TMainForm::SaveInClick() { SaveProgram(); }

void TMainForm::SaveOutClick()
{
    std::string name;
    if (!ChooseSaveName(*SaveDialogOut, LogFileExtension, name))
        return;
    try {
        // Line by line from the pane, which may hold hundreds of megabytes: no copy of it
        // is made.
        int64_t n = 0;
        const int error = SaveTextFileFrom(name, [&](std::string& line) {
            if (n >= OutMemo->LineCount())
                return false;
            line = ToUtf8(OutMemo->Line(n++));
            // The extent ends at the pane's first empty line.
            return !EndsScan(line);
        });
        if (error != 0)
            ShowErrorBox(FileErrorMessage(error));
    } catch (const std::bad_alloc&) {
        ShowErrorBox("Not enough memory to save the log");
    }
}

bool TMainForm::ProgramMayBeClosed()
{
    // Only a program that was changed since it was opened, saved or cleared is asked
    // about; an empty pane has nothing to lose.
    const QTextDocument& program = *InMemo->document();
    if (program.isEmpty() || !program.isModified())
        return true;
    QMessageBox question(QMessageBox::Question, QStringLiteral("Kindra"), QStringLiteral("Save the program?"),
        QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel, this);
    question.setObjectName(QStringLiteral("SaveQuestion"));
    question.setDefaultButton(QMessageBox::Save);
    question.setEscapeButton(QMessageBox::Cancel);
    switch (RunDialog(question)) {
    case QMessageBox::Save:
        // A save that is cancelled or fails keeps the window open, with the program.
        return SaveProgram();
    case QMessageBox::Discard:
        return true;
    default:
        return false;
    }
}

void TMainForm::CommandsClick() { AppendHelpText(CommandsHelpFile); }

void TMainForm::ErrorsClick() { AppendHelpText(ErrorsHelpFile); }

std::vector<std::filesystem::path> TMainForm::HelpFolders() const
{
    // The working directory is searched by the bare name (an empty folder path), as the
    // user's own help texts stand beside their programs; then the program's copy. The
    // help commands and the explanations of the codes look here alike.
    const QString programFolder
        = ProgramFolder.isEmpty() ? QCoreApplication::applicationDirPath() : ProgramFolder;
    return HelpTextFolders(std::filesystem::path(), LocalFolder(programFolder));
}

void TMainForm::AppendHelpText(std::string_view name)
{
    const std::vector<std::filesystem::path> folders = HelpFolders();
    try {
        const TTextReadResult text = ReadHelpText(name, folders);
        if (!text.Ok) {
            ShowErrorBox(FileErrorMessage(text.ErrorNumber));
            return;
        }
        // The pane keeps each line's bytes and where it starts; appending must not run
        // out of memory halfway through the text.
        std::size_t bytes = 0;
        for (const std::string& line : text.Lines)
            bytes += line.size() * 2 + 16;
        EnsureRoomFor(bytes);
        AppendFileLines(*OutMemo, text.Lines);
    } catch (const std::bad_alloc&) {
        ShowErrorBox("Not enough memory to read the help text");
    }
    OutMemo->Sync();
}

void TMainForm::AboutClick()
{
    for (const std::string_view line : AboutLines())
        AppendUtf8Line(*OutMemo, line);
    OutMemo->Sync();
}

} // namespace kindra
