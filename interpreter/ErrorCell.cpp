/*
 * Keeps the error cell's fields in step as errors are set and cleared, and formats a recorded one
 * for the host.
 */
#include "interpreter/ErrorCell.h"

#include "interpreter/Host.h"
#include "interpreter/Log.h"

namespace kindra {

void SetError(TError& error, bool active, std::string_view code, int32_t line)
{
    error.Active = active;
    error.Code.assign(code);
    error.Line = line;
    if (active)
        error.Stopped = true;
}

void ClearError(TError& error)
{
    error.Active = false;
    error.Code.clear();
    error.Line = -1;
}

void ResetError(TError& error)
{
    ClearError(error);
    error.Stopped = false;
}

void ReportError(TTextHost& host, const TError& error)
{
    // Tests Code rather than Active, so an inactive warning is printed too.
    if (error.Code.empty())
        return;
    std::string out(error.Code);
    out.append(" -> ");
    AppendIntText(out, error.Line);
    host.HandOverLines();
    host.AppendOutput(out);
}

} // namespace kindra
