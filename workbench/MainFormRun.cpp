#include "workbench/MainForm.h"

#include "workbench/OutputView.h"
#include "workbench/WorkbenchHost.h"

#include "interpreter/InterpreterState.h"
#include "interpreter/RunDriver.h"
#include "checker/SyntaxCheck.h"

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
// Body lines per call into the run, between two looks at the clock and the pane.
constexpr uint64_t MaxBodyLines = 256;
// Log lines one body line can write: after "else" the landing "until" jumps back (1),
// the "if" found there writes 2 and its branch assignment 1, and a stop adds its line.
constexpr int64_t MaxLogLinesPerBodyLine = 5;
// A log line beyond the program line it quotes: message, " -> " and a line number.
constexpr int64_t LogLineOverhead = 48;

} // namespace

void TMainForm::ExecuteClick()
{
    if (RunActive())
        return;
    TRun run;
    run.Begin();
    int64_t longest = 0;
    for (int32_t n = 0; n < State.Program.Count(); ++n)
        longest = std::max<int64_t>(longest, static_cast<int64_t>(State.Program.Text(n).size()));
    m_BodyLineOutputBound = MaxLogLinesPerBodyLine * (longest + LogLineOverhead);

    RunFor(run, Moment);
    if (run.Status() == TRunStatus::Running)
        RunInSlices(run);
    m_Host->SyncWidgets();
}

void TMainForm::CheckClick()
{
    if (RunActive())
        return;
    kindra::CheckClick();
    m_Host->SyncWidgets();
}

void TMainForm::StopRun()
{
    if (RunActive())
        m_StopRequested = true;
}

void TMainForm::Step2Pressed()
{
    if (RunActive())
        StopRun();
    else
        Step2Click();
}

uint64_t TMainForm::BodyLineBudget() const
{
    // Sized so that the pane cannot pass its capacity by more than one body line's
    // output, however long the program's lines are.
    if (OutMemo->IsFull())
        return 0;
    const int64_t fitting = std::min(OutMemo->RoomBytes() / std::max<int64_t>(m_BodyLineOutputBound, 1),
                                     OutMemo->RoomLines() / MaxLogLinesPerBodyLine);
    return static_cast<uint64_t>(std::clamp<int64_t>(fitting, 1, MaxBodyLines));
}

void TMainForm::RunFor(TRun& run, Clock::duration length)
{
    const Clock::time_point end = Clock::now() + length;
    while (run.Status() == TRunStatus::Running) {
        const uint64_t budget = BodyLineBudget();
        if (budget == 0)
            return;
        run.Continue(budget);
        if (Clock::now() >= end)
            return;
    }
}

void TMainForm::RunInSlices(TRun& run)
{
    m_ActiveRun = &run;
    m_StopRequested = false;
    m_CloseRequested = false;
    LockControls(true);
    Step1->setEnabled(false);
    qApp->installEventFilter(this);

    bool full = false;
    while (run.Status() == TRunStatus::Running) {
        FlushWatch();
        m_Host->SyncWidgets();
        QCoreApplication::processEvents();
        if (m_StopRequested)
            break;
        if (BodyLineBudget() == 0) {
            full = true;
            break;
        }
        RunFor(run, Slice);
    }

    qApp->removeEventFilter(this);
    run.Interrupt(); // does nothing to a run that has ended
    m_ActiveRun = nullptr;
    Step1->setEnabled(true);
    LockControls(false);
    if (full && !m_CloseRequested) {
        ShowNotice(tr("The output pane is full: it holds %L1 lines (%L2 MB), so the run was stopped. "
                      "Clear the output pane to make room.")
                       .arg(OutMemo->LineCount())
                       .arg(OutMemo->Bytes() >> 20));
    }
}

void TMainForm::ShowNotice(const QString& text)
{
    // open(), not exec(): the message never holds up the window or a caller.
    auto* box = new QMessageBox(QMessageBox::Warning, QStringLiteral("Kindra"), text, QMessageBox::Ok, this);
    box->setObjectName(QStringLiteral("RunStoppedMessage"));
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->open();
}

void TMainForm::closeEvent(QCloseEvent* event)
{
    // Closing during a long run ends the run at the next turn of the event loop;
    // the window closes at once and the program ends with it, asking nothing.
    if (RunActive()) {
        m_CloseRequested = true;
        m_StopRequested = true;
    }
    QWidget::closeEvent(event);
}

bool TMainForm::eventFilter(QObject* watched, QEvent* event)
{
    // Installed on the application only while a long run goes on: Escape pressed in
    // any control of this window stops the run.
    if (RunActive() && event->type() == QEvent::KeyPress
        && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) {
        const auto* widget = qobject_cast<QWidget*>(watched);
        if (widget != nullptr && widget->window() == this) {
            StopRun();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace kindra
