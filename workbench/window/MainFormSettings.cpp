#include "workbench/window/MainForm.h"

#include "workbench/widgets/Appearance.h"
#include "workbench/dialogs/ColourDialog.h"
#include "workbench/dialogs/FontDialog.h"
#include "workbench/files/ProgramFile.h"
#include "workbench/walk/WalkColours.h"
#include "workbench/panes/OutputView.h"
#include "workbench/panes/PaneText.h"

#include <QPlainTextEdit>
#include <QTextDocument>
#include <QToolButton>

namespace kindra {

// Each command below touches its own pane and nothing else: not the other pane, the
// grid, the options or the interpreter state.

void TMainForm::NewInClick()
{
    // As one edit, so that Undo brings the program back; an empty pane is a program
    // that closing does not ask about.
    SetInputPaneLines(*InMemo, {});
    InMemo->document()->setModified(false);
    m_ProgramFile->Emptied();
}

void TMainForm::ClearClick() { OutMemo->Clear(); }

// Each dialog accepted is a setting changed, which is remembered at once.
void TMainForm::BackInClick()
{
    if (RunDialog(*ColorDialogBackIn) != QDialog::Accepted)
        return;
    ShowInputBackground();
    SaveSettings();
}

void TMainForm::BackOutClick()
{
    if (RunDialog(*ColorDialogBackOut) != QDialog::Accepted)
        return;
    ShowOutputBackground();
    SaveSettings();
}

void TMainForm::FontInClick()
{
    if (RunDialog(*FontDialogIn) != QDialog::Accepted)
        return;
    ShowInputFont();
    SaveSettings();
}

void TMainForm::FontOutClick()
{
    if (RunDialog(*FontDialogOut) != QDialog::Accepted)
        return;
    ShowOutputFont();
    SaveSettings();
}

// The panes show what their dialogs hold as accepted.
void TMainForm::ShowInputBackground() { SetPaneColour(*InMemo, QPalette::Base, ColorDialogBackIn->SelectedColour()); }

void TMainForm::ShowOutputBackground() { OutMemo->SetBackground(ColorDialogBackOut->SelectedColour()); }

void TMainForm::ShowInputFont()
{
    InMemo->setFont(FontDialogIn->SelectedFont());
    SetPaneColour(*InMemo, QPalette::Text, FontDialogIn->SelectedColour());
    // Lines a step walk coloured and gave back carry their colour as a format of their
    // own, which the pane's colour does not reach: after a walk the new colour is given
    // to every character too.
    m_WalkColours->FontColourChanged();
}

void TMainForm::ShowOutputFont()
{
    OutMemo->setFont(FontDialogOut->SelectedFont());
    OutMemo->SetTextColour(FontDialogOut->SelectedColour());
}

void TMainForm::ToolButton1Click()
{
    // 0, 1, 2, 3, 4, 0, ...
    m_LogoPicture = (m_LogoPicture + 1) % ImageList2.Count();
    ToolButton1->setIcon(ImageList2.Picture(m_LogoPicture));
}

} // namespace kindra
