#pragma once

#include "interpreter/SystemTexts.h"

#include <cstdint>

namespace kindra {

// One finding of a Syntax check or a run, as data: what its log line says, without the
// log line. The checker and the run hand each one to their host as they write its line
// (TTextHost::ReportFinding), so that a window or a tool marks the lines it names
// without reading the log back.
//  - Code: the finding's code. A check's stage verdict ("#X01" to "#X04") and a run's
//    stop ("#X05") are findings too.
//  - Line: the line it names; -1 for none (the "-> -1" of its log line). For a stage
//    verdict and for "#33" the log line carries no line: Line is -1.
//  - Letter: the variable a "#33" warning names ("#33[b]"); '\0' for every other code.
//  - Stops: whether it stops its stage or run; false for the "#33" warnings.
struct TFinding {
    TErrorCode Code = TErrorCode::RunStopped;
    int32_t Line = -1;
    char Letter = '\0';
    bool Stops = true;

    friend bool operator==(const TFinding&, const TFinding&) = default;
};

} // namespace kindra
