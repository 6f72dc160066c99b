#pragma once

#include <array>
#include <cstdint>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

namespace kindra::test {

// A second interpreter of the language, for the tests only: the run, the body line work
// and the step walk written line by line over the program's text, as plainly as the
// language's rules put them. It decodes nothing ahead and keeps no code of the lines:
// every test of the body line work reads the text of the line at the cursor as it
// stands at that moment, and every line number is a plain integer wide enough that no
// jump can wrap it. Only the classifier and the statement splitter are shared with the
// core (ClassifyLine, SplitStatement); the cells, the cursor loop, the statements, the
// operand values and the log lines are its own.
//
// Where the core has chosen what the rules leave open, the reference chooses the same:
//  - the run sees the lines above the first empty one (line 0 included): a jump below
//    them, or below the program, lands on an empty line;
//  - a declaration line without ":" declares nothing;
//  - an operand text without a value counts 0; a number text beyond 32 bits wraps; a
//    zero divisor leaves 0 in the target; -2147483648 / -1 gives -2147483648; a
//    comparison on a character other than ">", "<", "=" does not hold;
//  - a step walk whose cursor lands past the line after "end." closes in that press;
//  - a run is bounded by a number of body line calls: the one that would exceed it is
//    not made, and the run ends as an interrupted run ends ("#X05 - process stopped"
//    with the cursor, then "END OF LOG"), as does a walk interrupted between presses.

// The error cell: Active, Code, Line, Stopped.
struct TReferenceError {
    bool Active = false;
    std::string Code;
    int64_t Line = 0;
    bool Stopped = false;
};

// The cells of the language, with their values at program start. The control cells
// (RepeatStart above all) keep their values from one run to the next.
struct TReferenceCells {
    std::array<int32_t, 26> Values{};
    std::array<bool, 26> Declared{};
    std::array<std::string, 26> TypeNames{};
    int64_t VarLine = 0;
    int64_t BeginLine = 0;
    int64_t EndLine = 0;
    std::array<bool, 5> LogOptions{};
    bool WatchEnabled = false;
    bool IfResult = false;
    bool UntilResult = false;
    int64_t RepeatStart = 0;
    int64_t StepPos = 0;
    TReferenceError LastError;
};

// The window as the reference sees it: the input pane, the two option lists, and what
// the run writes back (the output pane, the watch grid, the walk's highlighting and
// lock as "lock", "unlock", "green N", "restore N").
struct TReferenceWindow {
    std::vector<std::string> Program;
    std::array<bool, 5> LogOptions{true, true, true, true, true};
    bool Watch = true;
    std::vector<std::string> Output;
    std::vector<std::array<std::string, 3>> Grid{{"Name", "Type", "Value"}};
    std::vector<std::string> ViewEvents;
};

enum class TReferenceStatus { Ended, Stopped };

class TReferenceRun {
public:
    static constexpr uint64_t Unbounded = std::numeric_limits<uint64_t>::max();

    TReferenceWindow Window;
    TReferenceCells Cells;
    // The body line calls the latest Execute made.
    uint64_t BodyLinesExecuted = 0;

    // One press of Execute, making at most `maxBodyLines` calls of the body line work.
    TReferenceStatus Execute(uint64_t maxBodyLines = Unbounded);
    // One press of "Step-by-step".
    void StepPress();
    // "Stop step-by-step".
    void StepStop();
    // Ends an open walk as an interrupted run ends; nothing while no walk is open.
    void StepInterrupt();

private:
    // Line n of the program as the run sees it: the empty text at or below the first
    // empty line, past the last line and below line 0.
    std::string_view Line(int64_t n) const;

    void PrepareRun();
    void WriteLog(int category, std::string_view message, int64_t line);
    std::string FormatVariable(char letter) const;
    void WriteOutputSection();
    void RefreshWatch();

    void SetError(bool active, std::string_view code, int64_t line);
    void ReportError();
    void ClearError();
    void ResetError();

    int32_t OperandValue(std::string_view text) const;
    int32_t ApplyOperator(std::string_view left, std::string_view right, char op);
    bool Compare(std::string_view left, std::string_view right, char op) const;

    void DeclareLine(std::string_view text, int64_t n);
    void ExecuteBodyLine(int64_t& cursor);
    void DoElse(int64_t& cursor);
    void DoRepeat(int64_t& cursor);
    void DoUntil(int64_t& cursor);
    void DoIf(int64_t& cursor);
    void AssignPlain(int64_t& cursor);
    void AssignOperation(int64_t& cursor);

    // The lines above the first empty one, taken when the run begins (the window is
    // locked while a walk is open, so they cannot change under it).
    std::vector<std::string> m_Seen;
};

} // namespace kindra::test
