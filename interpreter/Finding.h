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
//  - About: the line the finding is about, where a drawing of the program marks it;
//    -1 for none. Line wherever the log line names one. Of the findings whose log line
//    says -1, the check knows it for these, where it finds them: "#04" and "#09" line 0,
//    where "var" belongs; "#10" the last "end." (the one a run ends at); "#17" and "#18"
//    the "if" left open; "#19" the "repeat" left open; "#29" and "#30" the "else" or
//    "until" right above "end.". The rest (the stage verdicts, "#05" to "#08", which
//    are about the whole text, "#31" and the "#33" warnings, which name a letter) are
//    about no line.
struct TFinding {
    TErrorCode Code = TErrorCode::RunStopped;
    int32_t Line = -1;
    char Letter = '\0';
    bool Stops = true;
    int32_t About = -1;

    friend bool operator==(const TFinding&, const TFinding&) = default;
};

} // namespace kindra
