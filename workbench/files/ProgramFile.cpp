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

#include <QCoreApplication>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QTextDocument>

#include <new>

namespace kindra {

TProgramFile::TProgramFile(QWidget& window, QPlainTextEdit& pane, const TDialogRunner& runDialog,
    TFileDialogOnDemand& openDialog, TFileDialogOnDemand& saveDialog)
    : m_Window(window)
    , m_Pane(pane)
    , m_RunDialog(runDialog)
    , m_OpenDialog(openDialog)
    , m_SaveDialog(saveDialog)
    , m_Recovery(std::make_unique<TRecoveryKeeper>(window, pane, runDialog, m_Latin1, m_ByteOrderMark))
{
}

TProgramFile::~TProgramFile() = default;

void TProgramFile::ShowError(const std::string& message) { ShowErrorBox(m_Window, m_RunDialog, message); }

void TProgramFile::Open()
{
    TFileDialog& dialog = m_OpenDialog.Dialog();
    if (m_RunDialog(dialog) != QDialog::Accepted || dialog.AcceptedName().isEmpty())
        return;
    Load(dialog.AcceptedName());
}

void TProgramFile::Load(const QString& path)
{
    try {
        // The file is read whole before the pane changes: a name that names no file, a
        // read that fails halfway, or a file larger than the memory left leaves the
        // program in the pane as it was.
        TTextReadResult file = ReadTextFile(LocalFileName(path));
        if (!file.Ok) {
            ShowError(FileErrorMessage(file.ErrorNumber));
            return;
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
        m_Recovery->ProgramNamed(path);
        if (m_Named)
            m_Named(path);
    } catch (const std::bad_alloc&) {
        ShowError("Not enough memory to open the file");
    }
}

bool TProgramFile::Save()
{
    std::string name;
    if (!ChooseSaveName(m_Window, m_RunDialog, m_SaveDialog.Dialog(), ProgramFileExtension, name))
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
    if (m_Named)
        m_Named(ShownFileName(name));
    return true;
}

bool TProgramFile::MayBeClosed()
{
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
