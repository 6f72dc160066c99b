#include "flowchart/CheckFindings.h"

#include "checker/SyntaxCheck.h"

#include "interpreter/ErrorCell.h"
#include "interpreter/Host.h"
#include "interpreter/Interpreter.h"
#include "interpreter/SystemTexts.h"

#include <charconv>
#include <optional>
#include <utility>

namespace kindra::flow {
namespace {

// The check's host: the program from the lines, its output kept.
class TCheckHost final : public TTextHost {
public:
    explicit TCheckHost(std::span<const std::string> lines)
        : m_Lines(lines)
    {
    }

    std::vector<std::string> Output;

    void AppendOutput(std::string_view line) override { Output.emplace_back(line); }
    std::string ProgramLine(int32_t n) override
    {
        return n >= 0 && static_cast<std::size_t>(n) < m_Lines.size() ? m_Lines[static_cast<std::size_t>(n)]
                                                                      : std::string {};
    }

private:
    std::span<const std::string> m_Lines;
};

// "#22 -> 5" as code and line; nothing for the frame and verdict lines and warnings.
std::optional<TFinding> ReadFinding(std::string_view line)
{
    constexpr std::string_view Arrow = " -> ";
    const std::size_t arrow = line.find(Arrow);
    if (arrow == std::string_view::npos)
        return std::nullopt;
    const std::string_view code = line.substr(0, arrow);
    const TErrorCodeInfo* info = FindErrorCode(code);
    if (info == nullptr || !info->Stops)
        return std::nullopt;
    const std::string_view number = line.substr(arrow + Arrow.size());
    int32_t value = 0;
    const auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), value);
    if (error != std::errc {} || end != number.data() + number.size())
        return std::nullopt;
    return TFinding {std::string(code), value};
}

} // namespace

std::vector<TFinding> CheckFindings(std::span<const std::string> allLines)
{
    // The findings are read from the check's own output lines, the form that users and
    // the tests already rely on.
    TCheckHost host(ProgramExtent(allLines));
    TSectionLines sections;
    TError error;
    RunSyntaxCheck(host, sections, error);

    std::vector<TFinding> findings;
    for (const std::string& line : host.Output) {
        if (std::optional<TFinding> finding = ReadFinding(line))
            findings.push_back(std::move(*finding));
    }
    return findings;
}

} // namespace kindra::flow
