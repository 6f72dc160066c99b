#include "interpreter/StepWalk.h"

#include "interpreter/InterpreterState.h"
#include "interpreter/Log.h"
#include "interpreter/Statements.h"

namespace kindra {

// Each test reads StepPos and Stopped afresh: a step may change what the next one sees.
void StepPress(TStepView& view)
{
    int32_t& pos = State.StepPos;
    const TSectionLines& sections = State.SectionLines;

    if (pos == 0) {
        view.LockControls();
        PrepareRun();
        WriteLog(AlwaysLogged, "START OF LOG", -1);
        WriteLog(AlwaysLogged, "STEP-BY-STEP", -1);
        WriteLog(LogHeaders, "VAR-Section", 0);
    }
    if (pos > 0)
        view.RestoreLineColour(pos - 1);
    if (pos > 0 && pos < sections.BeginLine) {
        DeclareLine(State.Program.Text(pos), pos);
        RefreshWatch();
    }
    if (pos == sections.BeginLine)
        WriteLog(LogHeaders, "START OF PROGRAM BODY", sections.BeginLine);
    if (pos > sections.BeginLine && pos < sections.EndLine) {
        ExecuteBodyLine(pos);
        if (State.LastError.Stopped)
            WriteLog(AlwaysLogged, "#X05 - process stopped", pos);
        else
            RefreshWatch();
    }
    if (!State.LastError.Stopped) {
        if (pos == sections.EndLine)
            WriteLog(LogHeaders, "END OF PROGRAM BODY", sections.EndLine);
        if (pos <= sections.EndLine)
            view.HighlightLine(pos);
    }
    // ">=" rather than "=": a jump past the line after "end." closes the walk too, where
    // an exact test would leave it open with nothing left to do but Stop.
    if (pos >= sections.EndLine + 1 || State.LastError.Stopped) {
        if (!State.LastError.Stopped)
            WriteOutputSection();
        WriteLog(AlwaysLogged, "END OF LOG", -1);
        pos = -1;
        view.UnlockControls();
    }
    ++pos;
    FlushWatch();
}

void StepStop(TStepView& view)
{
    if (State.StepPos > 0)
        view.RestoreLineColour(State.StepPos - 1);
    State.StepPos = 0;
    view.UnlockControls();
}

TLineSelection LineSelection(std::span<const std::string> lines, int32_t n)
{
    TLineSelection selection;
    for (int32_t i = 0; i < n; ++i)
        selection.Offset += static_cast<int64_t>(i < static_cast<int32_t>(lines.size()) ? lines[i].size() : 0) + 2;
    const std::size_t length = n >= 0 && n < static_cast<int32_t>(lines.size()) ? lines[n].size() : 0;
    selection.Length = static_cast<int64_t>(length) + 2;
    return selection;
}

} // namespace kindra
