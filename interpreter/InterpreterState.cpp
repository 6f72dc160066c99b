/*
 * Runs on one global State that the functions here share. State.Host must point to a host before
 * PrepareRun or a pending FlushWatch, since both call through it. PrepareRun sets the variables,
 * options and section lines for a run; WriteOutputSection and FlushWatch later read the variable
 * table to log it and to show it.
 */
#include "interpreter/InterpreterState.h"

#include "interpreter/Host.h"
#include "interpreter/Log.h"

namespace kindra {

TInterpreterState State;

void ResetInterpreterState()
{
    // The assignment below overwrites every member, so the host pointer is carried across it.
    THost* host = State.Host;
    State = TInterpreterState{};
    State.Host = host;
}

void PrepareRun()
{
    TVariableTable& table = State.VariableTable;
    table.Values.fill(0);
    table.Declared.fill(false);
    for (std::string& type : table.TypeNames)
        type = "No";
    TSectionLines& sections = State.SectionLines;
    sections = {-1, -1, -1};
    ResetError(State.LastError);
    State.IfResult = false;
    State.UntilResult = false;
    for (int i = 0; i < LogCategoryCount; ++i)
        State.LogOptions[i] = State.Host->LogOptionTicked(i);
    State.WatchEnabled = State.Host->WatchTicked();
    sections.VarLine = 0;

    // The run sees the lines before the first empty one; the scan starts at line 1
    // and a later "begin" or "end." replaces an earlier one.
    State.Program.Load(*State.Host);
    for (int32_t n = 1; n < State.Program.Count(); ++n) {
        const TKeyword keyword = State.Program.At(n).Keyword;
        if (keyword == TKeyword::Begin)
            sections.BeginLine = n;
        if (keyword == TKeyword::End)
            sections.EndLine = n;
    }
}

void WriteOutputSection()
{
    WriteLog(LogResults, "OUTPUT-Section", -1);
    for (int slot = 0; slot < LetterCount; ++slot) {
        if (State.VariableTable.Declared[slot])
            WriteVariableLog(LogResults, LetterAt(slot), -1);
    }
}

void FlushWatch()
{
    if (!State.WatchPending)
        return;
    // Cleared even when the watch is off, so the next call returns at once until a new refresh is
    // marked.
    State.WatchPending = false;
    THost& host = *State.Host;
    host.SetWatchRowCount(1);
    if (!State.WatchEnabled)
        return;
    int32_t row = 1;
    std::string value;
    for (int slot = 0; slot < LetterCount; ++slot) {
        if (!State.VariableTable.Declared[slot])
            continue;
        host.SetWatchRowCount(row + 1);
        const char name[1] = {LetterAt(slot)};
        host.SetWatchCell(0, row, std::string_view(name, 1));
        host.SetWatchCell(1, row, State.VariableTable.TypeNames[slot]);
        value.clear();
        AppendIntText(value, State.VariableTable.Values[slot]);
        host.SetWatchCell(2, row, value);
        ++row;
    }
}

} // namespace kindra
