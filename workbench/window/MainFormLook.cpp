#include "workbench/window/MainForm.h"

#include "workbench/dialogs/ColourDialog.h"
#include "workbench/dialogs/FontDialog.h"
#include "workbench/flowchart/FlowchartWindow.h"
#include "workbench/trace/TraceWindow.h"
#include "workbench/look/FocusStyle.h"
#include "workbench/look/PaneFocusFrame.h"
#include "workbench/look/WindowScheme.h"
#include "workbench/look/WindowStyle.h"
#include "workbench/look/WindowZoom.h"
#include "workbench/panes/FindBar.h"
#include "workbench/panes/PaneZoom.h"
#include "workbench/settings/WindowSettings.h"
#include "workbench/widgets/CommandAction.h"
#include "workbench/window/LaidOut.h"
#include "workbench/panes/InputPane.h"
#include "workbench/walk/WalkColours.h"
#include "workbench/watch/WatchModel.h"
#include "workbench/widgets/Appearance.h"
#include "workbench/widgets/CheckListBox.h"
#include "workbench/widgets/PageControl.h"

#include <QAction>
#include <QHeaderView>
#include <QPushButton>
#include <QTabBar>
#include <QTableView>
#include <QToolButton>

#include <algorithm>
#include <cmath>

namespace kindra {

void TMainForm::BuildLook()
{
    m_Scheme = new TWindowScheme(*this, [this](const TTheme& theme) { ApplySchemeToParts(theme); });
    // The buttons and the tabs show the keyboard in a frame of their own; the lists, the
    // grid and the output pane draw theirs themselves (FocusFrameDelegate, OutputView).
    m_FocusStyle = new TFocusStyle(
        [this] { return m_Scheme->Theme().Focus; }, [this] { return m_Scheme->Theme().Frame; });
    m_FocusStyle->setParent(this);
    for (QToolButton* button : findChildren<QToolButton*>())
        m_FocusStyle->Dress(*button);
    m_FocusStyle->Dress(*PageControl1->tabBar());
    new TPaneFocusFrame(*InMemo, [this] { return InMemo->palette().color(QPalette::Text); });
    // Its key works in every window of the program, as the commands' keys do.
    QAction* next = MakeWindowAction(*this, QStringLiteral("NextSchemeAction"), QString(),
        {QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_T)});
    connect(next, &QAction::triggered, this, &TMainForm::NextSchemeClick);
    m_CommandActions << next;
    BuildWindowZoom();
}

void TMainForm::BuildWindowZoom()
{
    // The scroll bars' and the marks' sizes, and the grids' lines, once the learner
    // changes the window's looks.
    m_WindowStyle = new TWindowStyle;
    m_WindowStyle->setParent(this);
    m_WindowStyle->AddWindow(*this);
    m_Zoom = new TWindowZoom(*this, [this](double scale) { ScaleUnseenParts(scale); });
    m_Zoom->setObjectName(QStringLiteral("WindowZoom"));
    // The find bar stands over the output pane's bottom edge by itself.
    FindBar->setProperty(TWindowZoom::OwnGeometryProperty, true);
    const struct {
        const char* Name;
        QList<QKeySequence> Keys;
        int By;
    } keys[] = {
        {"WindowZoomInAction", {QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_Plus), QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_Equal)}, 1},
        {"WindowZoomOutAction", {QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_Minus)}, -1},
        {"WindowZoomResetAction", {QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_0)}, 0},
    };
    for (const auto& key : keys) {
        QAction* action = MakeWindowAction(*this, QLatin1String(key.Name), QString(), key.Keys);
        const int by = key.By;
        connect(action, &QAction::triggered, this, [this, by] { StepWindowZoom(by); });
        m_CommandActions << action;
    }
}

void TMainForm::FollowLooks(QWidget& window, std::function<void(double scale)> scaled)
{
    // Its buttons show the keyboard in the main window's frame.
    for (QToolButton* button : window.findChildren<QToolButton*>())
        m_FocusStyle->Dress(*button);
    for (QPushButton* button : window.findChildren<QPushButton*>())
        m_FocusStyle->Dress(*button);
    m_WindowStyle->AddWindow(window);
    m_Zoom->Follow(window, std::move(scaled));
}

// What no widget's geometry holds: the tabs' width, the lists' items, the grid's rows and
// columns, and the panes' text, which their own zoom sets.
void TMainForm::ScaleUnseenParts(double scale)
{
    using namespace laid_out;
    m_WindowStyle->SetScale(scale);
    PageControl1->SetTabSize(TWindowZoom::Scaled(TabWidth, scale), scale);
    CheckListBox1->SetItemHeight(TWindowZoom::Scaled(OptionItemHeight, scale));
    CheckListBox2->SetItemHeight(TWindowZoom::Scaled(OptionItemHeight, scale));
    StringGrid1->verticalHeader()->setDefaultSectionSize(TWindowZoom::Scaled(GridRowHeight, scale));
    for (int column = 0; column < int(GridColumnWidths.size()); ++column)
        StringGrid1->setColumnWidth(column, TWindowZoom::Scaled(GridColumnWidths[std::size_t(column)], scale));
    for (TPaneZoom* zoom : {findChild<TPaneZoom*>(QStringLiteral("InMemoZoom")), findChild<TPaneZoom*>(QStringLiteral("OutMemoZoom"))})
        zoom->SetWindowScale(scale);
}

// The step chosen, or as much of it as the screen has room for: a screen too small for
// the laid-out window (a scale factor of 2 on a small screen) shows it smaller.
void TMainForm::ShowWindowZoom(int percent)
{
    m_WindowZoom = percent;
    const double fitting = std::max(0.5, std::floor(m_Zoom->FittingScale() * 100.0) / 100.0);
    m_Zoom->SetScale(std::min(percent / 100.0, fitting));
}

void TMainForm::StepWindowZoom(int by)
{
    const auto& steps = WindowZoomSteps;
    int percent = 100;
    if (by != 0) {
        // From the step shown, which is below the one chosen where the screen is too small.
        const int shown = std::min(m_WindowZoom, static_cast<int>(std::lround(m_Zoom->Scale() * 100.0)));
        const auto at = std::find_if(steps.begin(), steps.end(), [shown](int step) { return step >= shown; });
        auto index = at - steps.begin();
        if (by > 0)
            index = (at != steps.end() && *at == shown) ? index + 1 : index;
        else
            index = index - 1;
        if (index < 0 || index >= static_cast<int>(steps.size()))
            return;
        percent = steps[std::size_t(index)];
        if (by > 0 && percent / 100.0 > m_Zoom->FittingScale())
            return; // no room on this screen
    }
    ShowWindowZoom(percent);
    SaveSettings();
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
    if (m_TraceWindow != nullptr)
        m_TraceWindow->SetChangedGround(theme.Id == TThemeId::LaidOut ? QColor() : theme.Marks.ChangedCell);
    m_WindowStyle->SetRuleColour(theme.Marks.Rule);
    m_WindowStyle->SetPressedColour(theme.Frame);
    ShowEditorColours(theme.Id);
    update();
}

} // namespace kindra
