#pragma once

#include "workspace/WorkspaceHost.h"

#include "interpreter/LogCategories.h"

#include <array>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace kindra {

// A workspace's host without a window: the program is a list of lines and the option
// lists are plain flags (all ticked, as at start-up). Where the output pane's lines go
// is the subclass's: kindra-cli writes them out, a test keeps them.
class TLinesWorkspaceHost : public TWorkspaceHost {
public:
    explicit TLinesWorkspaceHost(std::vector<std::string> program = {}) : Program(std::move(program)) {}

    std::vector<std::string> Program;
    std::array<bool, LogCategoryCount> LogOptions {true, true, true, true, true};
    bool Watch = true;

    std::string ProgramLine(int32_t n) override
    {
        return n >= 0 && static_cast<std::size_t>(n) < Program.size() ? Program[static_cast<std::size_t>(n)]
                                                                      : std::string {};
    }
    bool LogOptionTicked(int item) override
    {
        return item >= 0 && item < LogCategoryCount && LogOptions[static_cast<std::size_t>(item)];
    }
    bool WatchTicked() override { return Watch; }
    // No window to say it in: kindra-cli's commands report memory that runs out at
    // their own edge, wherever it runs out, and the run is not stopped for them.
    bool MemoryRanOut() override { return false; }
};

} // namespace kindra
