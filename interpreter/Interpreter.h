#pragma once

#include "interpreter/Dispatch.h"
#include "interpreter/ErrorCell.h"
#include "interpreter/Letters.h"
#include "interpreter/LogCategories.h"
#include "interpreter/Program.h"

#include <array>
#include <cstdint>
#include <string>

namespace kindra {

class THost;
class TTrace;

// 26 slots addressed by 'a' to 'z'.
struct TVariableTable {
    std::array<int32_t, LetterCount> Values{};
    std::array<bool, LetterCount> Declared{};
    std::array<std::string, LetterCount> TypeNames{}; // "No" for a letter the run has not declared
};

// Line numbers of "var", "begin" and "end.". A run uses -1 for a line it did not find,
// the syntax check -9 for a line not yet seen.
struct TSectionLines {
    int32_t VarLine = 0;
    int32_t BeginLine = 0;
    int32_t EndLine = 0;
};

// One interpreter: the cells of the language, the program as the current run decoded
// it, and the host it reads from and writes to. Its owner (a window, a kindra-cli
// command, a test) creates it and passes it to every operation, so two interpreters
// never meet. The cells keep their values from one run to the next, as the language
// expects (an "until" before any "repeat" jumps behind the "repeat" of the run before).
class TInterpreter {
public:
    // The scratch text has room for the stop's lines from the start: a run that stops
    // because memory ran out still writes them (see LogBuffer).
    explicit TInterpreter(THost& host) : Host(host) { LogBuffer.reserve(StopLineRoom); }
    TInterpreter(const TInterpreter&) = delete;
    TInterpreter& operator=(const TInterpreter&) = delete;

    // Puts every cell back to its value at program start; the host stays.
    void Reset();

    THost& Host; // where output goes and the program comes from

    TVariableTable VariableTable;
    TSectionLines SectionLines;
    std::array<bool, LogCategoryCount> LogOptions{}; // copied from the option list when a run begins
    bool IfResult = false;
    bool UntilResult = false;
    int32_t RepeatStart = 0; // latest "repeat" executed; kept from one run to the next
    int32_t StepPos = 0;     // the step cursor; 0 while no step walk is open
    bool WatchEnabled = false;
    TError LastError;

    // The program as the current run decoded it in PrepareRun.
    TProgram Program;
    // Whether a body line can write a log line: "Appropriations" or "Structrures" was
    // ticked. Without either, the body runs in a loop that has no log test in it.
    bool BodyLogged = false;
    // RefreshWatch only marks the grid stale; FlushWatch brings it up to date.
    bool WatchPending = false;
    // Where the run records its trace, or none: the owner's, which it keeps as long as
    // it wants to read it. Each run and walk clears it as it begins (PrepareRun). Set
    // between runs only; a run without one takes the loops that have no trace hooks.
    TTrace* Trace = nullptr;
    // The run loop's dispatch; the build's choice unless a test asks for the other one.
    // Kept by Reset.
    TDispatch Dispatch = DefaultDispatch();
    // Scratch text for the log line being built, reused so that a log line costs no
    // allocation. It never holds less room than StopLineRoom: a fixed line of the log
    // with its " -> " and line number ("#X05 - process stopped -> -2147483648", "END OF
    // LOG -> -1") is built here without asking for memory, also when the host has no
    // room of its own for it.
    std::string LogBuffer;
    static constexpr std::size_t StopLineRoom = 64;
    // The " -> N" endings of the line numbers logged latest, each kept where its number
    // falls (N modulo the count), so that a loop's log lines copy theirs.
    struct TLineEnding {
        int32_t Line = 0;
        uint8_t Size = 0; // 0: no ending kept here yet
        char Text[15] = {};
    };
    std::array<TLineEnding, 32> LineEndings{};

    // The stop line ("#X05 - process stopped") of the current run or walk is in the log:
    // set by WriteRunStopped, cleared by PrepareRun. A run that memory cuts short right
    // behind it writes it only once.
    bool StopLogged = false;
    // The line the run stops on when memory runs out in the body's work (std::bad_alloc
    // from the log, the host or the trace, which goes on as an exception): the line of
    // the log line that found no room (for a jump's log line, the line it jumps to), or
    // the line of a failed division. Each call that meets the failure writes it on its
    // way out, so that the run loop keeps nothing for it; the trace says its own
    // (TTrace::MemoryRanOutAt). NoLine while none has, in the slice under way.
    static constexpr int32_t NoLine = INT32_MIN;
    int32_t UnwoundCursor = NoLine;
};

// Clears the variables, scans the section lines, copies the options (see the run).
void PrepareRun(TInterpreter& in);

// "OUTPUT-Section" and one record per declared letter, in alphabetical order.
void WriteOutputSection(TInterpreter& in);

// Marks the watch grid stale. The grid is written by FlushWatch, at the moments the
// user can see it; what it shows is the same as if it had been written here.
inline void RefreshWatch(TInterpreter& in) { in.WatchPending = true; }

// Writes the watch grid when a RefreshWatch is pending: the caption row, then one row
// per declared letter in alphabetical order (only the caption row with the watch off).
void FlushWatch(TInterpreter& in);

} // namespace kindra
