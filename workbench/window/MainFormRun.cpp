#include "workbench/window/MainForm.h"

#include "workbench/dialogs/Notice.h"
#include "workbench/panes/OutputView.h"
#include "workbench/panes/PaneText.h"
#include "workbench/window/WorkbenchHost.h"
#include "workbench/recovery/RecoveryKeeper.h"

#include "interpreter/RunDriver.h"
#include "interpreter/SystemTexts.h"
#include "files/FileError.h"
#include "workspace/Workspace.h"

#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QMessageBox>
#include <QToolButton>

#include <algorithm>

namespace kindra {
namespace {

using Clock = std::chrono::steady_clock;

// A run still going after this long is a long run: from then on it shares the user
// interface thread with the window. A shorter run completes before the window
// responds again, and so looks like a run in one go.
constexpr auto Moment = std::chrono::milliseconds(100);
// Run time between two turns of the event loop during a long run.
constexpr auto Slice = std::chrono::milliseconds(20);
// Steps per call into the run, between two looks at the clock and the pane.
constexpr uint64_t MaxStepsPerCall = 256;
// A log line beyond the program line it quotes: message, " -> " and a line number.
constexpr int64_t LogLineOverhead = 48;

} // namespace

void TMainForm::ExecuteClick()
{
    if (RunActive())
        return;
    m_Recovery->WriteNow();
    RunStarts();
    {
        const TWorkbenchHost::TProgramReading reading(*m_Host);
        m_Workspace->BeginRun();
    }
    const TProgram& program = m_Workspace->Interpreter().Program;
    int64_t longest = 0;
    for (int32_t n = 0; n < program.Count(); ++n)
        longest = std::max<int64_t>(longest, static_cast<int64_t>(program.Text(n).size()));
    // A step writes at most MaxLogLinesPerBodyLine lines, each at most a record of its
    // declaration line's length.
    m_StepOutputBound = MaxLogLinesPerBodyLine * (longest + LogLineOverhead);

    // The first moment runs without a look at the event loop; from then on the run is a
    // long run and the window stays alive between its slices.
    Clock::time_point sliceEnd = Clock::now() + Moment;
    bool full = false;
    m_Workspace->RunInSlices([&]() -> uint64_t {
        if (Clock::now() >= sliceEnd) {
            if (!RunActive())
                EnterLongRun();
            m_Workspace->FlushWatch();
            m_Host->SyncWidgets();
            FollowTrace();
            QCoreApplication::processEvents();
            if (m_StopRequested)
                return 0;
            sliceEnd = Clock::now() + Slice;
        }
        const uint64_t budget = StepBudget();
        full = budget == 0;
        return budget;
    });
    const bool wasLong = RunActive();
    if (wasLong)
        LeaveLongRun();
    m_Host->SyncWidgets();
    FollowTrace();
    ShowRunVisits();
    RunFinished();
    if (m_CloseRequested)
        return;
    if (full)
        ShowNotice(this, QMessageBox::Warning, FullPaneText(), QStringLiteral("RunStoppedMessage"));
    else if (wasLong && m_StopRequested)
        ShowNotice(this, QMessageBox::Information, StoppedByUserText(m_StopKey), QStringLiteral("RunStoppedMessage"));
}

void TMainForm::CheckClick()
{
    if (RunActive())
        return;
    {
        const TWorkbenchHost::TProgramReading reading(*m_Host);
        m_Workspace->Check();
    }
    m_Host->SyncWidgets();
    CheckFinished();
}

void TMainForm::StopRun()
{
    if (RunActive())
        m_StopRequested = true;
}

uint64_t TMainForm::StepBudget() const
{
    // Sized so that the pane cannot pass its capacity by more than one step's output,
    // however long the program's lines are.
    if (OutMemo->IsFull())
        return 0;
    const int64_t fitting = std::min(OutMemo->RoomBytes() / std::max<int64_t>(m_StepOutputBound, 1),
                                     OutMemo->RoomLines() / MaxLogLinesPerBodyLine);
    return static_cast<uint64_t>(std::clamp<int64_t>(fitting, 1, MaxStepsPerCall));
}

void TMainForm::EnterLongRun()
{
    m_LongRun = true;
    m_StopRequested = false;
    m_CloseRequested = false;
    m_StopKey = TStopKey::None;
    LockControls(true);
    Step1->setEnabled(false);
    qApp->installEventFilter(this);
}

void TMainForm::LeaveLongRun()
{
    qApp->removeEventFilter(this);
    m_LongRun = false;
    Step1->setEnabled(true);
    LockControls(false);
}

QString TMainForm::FullPaneText() const
{
    // The disk under the pane's temporary file is full (or failed otherwise): the pane
    // keeps what it holds, and counts as full until it is cleared.
    if (const int error = OutMemo->WriteError()) {
        return tr("The output pane could not write its lines to its temporary file (%1), so the run was "
                  "stopped. The pane keeps the %L2 lines it holds; clear it to go on.")
            .arg(FromUtf8(FileErrorMessage(error)))
            .arg(OutMemo->LineCount());
    }
    return tr("The output pane is full: it holds %L1 lines (%L2 MB), so the run was stopped. "
              "Clear the output pane to make room.")
        .arg(OutMemo->LineCount())
        .arg(OutMemo->Bytes() >> 20);
}

QString TMainForm::StoppedByUserText(TStopKey key)
{
    const QString by = key == TStopKey::Escape ? tr("the Escape key") : tr("Stop step-by-step");
    const std::string_view stopped = WrittenText(TErrorCode::RunStopped);
    return tr("The run was stopped by %1. The log's line \"%2\" names the line that would have run next.")
        .arg(by, FromUtf8(stopped));
}

void TMainForm::closeEvent(QCloseEvent* event)
{
    // A changed program is asked about first; a long run waits meanwhile, and goes on
    // when the window stays open.
    if (!ProgramMayBeClosed()) {
        event->ignore();
        return;
    }
    m_Recovery->WindowClosed();
    // Closing during a long run ends the run at the next turn of the event loop;
    // the window closes at once and the program ends with it.
    if (RunActive()) {
        m_CloseRequested = true;
        m_StopRequested = true;
    }
    QWidget::closeEvent(event);
}

bool TMainForm::eventFilter(QObject* watched, QEvent* event)
{
    // Installed on the application only while a long run goes on: Escape pressed in
    // any control of this window stops the run. Its shortcut (Stop step-by-step's) is
    // overridden meanwhile, so that the key itself arrives here and is named as the
    // one that stopped the run.
    const bool escape = (event->type() == QEvent::KeyPress || event->type() == QEvent::ShortcutOverride)
        && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape;
    if (RunActive() && escape) {
        const auto* widget = qobject_cast<QWidget*>(watched);
        if (widget != nullptr && widget->window() == this) {
            event->accept();
            if (event->type() == QEvent::KeyPress) {
                m_StopKey = TStopKey::Escape;
                StopRun();
            }
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace kindra
