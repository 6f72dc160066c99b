#include "flowchart/Structures.h"

#include "flowchart/CursorPaths.h"

#include "interpreter/Forms.h"
#include "interpreter/Keywords.h"
#include "interpreter/ProgramText.h"

#include <algorithm>
#include <set>
#include <tuple>

namespace kindra::flow {
namespace {

// As the flowchart: a further latest "repeat" for one place in a line, and some room.
constexpr int64_t FurtherStatesPerLine = 1;
constexpr int64_t FurtherStatesBeyond = 65536;

constexpr TTestsFrom AllFroms[] = {TTestsFrom::First, TTestsFrom::AfterElse, TTestsFrom::AfterUntil, TTestsFrom::AfterIf};

class TFinder {
public:
    TFinder(std::span<const std::string> lines, const TCursorPaths& paths, int32_t firstBodyLine, int32_t endLine)
        : m_Lines(lines)
        , m_Paths(paths)
        , m_FirstBodyLine(firstBodyLine)
        , m_LastBodyLine(std::min<int32_t>(endLine, paths.LineCount()) - 1)
    {
    }

    std::vector<TStructure> Find()
    {
        for (int32_t line = m_FirstBodyLine; line <= m_LastBodyLine; ++line) {
            for (const TTestsFrom from : AllFroms) {
                const TPlace place {line, from};
                if (!m_Paths.Reached(place))
                    continue;
                switch (InfoOf(m_Paths.FormAt(place)).Statement) {
                case TStatement::Repeat: m_RunRepeats.insert(line); break;
                case TStatement::Until: AddLoops(place); break;
                case TStatement::If: AddIf(line); break;
                case TStatement::Pass:
                case TStatement::Else:
                case TStatement::Plain:
                case TStatement::Operation:
                case TStatement::DivideByConstant:
                case TStatement::DivideByNegativeConstant:
                case TStatement::BodyEnd: break;
                }
            }
        }
        // A "repeat" executed that no "until" goes back behind stays open to the end.
        for (const int32_t repeat : m_RunRepeats) {
            if (!m_ClosedRepeats.contains(repeat))
                Add({TStructure::TKind::Loop, repeat, m_LastBodyLine, {}, false, false, 0});
        }
        return std::move(m_Found);
    }

private:
    std::span<const std::string> m_Lines;
    const TCursorPaths& m_Paths;
    int32_t m_FirstBodyLine;
    int32_t m_LastBodyLine;
    std::set<int32_t> m_RunRepeats;
    std::set<int32_t> m_ClosedRepeats;
    std::set<std::tuple<int, int32_t, int32_t>> m_Seen;
    std::vector<TStructure> m_Found;

    TKeyword KeywordAt(int64_t line) const
    {
        return line >= 0 && line < static_cast<int64_t>(m_Lines.size()) ? KeywordOf(m_Lines[static_cast<std::size_t>(line)])
                                                                        : TKeyword::None;
    }

    void Add(TStructure structure)
    {
        if (m_Seen.insert({static_cast<int>(structure.Kind), structure.First, structure.Last}).second)
            m_Found.push_back(std::move(structure));
    }

    // Each way back from the "until" lands behind the latest "repeat" executed on the
    // way to it; the loop ends where the condition that holds lands (the condition's own
    // line), the way on.
    void AddLoops(TPlace until)
    {
        const int64_t goesOn = LandingOf(TJump::EndOfRepeat, until.Line, 0);
        const auto last = static_cast<int32_t>(std::min<int64_t>(goesOn, m_LastBodyLine));
        for (const TMove& move : m_Paths.MovesFrom(until)) {
            if (move.Outcome != TOutcome::Fails)
                continue;
            const int64_t repeat = move.ToEnd ? -1 : int64_t {move.To.Line} - RuleOf(TJump::BackToRepeat).Distance;
            const bool closed = repeat >= m_FirstBodyLine && repeat < until.Line
                && InfoOf(m_Paths.DecodedForm(static_cast<int32_t>(repeat))).Statement == TStatement::Repeat
                && m_Paths.Reached({static_cast<int32_t>(repeat), TTestsFrom::First});
            if (closed) {
                m_ClosedRepeats.insert(static_cast<int32_t>(repeat));
                Add({TStructure::TKind::Loop, static_cast<int32_t>(repeat), last, {until.Line}, true, false, 0});
            } else {
                // Back behind no "repeat" of this body (line 0 from a fresh start): open
                // at the top.
                Add({TStructure::TKind::Loop, m_FirstBodyLine, last, {until.Line}, false, true, 0});
            }
        }
    }

    // "if" goes on at its then-statement or its else-statement; the line below the
    // then-statement is to be the "else", which jumps over the else-statement, and the
    // line above the then-statement the "then".
    void AddIf(int32_t line)
    {
        const int64_t thenStatement = LandingOf(TJump::IfToThen, line, 0);
        const int64_t elseStatement = LandingOf(TJump::IfToElse, line, 0);
        const int64_t thenLine = thenStatement - 1;
        const int64_t elseLine = thenStatement + NextBodyLine;
        TStructure structure {TStructure::TKind::If, line, 0, {}, true, false, 0};
        if (KeywordAt(thenLine) == TKeyword::Then && thenLine <= m_LastBodyLine)
            structure.Joints.push_back(static_cast<int32_t>(thenLine));
        else
            structure.Closed = false;
        const bool elseJumpsOver = elseLine <= m_LastBodyLine
            && InfoOf(m_Paths.DecodedForm(static_cast<int32_t>(elseLine))).Statement == TStatement::Else
            && LandingOf(TJump::Else, elseLine, 0) == elseStatement + NextBodyLine;
        if (elseJumpsOver)
            structure.Joints.push_back(static_cast<int32_t>(elseLine));
        else
            structure.Closed = false;
        if (elseStatement > m_LastBodyLine)
            structure.Closed = false;
        structure.Last = static_cast<int32_t>(std::min<int64_t>(elseStatement, m_LastBodyLine));
        Add(std::move(structure));
    }
};

} // namespace

TStructures FindStructures(std::span<const std::string> allLines)
{
    TStructures found;
    const std::span<const std::string> lines = ScannedLines(allLines);
    const TBeginEnd sections = FindBeginEnd(lines);
    if (sections.Begin < 0)
        return found;
    const auto count = static_cast<int32_t>(lines.size());
    const int32_t endLine = sections.End < 0 ? count : sections.End;
    const TCursorPaths paths(lines, sections.Begin, endLine, FurtherStatesPerLine * count + FurtherStatesBeyond);
    if (paths.TooMany()) {
        found.TooMany = true;
        return found;
    }
    found.List = TFinder(lines, paths, sections.Begin + 1, endLine).Find();
    std::sort(found.List.begin(), found.List.end(), [](const TStructure& a, const TStructure& b) {
        return std::tuple(a.First, -a.Last, a.Kind) < std::tuple(b.First, -b.Last, b.Kind);
    });
    // Each one's depth: how many of those begun before it still hold its first line.
    std::vector<int32_t> open; // the last lines of the structures that hold the current one
    for (TStructure& structure : found.List) {
        while (!open.empty() && open.back() < structure.First)
            open.pop_back();
        structure.Depth = static_cast<int32_t>(open.size());
        open.push_back(structure.Last);
    }
    return found;
}

int32_t InnermostStructure(const std::vector<TStructure>& structures, int32_t line)
{
    int32_t innermost = -1;
    for (std::size_t i = 0; i < structures.size() && structures[i].First <= line; ++i) {
        const TStructure& structure = structures[i];
        if (structure.Last >= line
            && (innermost < 0 || structure.Depth >= structures[static_cast<std::size_t>(innermost)].Depth))
            innermost = static_cast<int32_t>(i);
    }
    return innermost;
}

} // namespace kindra::flow
