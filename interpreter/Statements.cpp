#include "interpreter/Statements.h"

namespace kindra {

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

namespace detail {

void FailOperation(const TDecodedLine& line, int32_t value, int32_t cursor)
{
    TError& error = State.LastError;
    // The run stops before the grid is refreshed again: bring it up to date with the
    // values it showed before the target takes the failed result.
    FlushWatch();
    State.VariableTable.Values[line.Target] = value;
    // The error now names the statement's line.
    const std::string code = error.Code;
    SetError(error, error.Active, code, cursor);
    ReportError(error);
    ClearError(error);
}

} // namespace detail
} // namespace kindra
