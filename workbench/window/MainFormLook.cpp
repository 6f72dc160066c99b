#include "workbench/window/MainForm.h"

#include "workbench/dialogs/ColourDialog.h"
#include "workbench/dialogs/FontDialog.h"
#include "workbench/flowchart/FlowchartWindow.h"
#include "workbench/look/FocusStyle.h"
#include "workbench/look/PaneFocusFrame.h"
#include "workbench/look/WindowScheme.h"
#include "workbench/panes/InputPane.h"
#include "workbench/walk/WalkColours.h"
#include "workbench/watch/WatchModel.h"
#include "workbench/widgets/Appearance.h"
#include "workbench/widgets/CheckListBox.h"
#include "workbench/widgets/PageControl.h"

#include <QTabBar>
#include <QTableView>
#include <QToolButton>

namespace kindra {

void TMainForm::BuildLook()
{
    m_Scheme = new TWindowScheme(*this, [this](const TTheme& theme) { ApplySchemeToParts(theme); });
    // The buttons and the tabs show the keyboard in a frame of their own; the lists, the
    // grid and the output pane draw theirs themselves (FocusFrameDelegate, OutputView).
    m_FocusStyle = new TFocusStyle([this] { return m_Scheme->Theme().Focus; });
    m_FocusStyle->setParent(this);
    for (QToolButton* button : findChildren<QToolButton*>())
        m_FocusStyle->Dress(*button);
    m_FocusStyle->Dress(*PageControl1->tabBar());
    new TPaneFocusFrame(*InMemo, [this] { return InMemo->palette().color(QPalette::Text); });
    AddWindowAction("NextSchemeAction", {QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_T)}, [this] { NextSchemeClick(); });
}

bool TMainForm::MayChangeScheme() const { return BackIn->isEnabled() && BackOut->isEnabled(); }

void TMainForm::NextSchemeClick()
{
    ChooseScheme(static_cast<TThemeId>((static_cast<int>(m_Scheme->Id()) + 1) % ThemeCount));
}

void TMainForm::ChooseScheme(TThemeId id)
{
    if (!MayChangeScheme())
        return;
    m_Scheme->Apply(id);
    SaveSettings();
}

// The panes take the scheme's colours as if their dialogs had chosen them, and keep
// them until the learner chooses others.
void TMainForm::ApplySchemeToParts(const TTheme& theme)
{
    FontDialogIn->SetSelected(FontDialogIn->SelectedFont(), theme.InputText);
    ColorDialogBackIn->SetSelectedColour(theme.PaneGround);
    FontDialogOut->SetSelected(FontDialogOut->SelectedFont(), theme.OutputText);
    ColorDialogBackOut->SetSelectedColour(theme.PaneGround);
    ShowInputFont();
    ShowInputBackground();
    ShowOutputFont();
    ShowOutputBackground();
    for (QWidget* list : {static_cast<QWidget*>(CheckListBox1), static_cast<QWidget*>(CheckListBox2),
             static_cast<QWidget*>(StringGrid1)}) {
        SetPaneColour(*list, QPalette::Text, theme.InputText);
        SetPaneColour(*list, QPalette::Base, theme.PaneGround);
    }
    // The grid's own colours, which a look back in the walk's history greys and gives
    // back (MainFormTrace.cpp).
    m_GridPalette = StringGrid1->palette();
    InMemo->SetScheme(theme.Marks, theme.MinContrast);
    m_WalkColours->SetLineColour(theme.Marks.Arrow);
    m_WatchModel->SetColours(theme.Marks.ChangedCell, theme.Marks.StaleText);
    if (m_FlowchartWindow != nullptr)
        m_FlowchartWindow->SetColours(theme.Chart);
    ShowEditorColours(theme.Id);
    update();
}

} // namespace kindra
