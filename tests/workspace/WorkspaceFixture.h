#pragma once

#include "workspace/LinesWorkspaceHost.h"
#include "workspace/Workspace.h"

#include "interpreter/StepWalk.h"

#include <string>
#include <string_view>
#include <vector>

namespace kindra::test {

using Lines = std::vector<std::string>;

// A workspace's host that keeps every log line, and counts the notices of a changed
// grid.
class TWorkspaceTestHost : public TLinesWorkspaceHost {
public:
    Lines Output;
    int WatchNotices = 0;
    void AppendOutput(std::string_view line) override { Output.emplace_back(line); }
    void WatchChanged() override { ++WatchNotices; }
};

// The window's part of a walk, kept as it is asked for: the green line and the lock.
class TViewRecord : public TStepView {
public:
    int32_t Green = -1;
    bool Locked = false;
    void LockControls() override { Locked = true; }
    void UnlockControls() override { Locked = false; }
    void HighlightLine(int32_t line) override { Green = line; }
    void RestoreLineColour(int32_t line) override
    {
        if (Green == line)
            Green = -1;
    }
};

// A workspace as a freshly started window has it: the captions in row 0.
struct TFreshWorkspace {
    TWorkspaceTestHost Host;
    TWorkspace Workspace {Host};
    TViewRecord View;

    TFreshWorkspace()
    {
        Host.SetWatchCell(0, 0, "Name");
        Host.SetWatchCell(1, 0, "Type");
        Host.SetWatchCell(2, 0, "Value");
    }
    // The log lines the command appends.
    Lines Execute()
    {
        const std::size_t before = Host.Output.size();
        Workspace.BeginRun();
        Workspace.RunInSlices([] { return uint64_t {1} << 20; });
        return Lines(Host.Output.begin() + static_cast<std::ptrdiff_t>(before), Host.Output.end());
    }
    Lines Press()
    {
        const std::size_t before = Host.Output.size();
        Workspace.Press(View);
        return Lines(Host.Output.begin() + static_cast<std::ptrdiff_t>(before), Host.Output.end());
    }
    // Presses until the walk closes, at most `limit` times; the presses made.
    int WalkToTheEnd(int limit = 1000)
    {
        int presses = 0;
        do {
            Workspace.Press(View);
            ++presses;
        } while (Workspace.WalkOpen() && presses < limit);
        return presses;
    }
};

// The grid as it is to be shown, a row as "name|type|value", a value marked as changed
// with "*" behind it.
inline Lines GridRows(const TWorkspace& workspace)
{
    Lines rows;
    const TWatchRows& grid = workspace.Watch();
    for (std::size_t row = 0; row < grid.size(); ++row)
        rows.push_back(grid[row][0] + "|" + grid[row][1] + "|" + grid[row][2] + (workspace.ValueChanged(row) ? "*" : ""));
    return rows;
}

} // namespace kindra::test
