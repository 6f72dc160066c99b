#include "Statements.h"

#include "InterpreterState.h"
#include "Log.h"

namespace kindra {
namespace {

int32_t ValueOf(const TOperand& operand)
{
    return operand.Variable >= 0 ? State.VariableTable.Values[operand.Variable] : operand.Constant;
}

// The line at `at` read as a condition (SplitStatement of three blanks and the line).
bool ConditionHolds(int32_t at)
{
    const TDecodedLine& line = State.Program.At(at);
    return CompareValues(ValueOf(line.ConditionLeft), ValueOf(line.ConditionRight), line.ConditionOp);
}

} // namespace

// declaration -> letter { "," letter } ":" type
// A line without ":" declares nothing: the walk up to its first ":" is empty.
void DeclareLine(std::string_view line, int32_t lineNumber)
{
    const std::size_t firstColon = line.find(':');
    if (firstColon == std::string_view::npos)
        return;
    const std::string_view type = line.substr(line.rfind(':') + 1);
    for (const char c : line.substr(0, firstColon)) {
        if (c < 'a' || c > 'z')
            continue;
        State.VariableTable.Declared[LetterIndex(c)] = true;
        State.VariableTable.TypeNames[LetterIndex(c)].assign(type);
        WriteVariableLog(LogDeclarations, c, lineNumber);
    }
}

void ExecuteBodyLine(int32_t& cursor)
{
    const TProgram& program = State.Program;
    if (program.At(cursor).Keyword == TKeyword::Else)
        DoElse(cursor);
    if (program.At(cursor).Keyword == TKeyword::Repeat)
        DoRepeat(cursor);
    if (program.At(cursor).Keyword == TKeyword::Until)
        DoUntil(cursor);
    if (program.At(cursor).Keyword == TKeyword::If)
        DoIf(cursor);
    if (program.At(cursor).Kind == LineKind::NoAct)
        AssignPlain(cursor);
    if (program.At(cursor).Kind == LineKind::YesAct)
        AssignOperation(cursor);
}

// "else": the then-statement ran, so skip the else-statement.
void DoElse(int32_t& cursor) { cursor += 2; }

// "repeat"
void DoRepeat(int32_t& cursor)
{
    State.RepeatStart = cursor;
    WriteLog(LogStructures, "start of repeat", cursor);
}

// "until" / condition: back behind the latest "repeat" executed, or on to the condition.
void DoUntil(int32_t& cursor)
{
    State.UntilResult = ConditionHolds(cursor + 1);
    if (!State.UntilResult) {
        cursor = State.RepeatStart + 1;
        WriteLog(LogStructures, "jump to start of repeat", cursor);
    } else {
        cursor = cursor + 1;
        WriteLog(LogStructures, "end of repeat", cursor);
    }
}

// "if" / condition / "then" / statement / "else" / statement
void DoIf(int32_t& cursor)
{
    WriteLog(LogStructures, "start of if-construction", cursor);
    State.IfResult = ConditionHolds(cursor + 1);
    if (State.IfResult) {
        cursor = cursor + 3;
        WriteLog(LogStructures, "end of if -> then", cursor);
    } else {
        cursor = cursor + 5;
        WriteLog(LogStructures, "end of if -> else", cursor);
    }
}

// letter ":=" operand
void AssignPlain(int32_t& cursor)
{
    const TDecodedLine& line = State.Program.At(cursor);
    State.VariableTable.Values[line.Target] = ValueOf(line.Left);
    WriteVariableLog(LogAssignments, LetterAt(line.Target), cursor);
}

// letter ":=" operand op operand
void AssignOperation(int32_t& cursor)
{
    const TDecodedLine& line = State.Program.At(cursor);
    TError& error = State.LastError;
    const int32_t value = ApplyValues(ValueOf(line.Left), ValueOf(line.Right), line.Op, error);
    if (error.Active) {
        // The run stops before the grid is refreshed again: bring it up to date with
        // the values it would have shown before the target takes the failed result.
        FlushWatch();
    }
    State.VariableTable.Values[line.Target] = value;
    if (!error.Active) {
        WriteVariableLog(LogAssignments, LetterAt(line.Target), cursor);
    } else {
        // The error now names the statement's line.
        const std::string code = error.Code;
        SetError(error, error.Active, code, cursor);
    }
    ReportError(error);
    ClearError(error);
}

} // namespace kindra
