#pragma once

#include "interpreter/Interpreter.h"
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

// declaration -> letter { "," letter } ":" type
// Declares the lower-case letters before the line's first ":" with the text after its
// last ":" as their type, logging one record per letter. Declares at most `budget`
// letters, starting with the letter at `from` (a character position); returns where
// the next call goes on, or npos when the line is done. A line without ":" declares
// nothing.
std::size_t DeclareLetters(TInterpreter& in, std::string_view line, int32_t lineNumber, std::size_t from,
    uint64_t& budget);

// The whole declaration line.
void DeclareLine(TInterpreter& in, std::string_view line, int32_t lineNumber);

namespace detail {

// The line below `line` read as a condition: SplitStatement of three blanks and that
// line.
KINDRA_HOT_INLINE bool ConditionBelowHolds(const TDecodedLine& line)
{
    return CompareValues(*line.Value[ConditionLeftOperand], *line.Value[ConditionRightOperand], line.ConditionOp);
}

// The zero divisor of an operation assignment: reported with the statement's line.
void FailOperation(TInterpreter& in, const TDecodedLine& line, int32_t value, int32_t cursor);

} // namespace detail

// "else": reached after the then-statement ran; skips the else-statement.
KINDRA_HOT_INLINE void DoElse(int32_t& cursor) { cursor += 2; }

// "repeat"
KINDRA_HOT_INLINE void DoRepeat(TInterpreter& in, int32_t& cursor)
{
    in.RepeatStart = cursor;
    WriteLog(in, LogStructures, TFixedLine::StartOfRepeat, cursor);
}

// "until" / condition: back behind the latest "repeat" executed, or on to the
// condition line.
KINDRA_HOT_INLINE void DoUntil(TInterpreter& in, const TDecodedLine& line, int32_t& cursor)
{
    in.UntilResult = detail::ConditionBelowHolds(line);
    if (!in.UntilResult) {
        cursor = in.RepeatStart + 1;
        WriteLog(in, LogStructures, TFixedLine::JumpToRepeat, cursor);
    } else {
        cursor = cursor + 1;
        WriteLog(in, LogStructures, TFixedLine::EndOfRepeat, cursor);
    }
}

// "if" / condition / "then" / statement / "else" / statement
KINDRA_HOT_INLINE void DoIf(TInterpreter& in, const TDecodedLine& line, int32_t& cursor)
{
    WriteLog(in, LogStructures, TFixedLine::StartOfIf, cursor);
    in.IfResult = detail::ConditionBelowHolds(line);
    if (in.IfResult) {
        cursor = cursor + 3;
        WriteLog(in, LogStructures, TFixedLine::IfToThen, cursor);
    } else {
        cursor = cursor + 5;
        WriteLog(in, LogStructures, TFixedLine::IfToElse, cursor);
    }
}

// letter ":=" operand
KINDRA_HOT_INLINE void AssignPlain(TInterpreter& in, const TDecodedLine& line, int32_t cursor)
{
    in.VariableTable.Values[line.Target] = *line.Value[LeftOperand];
    WriteVariableLog(in, LogAssignments, LetterAt(line.Target), cursor);
}

// letter ":=" operand ("+" | "-" | "*" | "/") operand
KINDRA_HOT_INLINE void AssignOperation(TInterpreter& in, const TDecodedLine& line, int32_t cursor)
{
    TError& error = in.LastError;
    const int32_t value = ApplyValues(*line.Value[LeftOperand], *line.Value[RightOperand], line.Op, error);
    if (error.Active) {
        detail::FailOperation(in, line, value, cursor);
        return;
    }
    in.VariableTable.Values[line.Target] = value;
    WriteVariableLog(in, LogAssignments, LetterAt(line.Target), cursor);
    // ReportError and ClearError come next, and with no error pending they do nothing:
    // within a run or a walk the cell is clear whenever no error is pending, since
    // PrepareRun starts it clear and every error is reported and cleared at once.
}

// The work for one body line: six tests, each on the line at the cursor as it stands
// when the test comes. After a jump the remaining tests handle the landing line in
// the same call, so "until" that jumps back also executes the loop's first line; a
// landing line whose statement comes earlier in the order is passed over.
KINDRA_HOT_INLINE void ExecuteBodyLine(TInterpreter& in, int32_t& cursor)
{
    // Only the four control statements move the cursor, so the line is looked up again
    // only after them.
    const TProgramView program = in.Program.View();
    const TDecodedLine* line = &program.At(cursor);
    if (line->Action == TLineAction::Else) {
        DoElse(cursor);
        line = &program.At(cursor);
    }
    if (line->Action == TLineAction::Repeat)
        DoRepeat(in, cursor);
    if (line->Action == TLineAction::Until) {
        DoUntil(in, *line, cursor);
        line = &program.At(cursor);
    }
    if (line->Action == TLineAction::If) {
        DoIf(in, *line, cursor);
        line = &program.At(cursor);
    }
    if (line->Action == TLineAction::AssignPlain)
        AssignPlain(in, *line, cursor);
    if (line->Action == TLineAction::AssignOperation)
        AssignOperation(in, *line, cursor);
}

} // namespace kindra
