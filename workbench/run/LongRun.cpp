#include "workbench/run/LongRun.h"

#include "workbench/panes/OutputView.h"
#include "workbench/text/QtText.h"
#include "workbench/widgets/EscapeKey.h"

#include "files/FileError.h"
#include "interpreter/RunDriver.h"
#include "interpreter/SystemTexts.h"
#include "workspace/Workspace.h"

#include <QApplication>
#include <QWidget>

#include <algorithm>
#include <chrono>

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

int64_t LongestLine(const TProgram& program)
{
    int64_t longest = 0;
    for (int32_t n = 0; n < program.Count(); ++n)
        longest = std::max<int64_t>(longest, static_cast<int64_t>(program.Text(n).size()));
    return longest;
}

} // namespace

TLongRun::TLongRun(QWidget& window, TWorkspace& workspace, TOutputView& pane, THooks hooks)
    : QObject(&window)
    , m_Window(window)
    , m_Workspace(workspace)
    , m_Pane(pane)
    , m_Hooks(std::move(hooks))
{
}

TLongRun::TEnd TLongRun::Run(int64_t linesBefore)
{
    // A step writes at most MaxLogLinesPerBodyLine lines, each at most a record of its
    // declaration line's length.
    m_StepOutputBound = MaxLogLinesPerBodyLine * (LongestLine(m_Workspace.Interpreter().Program) + LogLineOverhead);
    m_Stop = TStop::None;
    // The first moment runs without a look at the event loop; from then on the run is a
    // long run and the window stays alive between its slices.
    Clock::time_point sliceEnd = Clock::now() + Moment;
    bool full = false;
    m_Workspace.RunInSlices([&]() -> uint64_t {
        if (Clock::now() >= sliceEnd) {
            if (!m_Active)
                Enter();
            m_Workspace.FlushWatch();
            m_Hooks.Follow();
            QCoreApplication::processEvents();
            if (m_Stop != TStop::None)
                return 0;
            sliceEnd = Clock::now() + Slice;
        }
        const uint64_t budget = StepBudget();
        full = budget == 0;
        return budget;
    });
    const bool wasLong = m_Active;
    if (wasLong)
        Leave();
    m_Hooks.Follow();
    // Told a few times a second while it ran, a screen reader hears at its end how many
    // lines it wrote.
    if (wasLong)
        m_Pane.TellLinesCame(m_Pane.LineCount() - linesBefore);
    if (m_Stop == TStop::Close)
        return TEnd::WindowClosed;
    if (full)
        return TEnd::PaneFull;
    if (wasLong && m_Stop == TStop::Escape)
        return TEnd::StoppedByEscape;
    if (wasLong && m_Stop == TStop::Button)
        return TEnd::StoppedByButton;
    return TEnd::Done;
}

void TLongRun::StopByButton()
{
    if (m_Active && m_Stop == TStop::None)
        m_Stop = TStop::Button;
}

void TLongRun::WindowClosing()
{
    if (m_Active)
        m_Stop = TStop::Close;
}

uint64_t TLongRun::StepBudget() const
{
    if (m_Pane.IsFull())
        return 0;
    const int64_t fitting = std::min(m_Pane.RoomBytes() / std::max<int64_t>(m_StepOutputBound, 1),
                                     m_Pane.RoomLines() / MaxLogLinesPerBodyLine);
    return static_cast<uint64_t>(std::clamp<int64_t>(fitting, 1, MaxStepsPerCall));
}

void TLongRun::Enter()
{
    m_Active = true;
    m_Hooks.Lock(true);
    qApp->installEventFilter(this);
}

void TLongRun::Leave()
{
    qApp->removeEventFilter(this);
    m_Active = false;
    m_Hooks.Lock(false);
}

QString TLongRun::EndText(TEnd end) const
{
    switch (end) {
    case TEnd::PaneFull: return FullPaneText();
    case TEnd::StoppedByEscape:
    case TEnd::StoppedByButton: {
        const QString by = end == TEnd::StoppedByEscape ? tr("the Escape key") : tr("Stop step-by-step");
        const std::string_view stopped = WrittenText(TErrorCode::RunStopped);
        return tr("The run was stopped by %1. The log's line \"%2\" names the line that would have run next.")
            .arg(by, FromUtf8(stopped));
    }
    case TEnd::Done:
    case TEnd::WindowClosed: return {};
    }
    return {};
}

QString TLongRun::FullPaneText() const
{
    // The disk under the pane's temporary file is full (or failed otherwise): the pane
    // keeps what it holds, and counts as full until it is cleared.
    if (const int error = m_Pane.WriteError()) {
        return tr("The output pane could not write its lines to its temporary file (%1), so the run was "
                  "stopped. The pane keeps the %L2 lines it holds; clear it to go on.")
            .arg(FromUtf8(FileErrorMessage(error)))
            .arg(m_Pane.LineCount());
    }
    return tr("The output pane is full: it holds %L1 lines (%L2 MB), so the run was stopped. "
              "Clear the output pane to make room.")
        .arg(m_Pane.LineCount())
        .arg(m_Pane.Bytes() >> 20);
}

bool TLongRun::eventFilter(QObject* watched, QEvent* event)
{
    // Installed on the application only while a long run goes on: Escape pressed in
    // any control of the window stops the run. Its shortcut (Stop step-by-step's) is
    // overridden meanwhile, so that the key itself arrives here and is named as the
    // one that stopped the run.
    bool pressed = false;
    if (m_Active && TakeEscapeIn(m_Window, watched, event, pressed)) {
        if (pressed && m_Stop == TStop::None)
            m_Stop = TStop::Escape;
        return true;
    }
    return QObject::eventFilter(watched, event);
}

} // namespace kindra
