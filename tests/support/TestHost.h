#pragma once

#include "interpreter/Host.h"
#include "interpreter/InterpreterState.h"

#include <array>
#include <string>
#include <utility>
#include <vector>

namespace kindra::test {

// A host for the core's tests: the program is a list of lines, the options are plain
// flags (all ticked, as at start-up), and every appended line and grid cell is kept.
class TTestHost : public THost {
public:
    std::vector<std::string> Program;
    std::array<bool, LogCategoryCount> LogOptions{true, true, true, true, true};
    bool Watch = true;

    std::vector<std::string> Output;
    std::vector<std::array<std::string, 3>> Grid{{"Name", "Type", "Value"}};

    void AppendOutput(std::string_view line) override { Output.emplace_back(line); }
    std::string ProgramLine(int32_t n) override
    {
        return n >= 0 && static_cast<std::size_t>(n) < Program.size() ? Program[n] : std::string{};
    }
    bool LogOptionTicked(int item) override { return LogOptions.at(item); }
    bool WatchTicked() override { return Watch; }
    void SetWatchRowCount(int32_t rows) override { Grid.resize(rows); }
    void SetWatchCell(int column, int32_t row, std::string_view text) override
    {
        Grid.at(row).at(column) = std::string(text);
    }
};

// Installs a fresh host and puts the interpreter state back to its start-up values,
// as a freshly started program has it.
struct TFreshState {
    TTestHost Host;
    TFreshState()
    {
        State.Host = &Host;
        ResetInterpreterState();
    }
    ~TFreshState() { State.Host = nullptr; }
    TFreshState(const TFreshState&) = delete;
    TFreshState& operator=(const TFreshState&) = delete;
};

} // namespace kindra::test
