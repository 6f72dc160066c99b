#pragma once

#include "interpreter/Dispatch.h"
#include "interpreter/Interpreter.h"
#include "interpreter/StepWalk.h"
#include "interpreter/Trace.h"
#include "tests/interpreter/ReferenceRun.h"
#include "tests/support/TestHost.h"

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace kindra::test {

// One command of a window on the program in its input pane: Execute, a whole step walk
// (pressed until it closes), or a walk stopped after a number of presses. A run or a
// walk that does not end by itself is bounded (Bound body line calls, or Bound
// presses) and then interrupted, as the window's Escape interrupts it.
enum class TCommandKind { Execute, Walk, WalkThenStop };

struct TCommand {
    TCommandKind Kind = TCommandKind::Execute;
    std::vector<std::string> Program;
    std::array<bool, 5> LogOptions{true, true, true, true, true};
    bool Watch = true;
    bool Traced = false;    // the run records a trace (the run loop with trace hooks)
    bool OfferRoom = false; // the host offers room for log lines to be built in
    std::size_t Block = 0;  // the host lends a block of this many bytes for log lines
    uint64_t Slice = UINT64_MAX; // steps per slice of an Execute
    uint64_t Bound = 5000;
    int Presses = 0; // WalkThenStop
};

// The walk's requests of the window as text: "lock", "unlock", "green 3", "restore 2".
class TRecordingView : public TStepView {
public:
    std::vector<std::string> Events;
    void LockControls() override { Events.push_back("lock"); }
    void UnlockControls() override { Events.push_back("unlock"); }
    void HighlightLine(int32_t line) override { Events.push_back("green " + std::to_string(line)); }
    void RestoreLineColour(int32_t line) override { Events.push_back("restore " + std::to_string(line)); }
};

// What a window shows and what the interpreter keeps after a command, as comparable
// values; the output pane and the walk's view are seen in place, valid while the side
// they come from is left alone.
struct TObserved {
    std::span<const std::string> Output;
    std::span<const std::string> ViewEvents;
    std::vector<std::array<std::string, 3>> Grid;
    // The interpreter's cells read into the reference's record of them.
    TReferenceCells Cells;
    // The body lines the latest Execute worked on; 0 after a walk.
    uint64_t BodyLines = 0;
};

// An interpreter on a test host, with the view of its walks and its trace: one window's.
class TInterpreterSide {
public:
    explicit TInterpreterSide(TDispatch dispatch) { State.Dispatch = dispatch; }
    TInterpreterSide(const TInterpreterSide&) = delete;
    TInterpreterSide& operator=(const TInterpreterSide&) = delete;

    void Apply(const TCommand& command);
    TObserved Observe() const;

    TTestHost Host;
    TInterpreter State{Host};
    TRecordingView View;
    TTrace Trace;
    uint64_t BodyLines = 0; // of the latest command
};

class TReferenceSide {
public:
    void Apply(const TCommand& command);
    TObserved Observe() const;

    TReferenceRun Run;
    uint64_t BodyLines = 0; // of the latest command
};

// The command in one line: its kind, what is not as at start-up, the bound, the
// program's length and its first lines.
std::string Describe(const TCommand& command);

// Every difference between two observations, one per line, naming the field and, for
// the output pane and the events, the first line that differs with a few lines around
// it; empty when they agree.
std::string Differences(const TObserved& expected, const TObserved& actual, std::string_view expectedName,
    std::string_view actualName);

} // namespace kindra::test
