#include "workbench/window/MainForm.h"

#include "workbench/dialogs/ErrorBox.h"
#include "workbench/dialogs/FileDialog.h"
#include "workbench/files/OutputFiles.h"
#include "workbench/files/ProgramFile.h"
#include "workbench/look/FocusStyle.h"
#include "workbench/settings/SettingsMenu.h"
#include "workbench/widgets/CommandAction.h"

#include "files/FixedTexts.h"
#include "files/HelpText.h"

#include <QAction>
#include <QToolBar>
#include <QToolButton>

namespace kindra {

void TMainForm::BuildFileDialogs()
{
    // The filters are the system's own texts, never translated. Open also shows every
    // file, for a program saved under another name; the log's dialog lists the ".li"
    // files its command really writes beside the ".kdl" of its name.
    const QString programs = QStringLiteral("Kindra File (*.kdf)");
    OpenDialogIn = std::make_unique<TFileDialogOnDemand>(tr("Open"), QFileDialog::AcceptOpen,
        programs + QStringLiteral(";;All files (*)"), QStringLiteral("OpenDialogIn"), *this);
    SaveDialogIn = std::make_unique<TFileDialogOnDemand>(
        tr("Save As"), QFileDialog::AcceptSave, programs, QStringLiteral("SaveDialogIn"), *this);
    SaveDialogOut = std::make_unique<TFileDialogOnDemand>(tr("Save As"), QFileDialog::AcceptSave,
        QStringLiteral("Kindra Log (*.kdl *.li)"), QStringLiteral("SaveDialogOut"), *this);
    for (TFileDialogOnDemand* dialog : {OpenDialogIn.get(), SaveDialogIn.get(), SaveDialogOut.get()})
        dialog->SetMadeHook([this](TFileDialog& made) { DressFileDialog(made); });
    m_ProgramFile = std::make_unique<TProgramFile>(*this, *InMemo, RunDialog, *OpenDialogIn, *SaveDialogIn);
    m_OutputFiles = std::make_unique<TOutputFiles>(*this, *OutMemo, RunDialog, *SaveDialogOut, ProgramFolder);
    // Open's menu of the recent files (workbench/settings/SettingsMenu.h) on Alt+O, locked
    // as Open is, and shared with the other windows as the commands' keys are.
    QAction* recent = MakeWindowAction(*this, QStringLiteral("RecentFilesAction"), QString(),
        {QKeySequence(Qt::ALT | Qt::Key_O)});
    QAction* open = OpenIn->defaultAction();
    recent->setEnabled(open->isEnabled());
    connect(open, &QAction::enabledChanged, recent, &QAction::setEnabled);
    connect(recent, &QAction::triggered, this, [this] {
        if (m_SettingsMenu != nullptr)
            m_SettingsMenu->ShowRecentFiles();
    });
    m_CommandActions << recent;
}

// The window's own dialogs' buttons show the keyboard in the window's focus frame, as the
// window's buttons do (BuildLook), however late a dialog is made.
void TMainForm::DressFileDialog(TFileDialog& dialog)
{
    if (m_FocusStyle == nullptr)
        return;
    for (QToolButton* button : dialog.findChildren<QToolButton*>())
        m_FocusStyle->Dress(*button);
}

void TMainForm::ShowErrorBox(const std::string& message) { kindra::ShowErrorBox(*this, RunDialog, message); }

void TMainForm::OpenInClick() { m_ProgramFile->Open(); }

void TMainForm::OpenProgramFile(const QString& path)
{
    // Open's work, so Open's lock: nothing loads into the pane of an open step walk.
    if (!ToolBar1->isEnabled())
        return;
    const int revision = InMemo->document()->revision();
    m_ProgramFile->Load(path);
    // The file the window starts with is where its history begins: Undo does not take
    // it away again, leaving an empty pane. (A file that could not be read changed
    // nothing, its history neither.)
    if (InMemo->document()->revision() != revision)
        InMemo->document()->clearUndoRedoStacks();
}

void TMainForm::SaveInClick() { m_ProgramFile->Save(); }

void TMainForm::SaveOutClick() { m_OutputFiles->Save(); }

void TMainForm::CommandsClick() { m_OutputFiles->AppendHelpText(CommandsHelpFile); }

void TMainForm::ErrorsClick() { m_OutputFiles->AppendHelpText(ErrorsHelpFile); }

void TMainForm::AboutClick() { m_OutputFiles->AppendAbout(); }

} // namespace kindra
