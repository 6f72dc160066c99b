#pragma once

#include "interpreter/Interpreter.h"
#include "interpreter/Log.h"
#include "interpreter/Trace.h"

#include <cstdint>
#include <new>
#include <string_view>

// The run's inner work: inlined into the run loop, so that its operands stay in
// registers.
#define KINDRA_HOT_INLINE [[gnu::always_inline]] inline

namespace kindra {

// Every statement works on the line at the cursor of the program decoded by
// PrepareRun. The assignments' work is defined here, inline, because a run may execute
// it hundreds of millions of times; what is rare (log lines, the division error) is out
// of line.

// declaration -> letter { "," letter } ":" type
// Declares the lower-case letters before the line's first ":" with the text after its
// last ":" as their type, logging one record per letter. Declares at most `budget`
// letters, starting with the letter at `from` (a character position); returns where
// the next call goes on, or npos when the line is done. A line without ":" declares
// nothing.
std::size_t DeclareLetters(TInterpreter& in, std::string_view line, int32_t lineNumber, std::size_t from,
    uint64_t& budget);

// The whole declaration line, one trace entry when the run keeps a trace.
void DeclareLine(TInterpreter& in, std::string_view line, int32_t lineNumber);

namespace detail {

// An operand's value as the line's form says: the variable's slot or the constant itself.
template <bool Constant>
KINDRA_HOT_INLINE int32_t OperandOf(const int32_t* values, int32_t field)
{
    if constexpr (Constant)
        return field;
    else
        return values[field];
}

template <TForm Form>
inline constexpr bool LeftConstant = InfoOf(Form).LeftConstant;
template <TForm Form>
inline constexpr bool RightConstant = InfoOf(Form).RightConstant;

// The condition an "if" or "until" line carries: the line below it, decoded.
template <TForm Form>
KINDRA_HOT_INLINE bool ConditionHolds(const int32_t* values, const TLineCode& line)
{
    return CompareValues(OperandOf<LeftConstant<Form>>(values, line.Left),
        OperandOf<RightConstant<Form>>(values, line.Right), InfoOf(Form).Op);
}

// WriteLog, reduced to nothing in a run whose body logs nothing.
template <bool Logged>
KINDRA_HOT_INLINE void BodyLog(TInterpreter& in, LogCategory category, TFixedLine message, int32_t line)
{
    if constexpr (Logged)
        WriteLog(in, category, message, line);
}

template <bool Logged>
KINDRA_HOT_INLINE void BodyRecord(TInterpreter& in, int target, int32_t line)
{
    if constexpr (Logged)
        WriteVariableLog(in, LogAssignments, LetterAt(target), line);
}

// The target's new value, when it differs from the one before.
template <bool Traced>
KINDRA_HOT_INLINE void TraceChange(TInterpreter& in, int target, int32_t before, int32_t after)
{
    if constexpr (Traced) {
        if (before != after)
            in.Trace->Change(target, after);
    }
}

} // namespace detail

// "else", "repeat", "until" and "if" move the cursor: they are written into the run
// loop itself (interpreter/BodyLinesLoop.inc), which moves a pointer to the decoded
// line rather than a line number.

// letter ":=" operand
template <TForm Form, bool Logged = true, bool Traced = false>
KINDRA_HOT_INLINE void AssignPlain(TInterpreter& in, int32_t* values, const TLineCode& line, int32_t cursor)
{
    const int32_t before = values[line.Target];
    values[line.Target] = detail::OperandOf<detail::LeftConstant<Form>>(values, line.Left);
    detail::TraceChange<Traced>(in, line.Target, before, values[line.Target]);
    detail::BodyRecord<Logged>(in, line.Target, cursor);
}

// letter ":=" operand ("+" | "-" | "*" | "/") operand
// Returns false, changing nothing, when the divisor of "/" is 0: the caller reports it
// (FailDivision), since only the run knows what the grid must show then.
template <TForm Form, bool Logged = true, bool Traced = false>
[[nodiscard]] KINDRA_HOT_INLINE bool AssignOperation(TInterpreter& in, int32_t* values, const TLineCode& line, int32_t cursor)
{
    const int32_t left = detail::OperandOf<detail::LeftConstant<Form>>(values, line.Left);
    const int32_t right = detail::OperandOf<detail::RightConstant<Form>>(values, line.Right);
    constexpr char op = InfoOf(Form).Op;
    if constexpr (op == '/') {
        if (right == 0) [[unlikely]]
            return false;
    }
    const int32_t before = values[line.Target];
    values[line.Target] = Operate<op>(left, right);
    detail::TraceChange<Traced>(in, line.Target, before, values[line.Target]);
    detail::BodyRecord<Logged>(in, line.Target, cursor);
    // No error to report: within a run or a walk the cell is clear whenever no error is
    // pending, since PrepareRun starts it clear and every error is reported and cleared
    // at once; a zero divisor is the caller's (false above).
    return true;
}

// letter ":=" variable "/" constant, the constant neither 0 nor -1: as AssignOperation,
// with the division done by multiplication. `Negative`: the constant is below 0.
template <bool Negative, bool Logged = true, bool Traced = false>
KINDRA_HOT_INLINE void AssignDivideByConstant(TInterpreter& in, int32_t* values, const TLineCode& line, int32_t cursor)
{
    const int32_t before = values[line.Target];
    values[line.Target] = Divide(values[line.Dividend], {DivisorOf(line).Multiplier, Negative});
    detail::TraceChange<Traced>(in, line.Target, before, values[line.Target]);
    detail::BodyRecord<Logged>(in, line.Target, cursor);
}

// The zero divisor of the operation assignment at the cursor: "#34" with the
// statement's line; the target takes 0. The run stops.
void FailDivision(TInterpreter& in, const TLineCode& line, int32_t cursor);

// "#X05 - process stopped" with the line, whatever the log options, handed to the host
// as a finding too: the run or walk stops there. Sets StopLogged once the line is out.
void WriteRunStopped(TInterpreter& in, int32_t line);

// Runs one step of a stop that memory forced, dropping the std::bad_alloc it may meet:
// a line or a refresh that finds no room is left out, and the steps after it still run.
template <typename TStep>
void IfMemoryAllows(TStep&& step)
{
    try {
        step();
    } catch (const std::bad_alloc&) {
        // Left out: the stop goes on with what there is.
    }
}

// The work of the body lines from `cursor` on: at most `budget` of them, and none past
// the line above "end.". Each body line's work is six tests, each on the line at the
// cursor as it stands when the test comes: a test that moves the cursor hands the
// landing line to the tests after it, so "until" that jumps back also executes the
// loop's first line, and a landing line whose statement comes earlier in the order is
// passed over; then the cursor moves one line down. Returns the number of body lines
// worked on; leaves the cursor on the first line not worked on, or on the line whose
// error stopped the run. Marks the grid stale when a line's work is done.
//
// With a trace (in.Trace), records the line the cursor stands on, each landing line
// whose statement runs and every changed value. Without "Appropriations" and
// "Structrures" the lines run without a log test.
//
// When memory runs out in a line's work (std::bad_alloc from the trace, the log or the
// host), the exception goes on with the cursor on the line the run stops on
// (TInterpreter::UnwoundCursor): the line whose work found no memory, or the line a
// jump goes to when its log line found none. The values, RepeatStart and IfResult are
// what the work up to there made of them; UntilResult may still hold what the slice
// found it holding, as the loop keeps it in a register.
uint64_t ExecuteBodyLines(TInterpreter& in, int32_t& cursor, uint64_t budget);

// One body line's work, as the step walk does it: the cursor is left where the line's
// work left it (the walk moves on from there itself), or on the line whose work met an
// exception, as ExecuteBodyLines leaves it.
void ExecuteBodyLine(TInterpreter& in, int32_t& cursor);

} // namespace kindra
