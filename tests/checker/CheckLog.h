#pragma once

#include "checker/SyntaxCheck.h"
#include "tests/support/TestHost.h"

#include <string>
#include <vector>

namespace kindra::test {

using Lines = std::vector<std::string>;

// The whole output of a check that stopped in `stage` (1 to 4) with `findings` between
// that stage's announcement and its verdict, or that passed stage 4 when `passes`.
// The stages before `stage` passed, and a passing stage 1, 2 or 3 writes no finding,
// so these three facts fix every line.
inline Lines CheckLog(int stage, const Lines& findings, bool passes = false)
{
    static const char* const Ordinals[] = {"first", "second", "third", "fourth"};
    Lines log{"START OF LOG", "START OF SYNTAX CHECK"};
    for (int s = 1; s < stage; ++s) {
        log.push_back(std::string(Ordinals[s - 1]) + " stage...");
        log.push_back(std::string(Ordinals[s - 1]) + " stage - success");
    }
    log.push_back(std::string(Ordinals[stage - 1]) + " stage...");
    log.insert(log.end(), findings.begin(), findings.end());
    if (passes)
        log.push_back(std::string(Ordinals[stage - 1]) + " stage - success");
    else
        log.push_back("#X0" + std::to_string(stage) + " - process stopped");
    log.push_back("END OF SYNTAX CHECK");
    log.push_back("END OF LOG");
    return log;
}

// The lines one Syntax check appends for `program` on a freshly started system.
inline Lines CheckOnce(const Lines& program)
{
    TFreshState fresh;
    fresh.Host.Program = program;
    RunSyntaxCheck(fresh.Host, fresh.State.SectionLines, fresh.State.LastError);
    return fresh.Host.Output;
}

} // namespace kindra::test
