#pragma once

#include "interpreter/Host.h"
#include "interpreter/LogCategories.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace kindra {

// A host without a window: the program is a list of lines, the option lists are plain
// flags (all ticked, as at start-up) and the watch grid is kept as rows of text. Where
// the output pane's lines go is the subclass's: kindra-cli writes them out, a test
// keeps them, a benchmark counts them.
class TLinesHost : public THost {
public:
    using TRow = std::array<std::string, 3>;

    explicit TLinesHost(std::vector<std::string> program = {}) : Program(std::move(program)) {}

    std::vector<std::string> Program;
    std::array<bool, LogCategoryCount> LogOptions{true, true, true, true, true};
    bool Watch = true;
    std::vector<TRow> Grid{{"Name", "Type", "Value"}};

    std::string ProgramLine(int32_t n) override
    {
        return n >= 0 && static_cast<std::size_t>(n) < Program.size() ? Program[static_cast<std::size_t>(n)]
                                                                      : std::string{};
    }
    bool LogOptionTicked(int item) override
    {
        return item >= 0 && item < LogCategoryCount && LogOptions[static_cast<std::size_t>(item)];
    }
    bool WatchTicked() override { return Watch; }
    void SetWatchRowCount(int32_t rows) override { Grid.resize(static_cast<std::size_t>(rows < 0 ? 0 : rows)); }
    void SetWatchCell(int column, int32_t row, std::string_view text) override
    {
        if (row >= 0 && static_cast<std::size_t>(row) < Grid.size() && column >= 0 && column < 3)
            Grid[static_cast<std::size_t>(row)][static_cast<std::size_t>(column)].assign(text);
    }
};

} // namespace kindra
