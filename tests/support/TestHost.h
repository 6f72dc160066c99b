#pragma once

#include "interpreter/Interpreter.h"
#include "interpreter/LinesHost.h"

#include <string>
#include <string_view>
#include <vector>

namespace kindra::test {

// A host for the core's tests: every appended line is kept, and a grid cell written
// outside the rows the core has set throws, so that the test fails. With OfferRoom, the
// core builds its log lines in the host's room, as it does for kindra-cli and the
// window, rather than handing them over whole.
class TTestHost : public TLinesHost {
public:
    std::vector<std::string> Output;
    bool OfferRoom = false;

    void AppendOutput(std::string_view line) override { Output.emplace_back(line); }
    char* OutputRoom(std::size_t size) override
    {
        if (!OfferRoom)
            return nullptr;
        m_Room.assign(size, '\0');
        return m_Room.data();
    }
    void AppendWritten(std::size_t length) override { Output.emplace_back(m_Room.data(), length); }
    void SetWatchCell(int column, int32_t row, std::string_view text) override
    {
        Grid.at(static_cast<std::size_t>(row)).at(static_cast<std::size_t>(column)) = std::string(text);
    }

private:
    std::string m_Room;
};

// A fresh interpreter on a test host, as a freshly started program has it.
struct TFreshState {
    TTestHost Host;
    TInterpreter State{Host};
};

} // namespace kindra::test
