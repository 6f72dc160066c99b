#pragma once

#include "interpreter/Interpreter.h"
#include "interpreter/LinesHost.h"

#include <string>
#include <string_view>
#include <vector>

namespace kindra::test {

// A host for the core's tests: every appended line is kept, and a grid cell written
// outside the rows the core has set throws, so that the test fails.
class TTestHost : public TLinesHost {
public:
    std::vector<std::string> Output;

    void AppendOutput(std::string_view line) override { Output.emplace_back(line); }
    void SetWatchCell(int column, int32_t row, std::string_view text) override
    {
        Grid.at(static_cast<std::size_t>(row)).at(static_cast<std::size_t>(column)) = std::string(text);
    }
};

// A fresh interpreter on a test host, as a freshly started program has it.
struct TFreshState {
    TTestHost Host;
    TInterpreter State{Host};
};

} // namespace kindra::test
