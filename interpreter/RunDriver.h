#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <limits>
#include <utility>

namespace kindra {

class TInterpreter;

enum class TRunStatus {
    Running, // declaration letters or body lines remain
    Ended,   // the run reached its end: "END OF PROGRAM BODY", output section, "END OF LOG"
    Stopped, // a stopping error or an interruption ended it: "#X05 - process stopped", "END OF LOG"
};

// The most log lines one step of a run writes, its stop included, whatever the log
// options: a host that hands a run its steps by the room it has left (the window's
// output pane) counts on it. A declared letter writes its record (the last one also
// "START OF PROGRAM BODY"). A body line's work tests its line for "else", "repeat",
// "until", "if" and an assignment, each test once, in that order, on the line the
// tests before it left the cursor on: "else" writes nothing and moves two lines on;
// "repeat" writes one line and leaves the cursor on itself, where no later test holds;
// "until" writes one and moves; "if" writes two and lands on its branch; an assignment
// writes its record, or "#34" in its place; a stop then adds "#X05 - process
// stopped". So at most 1 + 2 + 1 + 1: an "until" (reached directly, or two below an
// "else") that jumps back onto an "if" whose branch divides by zero. The run's tail
// after its last step (the output section) belongs to no step.
inline constexpr int64_t MaxLogLinesPerBodyLine = 5;

// One press of Execute, split into steps so that its host can run it in slices and stay
// responsive between them. A step is one declared letter (one log record of the
// declaration part) or one call of the body line work.
class TRun {
public:
    explicit TRun(TInterpreter& in) : m_In(in) {}

    // PrepareRun, "START OF LOG" and "VAR-Section".
    void Begin();

    // Takes at most `budget` steps. The declarations come first; when they are done it
    // writes "START OF PROGRAM BODY" and returns, so that a host can count the two parts'
    // steps apart. When the body is done, writes the run's tail and returns Ended or
    // Stopped; returns Running while steps remain.
    TRunStatus Continue(uint64_t budget);

    // Ends a run that is still Running as a stopping error ends it: "#X05 - process
    // stopped" with the line that would have been worked on next (a declaration line,
    // or the body line at the cursor), then "END OF LOG".
    void Interrupt();

    // Ends a run whose Begin, Continue or Interrupt an exception (memory running out)
    // left halfway, as Interrupt ends it: "#X05 - process stopped" with the line the
    // run had reached, unless it is in the log already, then "END OF LOG", and the
    // grid. The line reached is the one whose work met the failure: line 1 while the
    // run is prepared, a declaration line, "begin", the body line ExecuteBodyLines
    // names, or in the run's tail the line the body left the cursor on. It asks for no
    // memory: a line the host has no room for either is left out. A run whose lines
    // were all written keeps its status.
    void StopOnFailure();

    // Called once per run, when the declarations are done: after "START OF PROGRAM BODY"
    // is written and before the body's first line runs, also for a program without
    // declarations or without a body. What it puts into the cells is what the body
    // finds there, as if lines right behind "begin" had assigned it; it writes no log
    // line and no trace entry. A task's case gives a program its input this way, since
    // the language has no input statement. Set before Begin; kept from run to run.
    void SetAtBodyStart(std::function<void(TInterpreter&)> atBodyStart) { m_AtBodyStart = std::move(atBodyStart); }

    TRunStatus Status() const { return m_Status; }
    bool InDeclarations() const { return m_InDeclarations; }
    uint64_t BodyLinesExecuted() const { return m_Executed; }
    uint64_t LettersDeclared() const { return m_Declared; }

private:
    void DeclareSome(uint64_t budget);
    // "END OF LOG", the run's status, the grid.
    void Close(TRunStatus status);

    TInterpreter& m_In;
    int32_t m_Cursor = 0;
    // Inside the declaration line at the cursor: where its next letter is looked for.
    std::size_t m_LetterPos = 0;
    // The declaration line at the cursor has its trace entry.
    bool m_LineTraced = false;
    bool m_InDeclarations = false;
    uint64_t m_Executed = 0;
    uint64_t m_Declared = 0;
    TRunStatus m_Status = TRunStatus::Ended;
    std::function<void(TInterpreter&)> m_AtBodyStart;
};

// The steps a bound of `limit` leaves the run's current part, as kindra-cli's
// --max-steps counts them: the body's lines and, apart, the declaration part's letters,
// each of which writes one record. A host that hands the run no more than this per
// slice and interrupts it at 0 stops it where --max-steps stops it.
inline uint64_t StepsLeftWithin(const TRun& run, uint64_t limit)
{
    return limit - (run.InDeclarations() ? run.LettersDeclared() : run.BodyLinesExecuted());
}

// Runs a begun run to its end in slices: before each slice `nextBudget()` says how many
// steps it may take, and 0 interrupts the run. The window, kindra-cli and a whole run
// all drive a run through this one loop.
template <typename TNextBudget>
TRunStatus RunInSlices(TRun& run, TNextBudget&& nextBudget)
{
    while (run.Status() == TRunStatus::Running) {
        const uint64_t budget = nextBudget();
        if (budget == 0) {
            run.Interrupt();
            break;
        }
        run.Continue(budget);
    }
    return run.Status();
}

// The whole run of one Execute, without a bound on the number of steps.
TRunStatus ExecuteProgram(TInterpreter& in);

} // namespace kindra
