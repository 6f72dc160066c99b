/*
 * Sets up a run and reports its variables, with all state held in the interpreter passed in.
 * PrepareRun fills the variable table, the options and the decoded program. WriteOutputSection
 * then logs the declared letters from that table, and FlushWatch copies the same letters to the
 * host's grid once a refresh is pending.
 */
#include "interpreter/Interpreter.h"

#include "interpreter/Host.h"
#include "interpreter/Log.h"
#include "interpreter/Trace.h"

namespace kindra {

void TInterpreter::Reset()
{
    // Leaves the type names empty; the text "No" comes only with PrepareRun.
    VariableTable = {};
    SectionLines = {};
    LogOptions = {};
    IfResult = false;
    UntilResult = false;
    RepeatStart = 0;
    StepPos = 0;
    WatchEnabled = false;
    LastError = {};
    Program.Clear();
    BodyLogged = false;
    WatchPending = false;
    StopLogged = false;
    UnwoundCursor = NoLine;
}

void PrepareRun(TInterpreter& in)
{
    in.StopLogged = false;
    TVariableTable& table = in.VariableTable;
    table.Values.fill(0);
    table.Declared.fill(false);
    for (std::string& type : table.TypeNames)
        type = "No";
    TSectionLines& sections = in.SectionLines;
    sections = {-1, -1, -1};
    ResetError(in.LastError);
    in.IfResult = false;
    in.UntilResult = false;
    for (int i = 0; i < LogCategoryCount; ++i)
        in.LogOptions[i] = in.Host.LogOptionTicked(i);
    in.WatchEnabled = in.Host.WatchTicked();
    sections.VarLine = 0;

    // The run sees the lines before the first empty one; the scan starts at line 1
    // and a later "begin" or "end." replaces an earlier one.
    if (in.Trace != nullptr)
        in.Trace->Clear();
    in.Program.Load(in.Host, in.Trace != nullptr ? &in.Trace->Texts : nullptr);
    sections.BeginLine = in.Program.BeginLine();
    sections.EndLine = in.Program.EndLine();
    // Depends on the options copied above, so it has to follow that loop.
    in.BodyLogged = in.LogOptions[LogAssignments] || in.LogOptions[LogStructures];
}

void WriteOutputSection(TInterpreter& in)
{
    WriteLog(in, LogResults, TFixedLine::OutputSection, -1);
    for (int slot = 0; slot < LetterCount; ++slot) {
        if (in.VariableTable.Declared[slot])
            WriteVariableLog(in, LogResults, LetterAt(slot), -1);
    }
}

void FlushWatch(TInterpreter& in)
{
    if (!in.WatchPending)
        return;
    in.WatchPending = false;
    THost& host = in.Host;
    // Cutting back to the caption drops the rows of an earlier flush. With b and d declared, the
    // loop then fills rows 1 and 2 and the count ends at 3.
    host.SetWatchRowCount(1);
    if (!in.WatchEnabled)
        return;
    int32_t row = 1;
    std::string value;
    for (int slot = 0; slot < LetterCount; ++slot) {
        if (!in.VariableTable.Declared[slot])
            continue;
        host.SetWatchRowCount(row + 1);
        // The array has no terminating zero, so the view is given its length.
        const char name[1] = {LetterAt(slot)};
        host.SetWatchCell(0, row, std::string_view(name, 1));
        host.SetWatchCell(1, row, in.VariableTable.TypeNames[slot]);
        value.clear();
        AppendIntText(value, in.VariableTable.Values[slot]);
        host.SetWatchCell(2, row, value);
        ++row;
    }
}

} // namespace kindra
