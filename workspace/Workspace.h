#pragma once

#include "workspace/History.h"
#include "workspace/WatchGrid.h"
#include "workspace/WorkspaceHost.h"

#include "interpreter/Finding.h"
#include "interpreter/Interpreter.h"
#include "interpreter/LineTexts.h"
#include "interpreter/RunDriver.h"
#include "interpreter/Trace.h"

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace kindra {

class TStepView;

// One learner's work: the interpreter with its trace, the Execute (in slices) or step
// walk in progress, the walk's history, the watch grid's rows with the values the
// latest press or run changed, the visit counts of the latest Execute, and the
// findings of the latest check and the latest run, all as data. Its owner (a window, a
// kindra-cli command, a test) supplies the host and draws what it reads here; each
// owner has its own workspace, and so its own interpreter.
//
// The commands keep the window's rules: a run and a walk never overlap, and a check
// waits for both to end (the window's lock keeps their buttons apart; here a command
// asked for out of turn does nothing).
class TWorkspace {
public:
    explicit TWorkspace(TWorkspaceHost& host);
    ~TWorkspace();
    TWorkspace(const TWorkspace&) = delete;
    TWorkspace& operator=(const TWorkspace&) = delete;

    const TInterpreter& Interpreter() const { return m_In; }
    // The trace of the latest Execute or walk.
    const TTrace& Trace() const { return m_Trace; }
    // Whether an Execute keeps a trace (it does unless told otherwise: kindra-cli's run
    // and a benchmark keep none). A walk always keeps its own, which its history is read
    // from. Between commands only; without one the trace is empty.
    void SetTraceKept(bool kept);
    bool TraceKept() const { return m_TraceKept; }
    void SetTraceLimitBytes(uint64_t bytes) { m_Trace.SetLimitBytes(bytes); }

    // Execute. BeginRun prepares the run and writes its first lines; ContinueRun takes at
    // most `budget` steps (TRun::Continue); InterruptRun ends it as a stop does. When the
    // run ends, its changed values, findings and visit counts are ready.
    //
    // Memory that runs out in any of them (or in a press, Stop aside) is the host's to
    // decide (TWorkspaceHost::MemoryRanOut): by default the run or walk is stopped as
    // Escape stops it, at the line it had reached, and the command returns as usual.
    void BeginRun();
    TRunStatus ContinueRun(uint64_t budget);
    void InterruptRun();
    bool Running() const { return m_Run && m_Run->Status() == TRunStatus::Running; }
    // The latest run; only after a BeginRun.
    const TRun& Run() const { return *m_Run; }
    // Runs the begun run to its end as kindra::RunInSlices does: before each slice
    // `nextBudget()` gives its steps, 0 interrupting the run.
    template <typename TNextBudget>
    TRunStatus RunInSlices(TNextBudget&& nextBudget)
    {
        while (Running()) {
            const uint64_t budget = nextBudget();
            if (budget == 0)
                InterruptRun();
            else
                ContinueRun(budget);
        }
        return m_Run ? m_Run->Status() : TRunStatus::Ended;
    }
    // Writes the watch grid's rows if the run has changed them since (the core writes
    // them only at the moments they can be seen).
    void FlushWatch();

    // The step walk (StepPress, StepStop, StepInterrupt); the view is the owner's lock
    // and line colouring. Each press goes into the history; the walk's end ends it.
    void Press(TStepView& view);
    void Stop(TStepView& view);
    void InterruptWalk(TStepView& view);
    bool WalkOpen() const { return m_In.StepPos != 0; }

    // The Syntax check (RunSyntaxCheck) on the cells it shares with the interpreter.
    void Check();
    // Whether a stage stopped the latest check.
    bool CheckStopped() const;

    // The findings of the latest check and of the latest run or walk, in the order
    // their log lines were written.
    std::span<const TFinding> CheckFindings() const { return m_CheckFindings; }
    std::span<const TFinding> RunFindings() const { return m_RunFindings; }
    // The program line a finding marks: the line it names, and for a "#33" warning
    // (whose log line names none) the first declaration line that names its letter;
    // -1 for none.
    int32_t MarkLine(const TFinding& finding) const;

    // The watch grid as it is to be shown: the rows the core wrote, or during a look
    // back those of the press looked at; row 0 is the caption row.
    const TWatchRows& Watch() const { return Shown().Rows; }
    // Whether the row's value is one the press or run shown changed: after a press, the
    // values that differ from the press before (a letter new in the grid against 0);
    // after Execute, those that differ from the start of the run's body.
    bool ValueChanged(std::size_t row) const { return Shown().ValueChanged(row); }
    // Whether the rows are what the run before the open walk left, which the walk has
    // not replaced yet (it writes the grid first when it declares a letter).
    bool WatchStale() const { return Shown().Stale; }

    // How often the latest Execute passed each line it read (VisitedLines), counted
    // from its trace the first time they are asked for; empty after a walk began, and
    // for a run whose trace was not kept or was cut.
    std::span<const uint64_t> Visits() const;
    const TLineTexts& VisitedLines() const { return m_Trace.Texts; }

    // The open walk's history: how many presses it holds, and which one is shown (from
    // 1; the newest unless a look back is under way); 0 and 0 while no walk is open.
    int HistoryPresses() const { return m_History.Count(); }
    int HistoryPress() const { return m_History.Count() == 0 ? 0 : m_HistoryAt; }
    const TPress& HistoryAt(int press) const { return m_History.At(press); }
    bool LookingBack() const { return m_LookBack.has_value(); }
    // Shows the grid after the press (from 1), rebuilt from the trace; the newest press
    // ends the look back. False, and nothing changes, for a press the history lacks.
    bool ShowPress(int press);

    // The timeline: shows the grid after the trace's first `steps` entries (from 1), as
    // a look back shows a press's (GridAtStep), and leaves the run, the walk and its
    // history as they are; a look back at a press ends. The trace's last step ends the
    // look, as does a press, a run, ShowPress or the walk's end. False, and nothing
    // changes, for a step the trace lacks or while a run goes on.
    bool ShowStep(uint64_t steps);
    void EndStepLook();
    // The step shown; 0 while none is.
    uint64_t StepShown() const { return m_StepShown; }

private:
    friend class TWorkspaceHost;
    void WatchRowCount(int32_t rows);
    void WatchCell(int column, int32_t row, std::string_view text);
    void Found(const TFinding& finding);

    const TWatchGrid& Shown() const { return m_LookBack ? *m_LookBack : m_Grid; }
    void RunEnded();
    // Memory ran out in a command of the run: stops it, or lets the exception go on, as
    // the host says. Called inside the handler.
    void RunOutOfMemory();
    void WalkBegins();
    void RecordPress(bool declaration);
    void EndHistory();
    void FindDeclaringLines();

    TWorkspaceHost& m_Host;
    TInterpreter m_In;
    TTrace m_Trace;
    bool m_TraceKept = true;
    std::optional<TRun> m_Run;

    bool m_Checking = false;
    std::vector<TFinding> m_CheckFindings;
    std::vector<TFinding> m_RunFindings;
    // The first declaration line that names each letter, as the latest check read the
    // program; -1 for a letter none names.
    std::array<int32_t, LetterCount> m_DeclaringLines {};

    TWatchGrid m_Grid; // the rows the core wrote last
    // The values the grid's rows were last written from (see RunEnded).
    std::array<int32_t, LetterCount> m_WrittenValues {};
    TWatchGrid m_Earlier; // what the run before the open walk left in the grid
    bool m_WalkWroteGrid = false;
    std::optional<TWatchGrid> m_LookBack;
    uint64_t m_StepShown = 0; // the look back is the timeline's, at this step
    TWalkHistory m_History;
    int m_HistoryAt = 0;
    // The trace reached its limit during the open walk: what its history would rebuild
    // past that point is not in it, so the history has ended.
    bool m_HistoryCut = false;

    // The latest Execute's trace is whole and no walk has begun since.
    bool m_RunVisitsValid = false;
    mutable std::optional<std::vector<uint64_t>> m_Visits;
};

// The code a finding's log line begins with: "#22", "#33[b]", "#X05".
std::string WrittenCode(const TFinding& finding);

} // namespace kindra
