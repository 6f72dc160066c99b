#include "flowchart/CheckFindings.h"

#include "checker/SyntaxCheck.h"

#include "interpreter/ErrorCell.h"
#include "interpreter/Host.h"
#include "interpreter/Interpreter.h"
#include "interpreter/SystemTexts.h"

#include <utility>

namespace kindra::flow {
namespace {

// The check's host: the program from the lines, its output dropped and its findings
// kept as the check hands them over.
class TCheckHost final : public TTextHost {
public:
    explicit TCheckHost(std::span<const std::string> lines)
        : m_Lines(lines)
    {
    }

    std::vector<TFinding> Findings;

    void AppendOutput(std::string_view) override {}
    std::string ProgramLine(int32_t n) override
    {
        return n >= 0 && static_cast<std::size_t>(n) < m_Lines.size() ? m_Lines[static_cast<std::size_t>(n)]
                                                                      : std::string {};
    }
    // A stage's verdict ("#X01" to "#X04") is about the whole stage and names no line
    // of any kind; the warnings do not stop the check. Neither marks a box.
    void ReportFinding(const TFinding& finding) override
    {
        if (finding.Stops && ErrorCodeInfo(finding.Code).Line != "none")
            Findings.push_back(finding);
    }

private:
    std::span<const std::string> m_Lines;
};

} // namespace

std::vector<TFinding> CheckFindings(std::span<const std::string> allLines)
{
    TCheckHost host(ProgramExtent(allLines));
    TSectionLines sections;
    TError error;
    RunSyntaxCheck(host, sections, error);
    return std::move(host.Findings);
}

} // namespace kindra::flow
