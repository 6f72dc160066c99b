/*
 * Runs the four-stage check against a host that discards log lines and collects findings, then
 * works out which line each finding is marked on. The host writes straight into the result that
 * RunQuietCheck returns, Dropped flag included, so that flag is tested after each phase that reads
 * lines: the check itself, then the second look at the declarations.
 */
#include "checker/QuietCheck.h"

#include "checker/SyntaxCheck.h"

#include "interpreter/ErrorCell.h"
#include "interpreter/Host.h"
#include "interpreter/Interpreter.h"

#include <algorithm>

namespace kindra {
namespace {

// The program's lines and nowhere to write: the log lines go, the findings stay.
class TQuietHost final : public TTextHost {
public:
    TQuietHost(std::span<const std::string> lines, const std::atomic<bool>* stop, TQuietCheck& result)
        : m_Lines(lines)
        , m_Stop(stop)
        , m_Result(result)
    {
    }

    void AppendOutput(std::string_view) override {}

    std::string ProgramLine(int32_t n) override
    {
        // The empty line ends every scan: a check told to stop reads no further.
        if (m_Stop != nullptr && m_Stop->load(std::memory_order_relaxed)) {
            m_Result.Dropped = true;
            return {};
        }
        // A number outside the program reads as an empty line, so the scan ends even when the text
        // has no empty line of its own.
        return n >= 0 && static_cast<std::size_t>(n) < m_Lines.size() ? m_Lines[static_cast<std::size_t>(n)]
                                                                      : std::string {};
    }

    void ReportFinding(const TFinding& finding) override { m_Result.Findings.push_back(finding); }

private:
    // Borrowed, like the stop flag and the result below: all three must outlive the host.
    std::span<const std::string> m_Lines;
    const std::atomic<bool>* m_Stop;
    TQuietCheck& m_Result;
};

} // namespace

std::array<int32_t, LetterCount> FirstDeclaringLines(
    const std::function<std::string(int32_t)>& line, int32_t beginLine)
{
    std::array<int32_t, LetterCount> declaring {};
    declaring.fill(-1);
    // A "#33" comes from stage 4, which runs only once stage 1 found "begin" and stage
    // 3 passed every declaration line: the letters before each line's first ":".
    for (int32_t n = 1; n < beginLine; ++n) {
        const std::string text = line(n);
        // Without a ":" find gives npos, which min cuts to the line's length. In "a,b:dint" end is
        // 3, so the letters of "dint" are not taken for names.
        const std::size_t end = std::min(text.find(':'), text.size());
        for (std::size_t i = 0; i < end; ++i) {
            if (!IsLetter(text[i]))
                continue;
            int32_t& first = declaring[static_cast<std::size_t>(LetterIndex(text[i]))];
            if (first < 0)
                first = n;
        }
    }
    return declaring;
}

int32_t MarkLineOf(const TFinding& finding, const std::array<int32_t, LetterCount>& declaringLines)
{
    if (finding.Code == TErrorCode::Unused)
        return IsLetter(finding.Letter) ? declaringLines[static_cast<std::size_t>(LetterIndex(finding.Letter))] : -1;
    return finding.Line;
}

TQuietCheck RunQuietCheck(std::span<const std::string> lines, const std::atomic<bool>* stop)
{
    TQuietCheck result;
    TQuietHost host(lines, stop, result);
    TSectionLines sections;
    TError error;
    RunSyntaxCheck(host, sections, error);
    if (result.Dropped) {
        result.Findings.clear();
        return result;
    }
    std::array<int32_t, LetterCount> declaring {};
    declaring.fill(-1);
    const bool warned = std::any_of(result.Findings.begin(), result.Findings.end(),
        [](const TFinding& finding) { return finding.Code == TErrorCode::Unused; });
    if (warned) {
        declaring = FirstDeclaringLines(
            [&host](int32_t n) { return host.ProgramLine(n); }, sections.BeginLine);
    }
    // Rereading the declarations asks the stop flag again, so Dropped can turn true only now, with
    // the findings already complete.
    if (result.Dropped) {
        result.Findings.clear();
        return result;
    }
    result.MarkLines.reserve(result.Findings.size());
    for (const TFinding& finding : result.Findings)
        result.MarkLines.push_back(MarkLineOf(finding, declaring));
    return result;
}

} // namespace kindra
