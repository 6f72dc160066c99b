#include "checker/SyntaxCheck.h"

#include "checker/CheckStages.h"
#include "checker/ErrorCodes.h"

#include "interpreter/Host.h"
#include "interpreter/InterpreterState.h"

#include <array>
#include <string>

namespace kindra {
namespace {

struct TStage {
    void (*Run)(TBlockMarkers& markers);
    std::string_view Announcement;
    std::string_view Success;
    TErrorCode Stopped;
};

// Stages 1 and 4 do not use the markers; stage 3 gets them as stage 2 left them.
constexpr std::array<TStage, 4> Stages{{
    {[](TBlockMarkers&) { CheckSections(); }, "first stage...", "first stage - success",
     TErrorCode::SectionStageStopped},
    {CheckBlocks, "second stage...", "second stage - success", TErrorCode::BlockStageStopped},
    {CheckLineKinds, "third stage...", "third stage - success", TErrorCode::LineKindStageStopped},
    {[](TBlockMarkers&) { CheckVariables(); }, "fourth stage...", "fourth stage - success",
     TErrorCode::VariableStageStopped},
}};

// The frame and verdict lines go to the output pane as they are, never through
// WriteLog: no log option hides them and no " -> " and line number follow them (a
// run's "START OF LOG" carries " -> -1"; the check's does not).
void Append(std::string_view line) { State.Host->AppendOutput(line); }

} // namespace

// The check shares only SectionLines and LastError with a run, and PrepareRun sets both
// afresh, so a check between two runs cannot change the second run's log.
void CheckClick()
{
    State.SectionLines = {NotSeen, NotSeen, NotSeen};
    TBlockMarkers blockMarkers;

    Append("START OF LOG");
    Append("START OF SYNTAX CHECK");
    // A stage's findings stand between its announcement and its verdict. The check
    // stops after the first stage that recorded a stopping error.
    for (const TStage& stage : Stages) {
        Append(stage.Announcement);
        stage.Run(blockMarkers);
        if (State.LastError.Stopped) {
            std::string verdict(ErrorCodeText(stage.Stopped));
            verdict.append(" - process stopped");
            Append(verdict);
            break;
        }
        Append(stage.Success);
    }
    Append("END OF SYNTAX CHECK");
    Append("END OF LOG");
}

} // namespace kindra
