#pragma once

#include "interpreter/Interpreter.h"
#include "interpreter/LinesHost.h"

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace kindra::test {

// A host for the core's tests: every appended line is kept, and a grid cell written
// outside the rows the core has set throws, so that the test fails. With OfferRoom, the
// core builds its log lines in the host's room, as it does for kindra-cli and the
// window, rather than handing them over whole.
//
// With LendBlock, the log writes its lines into a block of that many bytes instead, and
// the host splits each block it is handed into lines; a block that holds anything but
// whole lines ended by a line feed shows as a line "<not a whole line: ...>", so that
// the comparison fails.
class TTestHost : public TLinesHost {
public:
    std::vector<std::string> Output;
    bool OfferRoom = false;
    // The findings with the number of lines in Output when each came.
    std::vector<std::pair<TFinding, std::size_t>> Findings;
    // How often a block was handed over with lines in it.
    int BlocksTaken = 0;

    void LendBlock(std::size_t size)
    {
        m_Block.assign(size, '\0');
        LineBlock = {m_Block.data(), m_Block.data(), m_Block.data() + m_Block.size()};
    }
    void TakeLines(std::size_t size) override
    {
        std::string_view lines(LineBlock.Start, static_cast<std::size_t>(LineBlock.Next - LineBlock.Start));
        if (!lines.empty())
            ++BlocksTaken;
        while (!lines.empty()) {
            const std::size_t end = lines.find('\n');
            if (end == std::string_view::npos) {
                Output.push_back("<not a whole line: " + std::string(lines) + ">");
                break;
            }
            Output.emplace_back(lines.substr(0, end));
            lines.remove_prefix(end + 1);
        }
        // Garbage where the next lines go: a line must write every byte it keeps.
        m_Block.assign(m_Block.size(), '#');
        char* const start = m_Block.data();
        LineBlock = {start, start, size > m_Block.size() ? start : start + m_Block.size()};
    }
    void ReportFinding(const TFinding& finding) override { Findings.emplace_back(finding, Output.size()); }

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
    std::string m_Block;
};

// A fresh interpreter on a test host, as a freshly started program has it.
struct TFreshState {
    TTestHost Host;
    TInterpreter State{Host};
};

} // namespace kindra::test
