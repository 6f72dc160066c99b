#include "checker/SyntaxCheck.h"

#include "checker/CheckStages.h"

#include "interpreter/Host.h"
#include "interpreter/ProgramText.h"

#include <array>

namespace kindra {
namespace {

struct TStage {
    void (*Run)(TCheckPass& check);
    TFixedLine Announcement;
    TFixedLine Success;
    TErrorCode Stopped;
};

constexpr std::array<TStage, 4> Stages{{
    {CheckSections, TFixedLine::FirstStage, TFixedLine::FirstStageSuccess, TErrorCode::SectionStageStopped},
    {CheckBlocks, TFixedLine::SecondStage, TFixedLine::SecondStageSuccess, TErrorCode::BlockStageStopped},
    {CheckLineKinds, TFixedLine::ThirdStage, TFixedLine::ThirdStageSuccess, TErrorCode::LineKindStageStopped},
    {CheckVariables, TFixedLine::FourthStage, TFixedLine::FourthStageSuccess, TErrorCode::VariableStageStopped},
}};

} // namespace

TCheckPass::TCheckPass(TTextHost& host, TSectionLines& sections, TError& error)
    : Host(host), Sections(sections), Error(error), m_Held(host.ProgramLinesHeld())
{
    // Each line is asked for once: the scan keeps what it reads, unless the host holds
    // the lines itself and its views stay, and the empty line that ends it is not kept.
    std::string scratch;
    m_Count = static_cast<int32_t>(ScannedLineCount([&](int64_t n) {
        const std::string_view line = host.ProgramLineView(static_cast<int32_t>(n), scratch);
        if (!m_Held && !EndsScan(line))
            m_Lines.push_back(line);
        return EndsScan(line);
    }));
}

void TCheckPass::RecordUnused(char letter)
{
    std::string warning(ErrorCodeText(TErrorCode::Unused));
    warning.push_back('[');
    warning.push_back(letter);
    warning.push_back(']');
    SetError(Error, false, warning, -1);
    m_Pending = {TErrorCode::Unused, -1, letter, false};
}

LineKind TCheckPass::Kind(int32_t n)
{
    if (m_Kinds.empty() && m_Count > 0) {
        m_Kinds.reserve(static_cast<std::size_t>(m_Count));
        for (int32_t line = 0; line < m_Count; ++line)
            m_Kinds.push_back(ClassifyLine(Line(line)));
    }
    return n >= 0 && n < LineCount() ? m_Kinds[n] : ClassifyLine({});
}

// The frame and verdict lines go to the output pane as they are, never through
// WriteLog: no log option hides them and no " -> " and line number follow them (a
// run's "START OF LOG" carries " -> -1"; the check's does not).
void RunSyntaxCheck(TTextHost& host, TSectionLines& sections, TError& error)
{
    sections = {NotSeen, NotSeen, NotSeen};
    TCheckPass check(host, sections, error);
    const auto append = [&host](TFixedLine line) { host.AppendOutput(FixedText(line)); };

    append(TFixedLine::StartOfLog);
    append(TFixedLine::StartOfCheck);
    // A stage's findings stand between its announcement and its verdict. The check
    // stops after the first stage that recorded a stopping error.
    for (const TStage& stage : Stages) {
        append(stage.Announcement);
        stage.Run(check);
        if (error.Stopped) {
            host.AppendOutput(WrittenText(stage.Stopped));
            host.ReportFinding({stage.Stopped, -1, '\0', true});
            break;
        }
        append(stage.Success);
    }
    append(TFixedLine::EndOfCheck);
    append(TFixedLine::EndOfLog);
}

} // namespace kindra
