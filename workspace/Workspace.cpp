#include "workspace/Workspace.h"

#include "workspace/Timeline.h"
#include "workspace/TraceChanges.h"

#include "checker/QuietCheck.h"
#include "checker/SyntaxCheck.h"
#include "interpreter/Statements.h"
#include "interpreter/StepWalk.h"
#include "interpreter/SystemTexts.h"

#include <algorithm>
#include <new>
#include <utility>

namespace kindra {
namespace {

// The most findings a run or walk reports: a division by zero and the stop it causes.
// Room for them is had before it begins, so that a stop for lack of memory reports its
// own without asking for any.
constexpr std::size_t MostRunFindings = 2;

} // namespace

TWorkspace::TWorkspace(TWorkspaceHost& host)
    : m_Host(host)
    , m_In(host)
{
    m_Host.m_Workspace = this;
    m_In.Trace = &m_Trace;
    m_DeclaringLines.fill(-1);
}

TWorkspace::~TWorkspace() { m_Host.m_Workspace = nullptr; }

void TWorkspace::SetTraceKept(bool kept)
{
    if (Running() || WalkOpen())
        return;
    m_TraceKept = kept;
    if (!kept) {
        EndStepLook();
        m_Trace.Clear();
        m_RunVisitsValid = false;
        m_Visits.reset();
    }
}

void TWorkspace::BeginRun()
{
    if (Running() || WalkOpen())
        return;
    m_RunFindings.clear();
    m_Grid.Changed = {};
    m_RunVisitsValid = false;
    m_Visits.reset();
    EndStepLook();
    // A trace not kept is none: the Trace window shows no earlier walk's as this run's.
    if (!m_TraceKept)
        m_Trace.Clear();
    m_In.Trace = m_TraceKept ? &m_Trace : nullptr;
    m_Run.emplace(m_In);
    try {
        m_RunFindings.reserve(MostRunFindings);
        m_Run->Begin();
        m_Host.WatchChanged();
    } catch (const std::bad_alloc&) {
        RunOutOfMemory();
    }
}

TRunStatus TWorkspace::ContinueRun(uint64_t budget)
{
    if (!Running())
        return m_Run ? m_Run->Status() : TRunStatus::Ended;
    try {
        if (m_Run->Continue(budget) != TRunStatus::Running)
            RunEnded();
    } catch (const std::bad_alloc&) {
        RunOutOfMemory();
    }
    return m_Run->Status();
}

void TWorkspace::InterruptRun()
{
    if (!Running())
        return;
    try {
        m_Run->Interrupt();
        RunEnded();
    } catch (const std::bad_alloc&) {
        RunOutOfMemory();
    }
}

void TWorkspace::RunOutOfMemory()
{
    if (!m_Host.MemoryRanOut())
        throw;
    m_Run->StopOnFailure();
    IfMemoryAllows([this] { RunEnded(); });
}

void TWorkspace::RunEnded()
{
    // The run's changes are against the start of its body, where every value is 0. A
    // trace that is not whole does not know the last values, the grid's last writing
    // does: the run's last refresh wrote them (and a stop writes the grid before the
    // failing line's result could reach it).
    const bool whole = m_In.Trace != nullptr && !m_Trace.IsCut();
    if (whole) {
        m_Grid.Changed = ChangedLetters(m_Trace, 0, m_Trace.Size());
    } else {
        for (std::size_t slot = 0; slot < m_Grid.Changed.size(); ++slot)
            m_Grid.Changed[slot] = m_WrittenValues[slot] != 0;
    }
    m_RunVisitsValid = whole;
    m_Host.WatchChanged();
}

void TWorkspace::FlushWatch() { kindra::FlushWatch(m_In); }

void TWorkspace::WalkBegins()
{
    // What needs memory comes first: a walk that finds none has changed nothing.
    // Until the walk writes the grid it still shows the run before, which is kept for
    // a look back at those first presses.
    TWatchGrid earlier = m_Grid;
    m_RunFindings.reserve(MostRunFindings);
    m_RunFindings.clear();
    m_Grid.Changed = {};
    m_Grid.Stale = true;
    earlier.Changed = {};
    earlier.Stale = true;
    m_Earlier = std::move(earlier);
    m_WalkWroteGrid = false;
    m_History.Clear();
    m_HistoryAt = 0;
    m_HistoryCut = false;
    m_LookBack.reset();
    m_StepShown = 0;
    m_RunVisitsValid = false;
    m_Visits.reset();
    m_In.Trace = &m_Trace;
}

void TWorkspace::Press(TStepView& view)
{
    if (Running())
        return;
    const bool opens = !WalkOpen();
    // How far the press came, for memory that runs out on the way.
    enum class TPhase { Before, Pressing, Pressed } phase = TPhase::Before;
    try {
        if (opens)
            WalkBegins();
        // A look back ends here: the press goes on from the newest state.
        m_LookBack.reset();
        m_StepShown = 0;
        m_HistoryAt = m_History.Count();
        // The first press clears the trace as it prepares the run.
        const uint64_t from = opens ? 0 : m_Trace.Size();
        const bool declaration = m_In.StepPos > 0 && m_In.StepPos < m_In.SectionLines.BeginLine;
        phase = TPhase::Pressing;
        StepPress(m_In, view);
        phase = TPhase::Pressed;
        m_Grid.Changed = ChangedLetters(m_Trace, from, m_Trace.Size());
        if (WalkOpen())
            RecordPress(declaration);
        else
            EndHistory();
        m_Host.WatchChanged();
    } catch (const std::bad_alloc&) {
        if (!m_Host.MemoryRanOut())
            throw;
        // A press cut short leaves its walk open (StepPress); one done, with only its
        // history left to record, is stopped between presses, as Escape stops it.
        if (phase == TPhase::Pressing || (phase == TPhase::Pressed && WalkOpen()))
            StepFailed(m_In, view);
        EndHistory();
        IfMemoryAllows([this] { m_Host.WatchChanged(); });
    }
}

void TWorkspace::RecordPress(bool declaration)
{
    if (m_HistoryCut || m_Trace.IsCut()) {
        m_History.Clear();
        m_HistoryAt = 0;
        m_HistoryCut = true;
        return;
    }
    m_History.Record({m_Trace.Size(), m_In.StepPos - 1, declaration, m_WalkWroteGrid});
    m_HistoryAt = m_History.Count();
}

void TWorkspace::EndHistory()
{
    m_History.Clear();
    m_HistoryAt = 0;
    m_HistoryCut = false;
    m_LookBack.reset();
    m_StepShown = 0;
}

void TWorkspace::Stop(TStepView& view)
{
    if (Running())
        return;
    StepStop(m_In, view);
    EndHistory();
    m_Host.WatchChanged();
}

void TWorkspace::InterruptWalk(TStepView& view)
{
    if (!WalkOpen())
        return;
    try {
        StepInterrupt(m_In, view);
    } catch (const std::bad_alloc&) {
        if (!m_Host.MemoryRanOut())
            throw;
        StepFailed(m_In, view);
    }
    EndHistory();
    IfMemoryAllows([this] { m_Host.WatchChanged(); });
}

bool TWorkspace::ShowPress(int press)
{
    if (press < 1 || press > m_History.Count())
        return false;
    m_HistoryAt = press;
    m_StepShown = 0;
    if (press == m_History.Count()) {
        m_LookBack.reset();
    } else {
        const TWatchRow captions = m_Grid.Rows.empty() ? TWatchRow {} : m_Grid.Rows.front();
        m_LookBack = m_History.GridAfter(press, m_Trace, m_Earlier, captions, m_In.WatchEnabled);
    }
    m_Host.WatchChanged();
    return true;
}

bool TWorkspace::ShowStep(uint64_t steps)
{
    if (Running() || steps == 0 || steps > m_Trace.Size())
        return false;
    m_HistoryAt = m_History.Count();
    if (steps == m_Trace.Size()) {
        m_LookBack.reset();
        m_StepShown = 0;
    } else {
        const TWatchRow captions = m_Grid.Rows.empty() ? TWatchRow {} : m_Grid.Rows.front();
        m_LookBack = GridAtStep(m_Trace, steps, m_In.SectionLines.BeginLine, captions, m_In.WatchEnabled);
        m_StepShown = steps;
    }
    m_Host.WatchChanged();
    return true;
}

void TWorkspace::EndStepLook()
{
    if (m_StepShown == 0)
        return;
    m_StepShown = 0;
    m_LookBack.reset();
    m_Host.WatchChanged();
}

void TWorkspace::Check()
{
    if (Running() || WalkOpen())
        return;
    m_CheckFindings.clear();
    m_Checking = true;
    RunSyntaxCheck(m_Host, m_In.SectionLines, m_In.LastError);
    m_Checking = false;
    FindDeclaringLines();
}

bool TWorkspace::CheckStopped() const
{
    return std::any_of(
        m_CheckFindings.begin(), m_CheckFindings.end(), [](const TFinding& finding) { return finding.Stops; });
}

void TWorkspace::FindDeclaringLines()
{
    m_DeclaringLines.fill(-1);
    const bool warned = std::any_of(m_CheckFindings.begin(), m_CheckFindings.end(),
        [](const TFinding& finding) { return finding.Code == TErrorCode::Unused; });
    if (!warned)
        return;
    m_DeclaringLines
        = FirstDeclaringLines([this](int32_t n) { return m_Host.ProgramLine(n); }, m_In.SectionLines.BeginLine);
}

int32_t TWorkspace::MarkLine(const TFinding& finding) const
{
    return MarkLineOf(finding, m_DeclaringLines);
}

std::span<const uint64_t> TWorkspace::Visits() const
{
    if (!m_RunVisitsValid)
        return {};
    if (!m_Visits)
        m_Visits = VisitsPerLine(m_Trace);
    return *m_Visits;
}

void TWorkspace::WatchRowCount(int32_t rows)
{
    // Every refresh sets the row count before it writes a cell, from the values the
    // interpreter holds then.
    m_Grid.SetRowCount(rows);
    m_Grid.Stale = false;
    m_WalkWroteGrid = true;
    m_WrittenValues = m_In.VariableTable.Values;
    m_Host.WatchChanged();
}

void TWorkspace::WatchCell(int column, int32_t row, std::string_view text)
{
    m_Grid.SetCell(column, row, text);
    m_Host.WatchChanged();
}

void TWorkspace::Found(const TFinding& finding) { (m_Checking ? m_CheckFindings : m_RunFindings).push_back(finding); }

std::string WrittenCode(const TFinding& finding)
{
    std::string code(ErrorCodeText(finding.Code));
    if (finding.Code == TErrorCode::Unused) {
        code.push_back('[');
        code.push_back(finding.Letter);
        code.push_back(']');
    }
    return code;
}

} // namespace kindra
