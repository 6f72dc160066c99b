#include "workbench/window/MainForm.h"

#include "workbench/widgets/ImageList.h"

#include "workbench/widgets/Appearance.h"
#include "workbench/widgets/CommandAction.h"
#include "workbench/window/Placement.h"
#include "workbench/dialogs/FileDialog.h"
#include "workbench/files/SaveChoice.h"
#include "workbench/window/WorkbenchHost.h"
#include "workbench/flowchart/FlowchartWindow.h"
#include "workbench/panes/InputPane.h"
#include "workbench/trace/TraceWindow.h"
#include "workbench/walk/WalkColours.h"
#include "workbench/walk/SlowRun.h"
#include "workbench/walk/WalkDriver.h"

#include "interpreter/Trace.h"
#include "workspace/Workspace.h"

#include <QAction>
#include <QGuiApplication>
#include <QScreen>
#include <QTableView>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextCursor>
#include <QToolButton>

namespace kindra {
namespace {

// The grid's text while it shows an earlier press: the values are still readable on
// navy, and plainly not the current ones.
const QColor LookBackText {150, 150, 150};
constexpr std::string_view CsvExtension = ".csv";

} // namespace

// The Trace window lives as long as this one, hidden until asked for, and shows the
// trace of the latest run or walk; it only reads, so the button, F6 and the window stay
// usable while a walk or a long run holds the lock. Its history buttons work only while
// a walk is open: they change what the input pane's green line and the watch grid show,
// never the log or the interpreter's state.
void TMainForm::BuildTrace()
{
    // The button shows its command's action (BindCommand), which holds its glyph and,
    // with the other commands' keys, F6.
    Trace->defaultAction()->setIcon(QIcon(QStringLiteral(":/glyphs/trace.svg")));
    Trace->setProperty(GlyphPathProperty, QStringLiteral(":/glyphs/trace.svg"));

    TTraceWindow::THooks hooks;
    hooks.ChooseCsvFile = [this] {
        std::string name;
        return ChooseSaveName(*m_TraceWindow, RunDialog, SaveDialogTrace->Dialog(), CsvExtension, name) ? name : std::string();
    };
    hooks.ReportFailure = [this](const std::string& message) { ShowErrorBox(message); };
    hooks.SelectLine = [this](int32_t line) { SelectProgramLine(line); };
    hooks.StepBack = [this] { StepBackClick(); };
    hooks.StepForward = [this] { StepForwardClick(); };
    hooks.ShowStep = [this](uint64_t step) { ShowTimelineStep(step); };
    m_TraceWindow = new TTraceWindow(m_Workspace->Trace(), std::move(hooks), this);
    ShareCommandKeys(*m_TraceWindow, m_CommandActions);
    FollowLooks(*m_TraceWindow, [this](double scale) { m_TraceWindow->SetWindowScale(scale); });
    // The timeline is locked with Step-by-step (a long run), and by an edit of the
    // program, whose lines the trace no longer shows.
    connect(Step1->defaultAction(), &QAction::enabledChanged, this, [this] { UpdateTimelineLock(); });
    connect(m_WalkDriver, &TWalkDriver::ActiveChanged, this, [this] { UpdateTimelineLock(); });
    connect(m_SlowRun, &TSlowRun::StateChanged, this, [this] { UpdateTimelineLock(); });
    connect(InMemo->document(), &QTextDocument::contentsChange, this, [this] {
        m_ProgramEditedSinceTrace = true;
        if (m_TimelineLooking) {
            // The lit line's number may name another line now.
            m_TimelineLine = -1;
            m_WalkColours->RestoreAll();
        }
        EndTimelineLook();
        UpdateTimelineLock();
    });

    SaveDialogTrace = std::make_unique<TFileDialogOnDemand>(tr("Save Trace"), QFileDialog::AcceptSave,
        QStringLiteral("CSV Table (*.csv)"), QStringLiteral("SaveDialogTrace"), *m_TraceWindow);
    m_GridPalette = StringGrid1->palette();
}

void TMainForm::TraceClick()
{
    // The first time beside the main window, on its left (the Flowchart window takes
    // the right); after that where the learner put it.
    if (!m_TraceWindow->isVisible() && !m_TracePlaced) {
        m_TracePlaced = true;
        PlaceSecondaryWindow(*m_TraceWindow, m_FlowchartWindow, {TSide::Left, TSide::Right, TSide::Below, TSide::Above});
    }
    ShowSecondaryWindow(*m_TraceWindow);
}

void TMainForm::SetTraceKept(bool kept)
{
    m_Workspace->SetTraceKept(kept);
    FollowTrace();
}

void TMainForm::SetTraceLimitBytes(uint64_t bytes) { m_Workspace->SetTraceLimitBytes(bytes); }

int TMainForm::HistoryPresses() const { return m_Workspace->HistoryPresses(); }

int TMainForm::HistoryPress() const { return m_Workspace->HistoryPress(); }

void TMainForm::FollowTrace()
{
    // A hidden window catches up when it is shown.
    if (m_TraceWindow->isVisible())
        m_TraceWindow->Follow();
}

void TMainForm::ShowHistory()
{
    const TWorkspace& workspace = *m_Workspace;
    const int press = workspace.HistoryPress();
    const uint64_t step = press > 0 ? workspace.HistoryAt(press).EntriesEnd : 0;
    m_TraceWindow->ShowHistory(press, workspace.HistoryPresses(), step);
    if (workspace.LookingBack())
        SetPaneColour(*StringGrid1, QPalette::Text, LookBackText);
    else
        StringGrid1->setPalette(m_GridPalette);
    ShowWalkLine();
}

void TMainForm::ShowPress(int press)
{
    const int32_t from = m_Workspace->HistoryAt(m_Workspace->HistoryPress()).Line;
    const int32_t to = m_Workspace->HistoryAt(press).Line;
    if (from >= 0 && from != to)
        m_WalkColours->RestoreLineColour(from);
    if (to >= 0)
        m_WalkColours->HighlightLine(to);
    // Between presses the core writes nothing: the grid shows the workspace's rows of
    // that press, rebuilt from the trace.
    m_Workspace->ShowPress(press);
    m_Host->SyncWidgets();
    ShowHistory();
}

void TMainForm::ReturnToNewestPress()
{
    EndTimelineLook();
    if (m_Workspace->LookingBack())
        ShowPress(m_Workspace->HistoryPresses());
}

void TMainForm::StepBackClick()
{
    // Only while a walk is open, and never during a long run (which a walk excludes).
    if (RunActive() || !m_Workspace->WalkOpen() || m_Workspace->HistoryPress() <= 1)
        return;
    EndTimelineLook();
    ShowPress(m_Workspace->HistoryPress() - 1);
}

void TMainForm::StepForwardClick()
{
    if (RunActive() || !m_Workspace->WalkOpen() || m_Workspace->HistoryPress() >= m_Workspace->HistoryPresses())
        return;
    EndTimelineLook();
    ShowPress(m_Workspace->HistoryPress() + 1);
}

void TMainForm::ShowTimelineStep(uint64_t step)
{
    if (RunActive() || m_WalkDriver->Active() || m_SlowRun->State() == TSlowRun::TState::Running
        || m_ProgramEditedSinceTrace) {
        EndTimelineLook();
        return;
    }
    // The green line (the walk's, or a look back's) gives way to the step's.
    if (!m_TimelineLooking) {
        m_LineBeforeTimeline = InMemo->CurrentLine();
        if (m_LineBeforeTimeline >= 0)
            m_WalkColours->RestoreLineColour(m_LineBeforeTimeline);
    } else {
        m_WalkColours->RestoreLineColour(m_TimelineLine);
    }
    m_TimelineLooking = true;
    m_Workspace->ShowStep(step);
    if (m_Workspace->StepShown() == 0) {
        // The last step is now.
        m_TimelineLine = -1;
        EndTimelineLook();
        return;
    }
    m_TimelineLine = m_Workspace->Trace().LineOf(step - 1);
    m_WalkColours->HighlightLine(m_TimelineLine);
    m_Host->SyncWidgets();
    SetPaneColour(*StringGrid1, QPalette::Text, LookBackText);
}

void TMainForm::EndTimelineLook()
{
    m_TraceWindow->ResetTimeline();
    if (!m_TimelineLooking)
        return;
    m_TimelineLooking = false;
    if (m_TimelineLine >= 0)
        m_WalkColours->RestoreLineColour(m_TimelineLine);
    m_TimelineLine = -1;
    m_Workspace->EndStepLook();
    // The walk's green line is its newest press's: the look ended any look back.
    const TWorkspace& workspace = *m_Workspace;
    if (workspace.WalkOpen()) {
        const int32_t newest = workspace.HistoryPresses() > 0 ? workspace.HistoryAt(workspace.HistoryPresses()).Line
                                                              : m_LineBeforeTimeline;
        if (newest >= 0)
            m_WalkColours->HighlightLine(newest);
    }
    m_Host->SyncWidgets();
    ShowHistory();
}

void TMainForm::UpdateTimelineLock()
{
    // Presses that go on by themselves would end each look at once.
    const bool pressing = m_WalkDriver->Active() || m_SlowRun->State() == TSlowRun::TState::Running;
    m_TraceWindow->SetTimelineEnabled(Step1->isEnabled() && !pressing && !m_ProgramEditedSinceTrace);
}

void TMainForm::TraceMade()
{
    // A run or a walk's first press makes the trace anew, of the program as it is.
    EndTimelineLook();
    m_ProgramEditedSinceTrace = false;
    UpdateTimelineLock();
}

void TMainForm::SelectProgramLine(int32_t line)
{
    // Locked by a walk or a long run: the walk's colouring owns the caret then.
    if (InMemo->isReadOnly() || line < 0 || line >= InMemo->blockCount())
        return;
    QTextCursor selection(InMemo->document()->findBlockByNumber(line));
    selection.movePosition(QTextCursor::EndOfBlock, QTextCursor::KeepAnchor);
    InMemo->setTextCursor(selection);
    InMemo->ensureCursorVisible();
}

} // namespace kindra
