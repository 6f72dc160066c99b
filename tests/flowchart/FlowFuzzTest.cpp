#include "tests/flowchart/Readable.h"
#include "tests/flowchart/XmlReader.h"

#include "flowchart/CheckFindings.h"
#include "flowchart/FlowExport.h"
#include "flowchart/FlowGraph.h"
#include "flowchart/FlowLayout.h"
#include "interpreter/ProgramBytes.h"
#include "interpreter/SystemTexts.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

namespace {

// Lines of every kind, well placed or not: keywords (also misspelt), assignments,
// conditions, declarations, blanks, an empty line now and then, bytes that are no
// UTF-8, control characters, text that XML and dot give a meaning, a very long line.
const std::vector<std::string>& Vocabulary()
{
    static const std::vector<std::string> words {"var", "begin", "end.", "if", "then", "else", "repeat", "until",
        "a:=1", "a:=a+b", "b:=a/0", "c:=7*c", "a<b", "5=a", "a>9", "a:dint", "a,b:dint", "a:=-5", "x", " ", "Begin",
        "end", "a<=b", "\xFF\xFE", "\x01\x02", "<&\"'>\\", "\xC3\xA4:=1", std::string(5000, 'q'), ""};
    return words;
}

std::vector<std::string> RandomProgram(std::mt19937& random)
{
    const auto& words = Vocabulary();
    std::uniform_int_distribution<std::size_t> length(0, 40);
    std::uniform_int_distribution<std::size_t> pick(0, words.size() - 1);
    std::vector<std::string> program;
    // Most programs start as programs do, so that the builder gets past its notes.
    if (random() % 4 != 0)
        program = {"var", "a:dint", "begin"};
    for (std::size_t n = length(random); n > 0; --n) {
        std::string word = words[pick(random)];
        if (word.empty() && random() % 3 != 0)
            word = "a:=2"; // an empty line ends the program: keep them rare
        program.push_back(std::move(word));
    }
    if (random() % 5 != 0)
        program.push_back("end.");
    return program;
}

// Any lines at all: the graph, its marks, its layout and both writers come through,
// and what they give holds together.
TEST(FlowFuzz, AnyLinesGiveAWholeDrawing)
{
    std::mt19937 random(31337);
    for (int round = 0; round < 1500; ++round) {
        const std::vector<std::string> program = RandomProgram(random);
        kindra::flow::TFlowGraph graph = kindra::flow::BuildFlowGraph(program);
        kindra::flow::MarkFindings(graph, program, kindra::flow::CheckFindings(program));
        const kindra::flow::TFlowLayout layout = kindra::flow::LayOut(graph);

        std::string svg;
        kindra::flow::WriteSvg(graph, layout, [&](std::string_view line) { svg.append(line).push_back('\n'); });
        std::string dot;
        kindra::flow::WriteDot(graph, [&](std::string_view line) { dot.append(line).push_back('\n'); });

        std::string joined;
        for (const std::string& line : program)
            joined += line.substr(0, 20) + " / ";
        SCOPED_TRACE(joined);
        ASSERT_TRUE(kindra::IsValidUtf8(svg));
        ASSERT_TRUE(kindra::IsValidUtf8(dot));
        const kindra::test::TXmlResult read = kindra::test::TXmlReader::Read(svg);
        ASSERT_EQ(read.Error, "");

        if (!graph.Note.empty()) {
            ASSERT_TRUE(graph.Nodes.empty());
            continue;
        }
        const auto nodeCount = static_cast<int32_t>(graph.Nodes.size());
        ASSERT_EQ(layout.Boxes.size(), graph.Nodes.size());
        ASSERT_EQ(layout.Edges.size(), graph.Edges.size());
        for (const auto& edge : graph.Edges)
            ASSERT_TRUE(edge.From >= 0 && edge.From < nodeCount && edge.To >= 0 && edge.To < nodeCount);
        for (int32_t line = 0; line <= graph.EndLine; ++line)
            ASSERT_GE(graph.NodeAt(line), 0) << "line " << line;
        for (const auto& point : layout.Points)
            ASSERT_TRUE(point.X >= 0 && point.X <= layout.Width && point.Y >= 0 && point.Y <= layout.Height);
        for (const auto& node : graph.Nodes)
            ASSERT_TRUE(node.Mark < static_cast<int32_t>(graph.Marks.size()));
        kindra::test::ExpectLabelsClear(graph, layout, joined);
        if (testing::Test::HasFailure())
            return;
    }
}

// The line a finding is drawn at by what its code says is wrong, read from the drawing's
// own view of the program (the run's "begin" and "end.", the "if" and "repeat" left open
// as the block stage leaves them): the placement the drawing made by code, which the
// line the check says a finding is about must give, box for box.
int32_t PlacementByCode(const kindra::TFinding& finding, const kindra::flow::TFlowGraph& graph,
    const std::vector<std::string>& program)
{
    using kindra::TErrorCode;
    if (finding.Line >= 0)
        return finding.Line;
    int32_t openIf = -1;
    int32_t openRepeat = -1;
    for (int32_t i = graph.BeginLine + 1; i <= graph.EndLine - 1; ++i) {
        const std::string& line = program[static_cast<std::size_t>(i)];
        if (line == "if" && openIf < 0)
            openIf = i;
        if (line == "else")
            openIf = -1;
        if (line == "repeat" && openRepeat < 0)
            openRepeat = i;
        if (line == "until")
            openRepeat = -1;
    }
    switch (finding.Code) {
    case TErrorCode::NoVar:
    case TErrorCode::VarNotFirst: return 0;
    case TErrorCode::LineBelowEnd: return graph.EndLine;
    case TErrorCode::IfWithoutThen:
    case TErrorCode::IfWithoutElse: return openIf;
    case TErrorCode::RepeatWithoutUntil: return openRepeat;
    case TErrorCode::ElseAboveEnd:
    case TErrorCode::UntilAboveEnd: return graph.EndLine - 1 > graph.BeginLine ? graph.EndLine - 1 : -1;
    default: return -1;
    }
}

TEST(FlowFuzz, EveryFindingMarksTheBoxItsCodeNamed)
{
    std::mt19937 random(4711);
    int compared = 0;
    for (int round = 0; round < 3000; ++round) {
        const std::vector<std::string> program = RandomProgram(random);
        const kindra::flow::TFlowGraph graph = kindra::flow::BuildFlowGraph(program);
        if (!graph.Note.empty())
            continue;
        const std::span<const std::string> scanned = kindra::flow::ProgramExtent(program);
        const std::vector<std::string> lines(scanned.begin(), scanned.end());
        for (const kindra::TFinding& finding : kindra::flow::CheckFindings(program)) {
            EXPECT_EQ(graph.NodeAt(finding.About), graph.NodeAt(PlacementByCode(finding, graph, lines)))
                << kindra::ErrorCodeText(finding.Code) << " in round " << round;
            ++compared;
        }
    }
    // The programs reach every code the placement by code names.
    EXPECT_GT(compared, 3000);
}

} // namespace
