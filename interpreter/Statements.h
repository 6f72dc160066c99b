#pragma once

#include "interpreter/InterpreterState.h"
#include "interpreter/Log.h"

#include <cstdint>
#include <string_view>

// The run's inner loop: inlined into the driver so that its cursor stays in a register.
#define KINDRA_HOT_INLINE [[gnu::always_inline]] inline

namespace kindra {

// Every statement works on the line at the cursor of the program decoded by
// PrepareRun, and may move the cursor. The body line work is defined here, inline,
// because a run may execute it hundreds of millions of times; what is rare (log lines,
// the division error) is out of line.

// Declares the lower-case letters before the line's first ":" with the text after
// its last ":" as their type, logging one record per letter.
void DeclareLine(std::string_view line, int32_t lineNumber);

namespace detail {

// The line below `line` read as a condition: SplitStatement of three blanks and that
// line.
KINDRA_HOT_INLINE bool ConditionBelowHolds(const TDecodedLine& line)
{
    return CompareValues(*line.Value[ConditionLeftOperand], *line.Value[ConditionRightOperand], line.ConditionOp);
}

// The zero divisor of an operation assignment: reported with the statement's line.
void FailOperation(const TDecodedLine& line, int32_t value, int32_t cursor);

} // namespace detail

// "else": reached after the then-statement ran; skips the else-statement.
KINDRA_HOT_INLINE void DoElse(int32_t& cursor) { cursor += 2; }

// "repeat"
KINDRA_HOT_INLINE void DoRepeat(int32_t& cursor)
{
    State.RepeatStart = cursor;
    WriteLog(LogStructures, "start of repeat", cursor);
}

namespace detail {

// "until" / condition: back behind the latest "repeat" executed, or on to the
// condition line.
KINDRA_HOT_INLINE void DoUntil(const TDecodedLine& line, int32_t& cursor)
{
    State.UntilResult = ConditionBelowHolds(line);
    if (!State.UntilResult) {
        cursor = State.RepeatStart + 1;
        WriteLog(LogStructures, "jump to start of repeat", cursor);
    } else {
        cursor = cursor + 1;
        WriteLog(LogStructures, "end of repeat", cursor);
    }
}

// "if" / condition / "then" / statement / "else" / statement
KINDRA_HOT_INLINE void DoIf(const TDecodedLine& line, int32_t& cursor)
{
    WriteLog(LogStructures, "start of if-construction", cursor);
    State.IfResult = ConditionBelowHolds(line);
    if (State.IfResult) {
        cursor = cursor + 3;
        WriteLog(LogStructures, "end of if -> then", cursor);
    } else {
        cursor = cursor + 5;
        WriteLog(LogStructures, "end of if -> else", cursor);
    }
}

} // namespace detail

KINDRA_HOT_INLINE void DoUntil(int32_t& cursor) { detail::DoUntil(State.Program.At(cursor), cursor); }
KINDRA_HOT_INLINE void DoIf(int32_t& cursor) { detail::DoIf(State.Program.At(cursor), cursor); }

namespace detail {

KINDRA_HOT_INLINE void AssignPlain(const TDecodedLine& line, int32_t cursor)
{
    State.VariableTable.Values[line.Target] = *line.Value[LeftOperand];
    WriteVariableLog(LogAssignments, LetterAt(line.Target), cursor);
}

KINDRA_HOT_INLINE void AssignOperation(const TDecodedLine& line, int32_t cursor)
{
    TError& error = State.LastError;
    const int32_t value = ApplyValues(*line.Value[LeftOperand], *line.Value[RightOperand], line.Op, error);
    if (error.Active) {
        FailOperation(line, value, cursor);
        return;
    }
    State.VariableTable.Values[line.Target] = value;
    WriteVariableLog(LogAssignments, LetterAt(line.Target), cursor);
    // ReportError and ClearError come next, and with no error pending they do nothing:
    // within a run or a walk the cell is clear whenever no error is pending, since
    // PrepareRun starts it clear and every error is reported and cleared at once.
}

} // namespace detail

// letter ":=" operand
KINDRA_HOT_INLINE void AssignPlain(int32_t& cursor) { detail::AssignPlain(State.Program.At(cursor), cursor); }

// letter ":=" operand ("+" | "-" | "*" | "/") operand
KINDRA_HOT_INLINE void AssignOperation(int32_t& cursor)
{
    detail::AssignOperation(State.Program.At(cursor), cursor);
}

// The work for one body line: six tests, each on the line at the cursor as it stands
// when the test comes. After a jump the remaining tests handle the landing line in
// the same call, so "until" that jumps back also executes the loop's first line; a
// landing line whose statement comes earlier in the order is passed over.
KINDRA_HOT_INLINE void ExecuteBodyLine(int32_t& cursor)
{
    // Only the four control statements move the cursor, so the line is looked up again
    // only after them.
    const TProgramView program = State.Program.View();
    const TDecodedLine* line = &program.At(cursor);
    if (line->Action == TLineAction::Else) {
        DoElse(cursor);
        line = &program.At(cursor);
    }
    if (line->Action == TLineAction::Repeat)
        DoRepeat(cursor);
    if (line->Action == TLineAction::Until) {
        detail::DoUntil(*line, cursor);
        line = &program.At(cursor);
    }
    if (line->Action == TLineAction::If) {
        detail::DoIf(*line, cursor);
        line = &program.At(cursor);
    }
    if (line->Action == TLineAction::AssignPlain)
        detail::AssignPlain(*line, cursor);
    if (line->Action == TLineAction::AssignOperation)
        detail::AssignOperation(*line, cursor);
}

} // namespace kindra
