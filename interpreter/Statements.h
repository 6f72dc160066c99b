#pragma once

#include "InterpreterState.h"
#include "Log.h"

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

// The line at `at` read as a condition: SplitStatement of three blanks and the line.
KINDRA_HOT_INLINE bool ConditionHolds(int32_t at)
{
    const TDecodedLine& line = State.Program.At(at);
    return CompareValues(*line.ConditionLeftValue, *line.ConditionRightValue, line.ConditionOp);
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

// "until" / condition: back behind the latest "repeat" executed, or on to the
// condition line.
KINDRA_HOT_INLINE void DoUntil(int32_t& cursor)
{
    State.UntilResult = detail::ConditionHolds(cursor + 1);
    if (!State.UntilResult) {
        cursor = State.RepeatStart + 1;
        WriteLog(LogStructures, "jump to start of repeat", cursor);
    } else {
        cursor = cursor + 1;
        WriteLog(LogStructures, "end of repeat", cursor);
    }
}

// "if" / condition / "then" / statement / "else" / statement
KINDRA_HOT_INLINE void DoIf(int32_t& cursor)
{
    WriteLog(LogStructures, "start of if-construction", cursor);
    State.IfResult = detail::ConditionHolds(cursor + 1);
    if (State.IfResult) {
        cursor = cursor + 3;
        WriteLog(LogStructures, "end of if -> then", cursor);
    } else {
        cursor = cursor + 5;
        WriteLog(LogStructures, "end of if -> else", cursor);
    }
}

// letter ":=" operand
KINDRA_HOT_INLINE void AssignPlain(int32_t& cursor)
{
    const TDecodedLine& line = State.Program.At(cursor);
    State.VariableTable.Values[line.Target] = *line.LeftValue;
    WriteVariableLog(LogAssignments, LetterAt(line.Target), cursor);
}

// letter ":=" operand ("+" | "-" | "*" | "/") operand
KINDRA_HOT_INLINE void AssignOperation(int32_t& cursor)
{
    const TDecodedLine& line = State.Program.At(cursor);
    TError& error = State.LastError;
    const int32_t value = ApplyValues(*line.LeftValue, *line.RightValue, line.Op, error);
    if (error.Active) {
        detail::FailOperation(line, value, cursor);
        return;
    }
    State.VariableTable.Values[line.Target] = value;
    WriteVariableLog(LogAssignments, LetterAt(line.Target), cursor);
    // With no error pending the cell is already clear (a run starts with ResetError and
    // every error is cleared at once), so ReportError would write nothing and
    // ClearError change nothing: both are skipped unless the cell holds something.
    if (!error.Code.empty() || error.Line != -1) {
        ReportError(error);
        ClearError(error);
    }
}

// The work for one body line: six tests, each on the line at the cursor as it stands
// when the test comes. After a jump the remaining tests handle the landing line in
// the same call, so "until" that jumps back also executes the loop's first line; a
// landing line whose statement comes earlier in the order is passed over.
KINDRA_HOT_INLINE void ExecuteBodyLine(int32_t& cursor)
{
    // Only the four control statements move the cursor, so the line is looked up again
    // only after them.
    const TProgram& program = State.Program;
    TLineAction action = program.At(cursor).Action;
    if (action == TLineAction::Else) {
        DoElse(cursor);
        action = program.At(cursor).Action;
    }
    if (action == TLineAction::Repeat)
        DoRepeat(cursor);
    if (action == TLineAction::Until) {
        DoUntil(cursor);
        action = program.At(cursor).Action;
    }
    if (action == TLineAction::If) {
        DoIf(cursor);
        action = program.At(cursor).Action;
    }
    if (action == TLineAction::AssignPlain)
        AssignPlain(cursor);
    if (action == TLineAction::AssignOperation)
        AssignOperation(cursor);
}

} // namespace kindra
