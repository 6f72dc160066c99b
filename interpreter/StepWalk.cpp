#include "interpreter/StepWalk.h"

#include "interpreter/Host.h"
#include "interpreter/Interpreter.h"
#include "interpreter/Log.h"
#include "interpreter/ProgramBytes.h"
#include "interpreter/Statements.h"

namespace kindra {

namespace {

// Each test reads StepPos and Stopped afresh: a step may change what the next one sees.
void PressOnce(TInterpreter& in, TStepView& view)
{
    int32_t& pos = in.StepPos;
    const TSectionLines& sections = in.SectionLines;

    if (pos == 0) {
        view.LockControls();
        PrepareRun(in);
        WriteLog(in, AlwaysLogged, TFixedLine::StartOfLog, -1);
        WriteLog(in, AlwaysLogged, TFixedLine::StepByStep, -1);
        WriteLog(in, LogHeaders, TFixedLine::VarSection, 0);
    }
    if (pos > 0)
        view.RestoreLineColour(pos - 1);
    if (pos > 0 && pos < sections.BeginLine) {
        DeclareLine(in, in.Program.DeclarationText(pos), pos);
        RefreshWatch(in);
    }
    if (pos == sections.BeginLine)
        WriteLog(in, LogHeaders, TFixedLine::StartOfBody, sections.BeginLine);
    if (pos > sections.BeginLine && pos < sections.EndLine) {
        ExecuteBodyLine(in, pos);
        if (in.LastError.Stopped)
            WriteRunStopped(in, pos);
        else
            RefreshWatch(in);
    }
    if (!in.LastError.Stopped) {
        if (pos == sections.EndLine)
            WriteLog(in, LogHeaders, TFixedLine::EndOfBody, sections.EndLine);
        if (pos <= sections.EndLine)
            view.HighlightLine(pos);
    }
    // ">=" rather than "=": a jump past the line after "end." closes the walk too, where
    // an exact test would leave it open with nothing left to do but Stop.
    // "END OF LOG" is the closing press's last line, and the grid comes before it: a
    // press that memory cuts short leaves its walk open, for StepFailed to close.
    if (pos >= sections.EndLine + 1 || in.LastError.Stopped) {
        if (!in.LastError.Stopped)
            WriteOutputSection(in);
        FlushWatch(in);
        WriteLog(in, AlwaysLogged, TFixedLine::EndOfLog, -1);
        pos = 0;
        view.UnlockControls();
        return;
    }
    ++pos;
    FlushWatch(in);
}

} // namespace

void StepPress(TInterpreter& in, TStepView& view)
{
    PressOnce(in, view);
    in.Host.HandOverLines();
}

void StepStop(TInterpreter& in, TStepView& view)
{
    if (in.StepPos > 0)
        view.RestoreLineColour(in.StepPos - 1);
    in.StepPos = 0;
    view.UnlockControls();
}

void StepInterrupt(TInterpreter& in, TStepView& view)
{
    if (in.StepPos == 0)
        return;
    // StepPos is the line the next press would handle, one below the highlighted one.
    in.LastError.Stopped = true;
    WriteRunStopped(in, in.StepPos);
    FlushWatch(in);
    WriteLog(in, AlwaysLogged, TFixedLine::EndOfLog, -1);
    in.Host.HandOverLines();
    StepStop(in, view);
}

void StepFailed(TInterpreter& in, TStepView& view)
{
    in.LastError.Stopped = true;
    // An error the failure caught on its way to the log ("#34") is not reported now.
    ClearError(in.LastError);
    // The values are what the work up to the failure made of them.
    RefreshWatch(in);
    if (!in.StopLogged)
        IfMemoryAllows([&in] { WriteRunStopped(in, in.StepPos); });
    IfMemoryAllows([&in] { FlushWatch(in); });
    IfMemoryAllows([&in] { WriteLog(in, AlwaysLogged, TFixedLine::EndOfLog, -1); });
    IfMemoryAllows([&in] { in.Host.HandOverLines(); });
    StepStop(in, view);
}

int64_t CharacterCount(std::string_view line)
{
    int64_t units = 0;
    for (std::size_t at = 0; at < line.size();) {
        const std::size_t length = Utf8CharacterLength(line, at);
        if (length == 0)
            return static_cast<int64_t>(line.size());
        // Four bytes hold a character above U+FFFF, a surrogate pair in UTF-16.
        units += length == 4 ? 2 : 1;
        at += length;
    }
    return units;
}

TLineSelection LineSelection(std::span<const std::string> lines, int32_t n)
{
    const auto lineAt = [lines](int32_t i) {
        return i >= 0 && static_cast<std::size_t>(i) < lines.size() ? std::string_view(lines[i]) : std::string_view{};
    };
    int64_t before = 0;
    for (int32_t i = 0; i < n; ++i)
        before += CharacterCount(lineAt(i));
    return LineSelection(before, n, CharacterCount(lineAt(n)));
}

} // namespace kindra
