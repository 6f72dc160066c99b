#pragma once

#include "interpreter/LineTexts.h"
#include "interpreter/LogCategories.h"
#include "workspace/WorkspaceHost.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>

namespace kindra::cli {

// A workspace's host whose program is a file's lines up to its first empty one, kept
// in one buffer with their ends (TLineTexts): the run and the check read each line as a
// view into it. The option lists are plain flags (all ticked, as at start-up); where
// the output pane's lines go is the subclass's.
class TLineStoreHost : public TWorkspaceHost {
public:
    explicit TLineStoreHost(TLineTexts program) : m_Program(std::move(program)) {}

    std::array<bool, LogCategoryCount> LogOptions{true, true, true, true, true};
    bool Watch = true;

    const TLineTexts& Program() const { return m_Program; }

    std::string ProgramLine(int32_t n) final { return std::string(Line(n)); }
    std::string_view ProgramLineView(int32_t n, std::string&) final { return Line(n); }
    bool ProgramLinesHeld() final { return true; }
    bool LogOptionTicked(int item) override
    {
        return item >= 0 && item < LogCategoryCount && LogOptions[static_cast<std::size_t>(item)];
    }
    bool WatchTicked() override { return Watch; }
    // No window to say it in: kindra-cli's commands report memory that runs out at
    // their own edge, wherever it runs out, and the run is not stopped for them.
    bool MemoryRanOut() override { return false; }

private:
    std::string_view Line(int32_t n) const
    {
        return n >= 0 && static_cast<std::size_t>(n) < m_Program.size() ? m_Program[static_cast<std::size_t>(n)]
                                                                          : std::string_view{};
    }

    TLineTexts m_Program;
};

} // namespace kindra::cli
