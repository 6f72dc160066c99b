#include "workbench/window/MainForm.h"

#include "workbench/look/WindowScheme.h"

#include "workbench/widgets/ImageList.h"

#include "workbench/dialogs/FileDialog.h"
#include "workbench/files/SaveChoice.h"
#include "workbench/widgets/CommandAction.h"
#include "workbench/window/Placement.h"
#include "workbench/panes/InputPane.h"
#include "workbench/panes/PaneText.h"
#include "workbench/settings/SettingsKeeper.h"
#include "workbench/flowchart/FlowchartWindow.h"
#include "workbench/trace/TraceWindow.h"

#include "workspace/Workspace.h"

#include <QAction>
#include <QGuiApplication>
#include <QPlainTextEdit>
#include <QScreen>
#include <QTextDocument>
#include <QToolButton>

namespace kindra {

// The Flowchart window lives as long as this one, hidden until asked for, so that it
// follows a step walk from its first press whenever it is opened. It only reads: the
// button, F9 and the window itself stay usable while a walk or a long run holds the
// lock.
void TMainForm::BuildFlowchart()
{
    // The button shows its command's action (BindCommand), which holds its glyph and,
    // with the other commands' keys, F9.
    Flowchart->defaultAction()->setIcon(QIcon(QStringLiteral(":/glyphs/flowchart.svg")));
    Flowchart->setProperty(GlyphPathProperty, QStringLiteral(":/glyphs/flowchart.svg"));

    TFlowchartWindow::THooks hooks;
    hooks.ProgramLines = [this] { return InputPaneUtf8Extent(*InMemo); };
    hooks.SelectLine = [this](int32_t line) { SelectProgramLine(line); };
    hooks.ChooseFile = [this](TDrawingFormat format, std::string& name) {
        const bool svg = format == TDrawingFormat::Svg;
        return ChooseSaveName(*m_FlowchartWindow, RunDialog, svg ? SaveDialogSvg->Dialog() : SaveDialogPng->Dialog(),
            svg ? ".svg" : ".png", name, TExtensionCase::Any);
    };
    hooks.ReportFailure = [this](const std::string& message) { ShowErrorBox(message); };
    hooks.BreakpointLines = [this] { return InMemo->BreakpointLines(); };
    m_FlowchartWindow = new TFlowchartWindow(std::move(hooks), this);
    ShareCommandKeys(*m_FlowchartWindow, m_CommandActions);
    m_FlowchartWindow->SetColours(m_Scheme->Theme().Chart);
    FollowLooks(*m_FlowchartWindow, [this](double scale) { m_FlowchartWindow->SetWindowScale(scale); });

    SaveDialogSvg = std::make_unique<TFileDialogOnDemand>(tr("Save Flowchart"), QFileDialog::AcceptSave,
        QStringLiteral("SVG Drawing (*.svg)"), QStringLiteral("SaveDialogSvg"), *m_FlowchartWindow);
    SaveDialogPng = std::make_unique<TFileDialogOnDemand>(tr("Save Flowchart"), QFileDialog::AcceptSave,
        QStringLiteral("PNG Picture (*.png)"), QStringLiteral("SaveDialogPng"), *m_FlowchartWindow);

    // Every change of the text, and every change of its formats (a walk's colouring):
    // the window tells them apart by the lock.
    connect(InMemo->document(), &QTextDocument::contentsChange, m_FlowchartWindow, &TFlowchartWindow::ProgramChanged);
    connect(InMemo, &TInputPane::BreakpointsChanged, m_FlowchartWindow, &TFlowchartWindow::BreakpointsChanged);
}

void TMainForm::FlowchartClick()
{
    // The first time beside the main window, on its right; after that where the
    // learner put it.
    if (!m_FlowchartWindow->isVisible() && !m_FlowchartPlaced) {
        m_FlowchartPlaced = true;
        PlaceSecondaryWindow(*m_FlowchartWindow, m_TraceWindow, {TSide::Right, TSide::Left, TSide::Below, TSide::Above});
    }
    ShowSecondaryWindow(*m_FlowchartWindow);
    if (m_RunVisitsPending)
        ShowRunVisits();
}

void TMainForm::ShowRunVisits()
{
    // Counting goes over every step of the trace: a hidden window gets its counts when
    // it is opened. A run whose trace was not kept or was cut has none to show.
    m_RunVisitsPending = !m_FlowchartWindow->isVisible();
    if (m_RunVisitsPending)
        return;
    const std::span<const uint64_t> visits = m_Workspace->Visits();
    if (visits.empty()) {
        m_FlowchartWindow->ShowVisits({}, {});
        return;
    }
    m_FlowchartWindow->ShowVisits(m_Workspace->VisitedLines(), std::vector<uint64_t>(visits.begin(), visits.end()));
}

void TMainForm::ShowWalkLine()
{
    // The press shown, a look back's too; a walk whose history has ended (its trace was
    // cut) shows the line its cursor reached.
    const TWorkspace& workspace = *m_Workspace;
    int32_t line = -1;
    if (workspace.HistoryPress() > 0)
        line = workspace.HistoryAt(workspace.HistoryPress()).Line;
    else if (workspace.WalkOpen())
        line = workspace.Interpreter().StepPos - 1;
    m_FlowchartWindow->ShowStepLine(line);
}

void TMainForm::PlaceSecondaryWindow(QWidget& window, const QWidget* other, std::initializer_list<TSide> sides)
{
    // Never over the main window's panes while the screen has room beside it, never
    // outside the screen, clear of the other secondary window when it is shown. The
    // window's frame is taken to be as wide as the main window's.
    const QRect main = frameGeometry();
    const QMargins frame(geometry().left() - main.left(), geometry().top() - main.top(),
        main.right() - geometry().right(), main.bottom() - geometry().bottom());
    const QRect taken = other != nullptr && other->isVisible() ? other->frameGeometry() : QRect();
    const QSize wanted = window.size().grownBy(frame);
    const QSize smallest = window.minimumSizeHint().expandedTo(QSize(240, 200)).grownBy(frame);
    const TPlacement place = PlaceSecondary(wanted, smallest, main, screen()->availableGeometry(), taken, sides);
    if (place.Main != main)
        move(place.Main.topLeft());
    window.resize(place.Window.size().shrunkBy(frame));
    window.move(place.Window.topLeft());
    // Not the learner's place, until they move the window.
    m_Settings->Places().Given(window);
}

void TMainForm::ShowSecondaryWindow(QWidget& window)
{
    window.show();
    window.raise();
    window.activateWindow();
}

} // namespace kindra
