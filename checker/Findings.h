#pragma once

#include "checker/ErrorCodes.h"

#include "interpreter/ErrorCell.h"
#include "interpreter/InterpreterState.h"

#include <cstdint>

namespace kindra::checker {

// Records a stopping error in the one error cell. A second Record before Report
// replaces the first; the stages rely on that where two tests share one report.
inline void Record(TErrorCode code, int32_t line)
{
    SetError(State.LastError, true, ErrorCodeText(code), line);
}

// Writes the pending finding, if any, as code, " -> ", line, and empties the cell;
// Stopped survives, so the driver still sees that the stage failed.
inline void Report()
{
    ReportError(State.LastError);
    ClearError(State.LastError);
}

} // namespace kindra::checker
