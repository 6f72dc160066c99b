#include "workbench/MainForm.h"

#include "workbench/FileDialog.h"
#include "workbench/OutputView.h"
#include "workbench/PaneText.h"

#include "files/FileError.h"
#include "files/FixedTexts.h"
#include "files/HelpText.h"
#include "files/SaveName.h"
#include "files/TextFile.h"

#include <QCoreApplication>
#include <QPlainTextEdit>
#include <QToolBar>

namespace kindra {
namespace {

TTextEncoding InputEncoding(bool latin1) { return latin1 ? TTextEncoding::Latin1 : TTextEncoding::Utf8; }

// Saves `lines` under the name the dialog accepted, with `extension` added by the rule
// of SaveFileName. Returns 0 or the system's error number.
int SaveUnderChosenName(
    const TFileDialog& dialog, std::string_view extension, std::span<const std::string> lines)
{
    return SaveTextFile(SaveFileName(LocalFileName(dialog.AcceptedName()), extension), lines);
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
    // The file is read whole before the pane changes: a name that names no file, or a
    // read that fails halfway, leaves the program in the pane as it was.
    const TTextReadResult file = ReadTextFile(LocalFileName(path));
    if (!file.Ok) {
        ShowErrorBox(FileErrorMessage(file.ErrorNumber));
        return;
    }
    const TFileText text = DecodeFileLines(file.Lines);
    SetInputPaneLines(*InMemo, text.Lines);
    m_InputIsLatin1 = text.Encoding == TTextEncoding::Latin1;
}

void TMainForm::SaveInClick()
{
    if (RunDialog(*SaveDialogIn) != QDialog::Accepted || SaveDialogIn->AcceptedName().isEmpty())
        return;
    const TEncodedLines program = EncodeFileLines(InputPaneExtent(*InMemo), InputEncoding(m_InputIsLatin1));
    if (const int error = SaveUnderChosenName(*SaveDialogIn, ProgramFileExtension, program.Lines))
        ShowErrorBox(FileErrorMessage(error));
}

void TMainForm::SaveOutClick()
{
    if (RunDialog(*SaveDialogOut) != QDialog::Accepted || SaveDialogOut->AcceptedName().isEmpty())
        return;
    if (const int error = SaveUnderChosenName(*SaveDialogOut, LogFileExtension, OutputPaneExtent(*OutMemo)))
        ShowErrorBox(FileErrorMessage(error));
}

void TMainForm::CommandsClick() { AppendHelpText(CommandsHelpFile); }

void TMainForm::ErrorsClick() { AppendHelpText(ErrorsHelpFile); }

void TMainForm::AppendHelpText(std::string_view name)
{
    // The working directory is searched by the bare name (an empty folder path), as the
    // user's own help texts stand beside their programs; then the program's copy.
    const QString programFolder
        = ProgramFolder.isEmpty() ? QCoreApplication::applicationDirPath() : ProgramFolder;
    const std::vector<std::filesystem::path> folders
        = HelpTextFolders(std::filesystem::path(), LocalFolder(programFolder));
    const TTextReadResult text = ReadHelpText(name, folders);
    if (!text.Ok) {
        ShowErrorBox(FileErrorMessage(text.ErrorNumber));
        return;
    }
    AppendFileLines(*OutMemo, text.Lines);
    OutMemo->Sync();
}

void TMainForm::AboutClick()
{
    for (const std::string_view line : AboutLines())
        AppendUtf8Line(*OutMemo, line);
    OutMemo->Sync();
}

} // namespace kindra
