#include "interpreter/Statements.h"

#include "interpreter/Host.h"
#include "interpreter/Trace.h"

namespace kindra {

std::size_t DeclareLetters(TInterpreter& in, std::string_view line, int32_t lineNumber, std::size_t from,
    uint64_t& budget)
{
    // The walk up to the first ":" of a line without one is empty.
    const std::size_t firstColon = line.find(':');
    if (firstColon == std::string_view::npos)
        return std::string_view::npos;
    const std::string_view type = line.substr(line.rfind(':') + 1);
    for (std::size_t i = from; i < firstColon; ++i) {
        const char c = line[i];
        if (!IsLetter(c))
            continue;
        if (budget == 0)
            return i;
        --budget;
        in.VariableTable.Declared[LetterIndex(c)] = true;
        in.VariableTable.TypeNames[LetterIndex(c)].assign(type);
        if (in.Trace != nullptr)
            in.Trace->Declare(LetterIndex(c), in.VariableTable.Values[LetterIndex(c)]);
        WriteVariableLog(in, LogDeclarations, c, lineNumber);
    }
    return std::string_view::npos;
}

void DeclareLine(TInterpreter& in, std::string_view line, int32_t lineNumber)
{
    if (in.Trace != nullptr)
        in.Trace->Line(lineNumber);
    uint64_t unbounded = UINT64_MAX;
    DeclareLetters(in, line, lineNumber, 0, unbounded);
}

void FailDivision(TInterpreter& in, const TLineCode& line, int32_t cursor)
{
    TError& error = in.LastError;
    RecordZeroDivisor(error);
    try {
        // The run stops before the grid is refreshed again: bring it up to date with the
        // values it showed before the target takes the failed result.
        FlushWatch(in);
        in.VariableTable.Values[line.Target] = 0;
        // The error now names the statement's line.
        const std::string code = error.Code;
        SetError(error, error.Active, code, cursor);
        ReportError(in.Host, error);
        ClearError(error);
        in.Host.HandOverLines();
        in.Host.ReportFinding({TErrorCode::DivisionByZero, cursor, '\0', true, cursor});
    } catch (...) {
        // Memory ran out on the way to the log: the run stops on this line all the same.
        in.UnwoundCursor = cursor;
        throw;
    }
}

void WriteRunStopped(TInterpreter& in, int32_t line)
{
    WriteLog(in, AlwaysLogged, WrittenText(TErrorCode::RunStopped), line);
    in.StopLogged = true;
    in.Host.HandOverLines();
    in.Host.ReportFinding({TErrorCode::RunStopped, line, '\0', true, line});
}

} // namespace kindra
