#include "tests/flowchart/CursorModel.h"
#include "tests/flowchart/Programs.h"
#include "tests/flowchart/Readable.h"

#include "flowchart/CheckFindings.h"
#include "flowchart/FlowExport.h"
#include "flowchart/FlowGraph.h"
#include "flowchart/FlowLayout.h"

#include <gtest/gtest.h>

#include <random>
#include <set>
#include <string>
#include <vector>

namespace {

using kindra::flow::TFlowGraph;
using kindra::flow::TNodeKind;
using kindra::test::TCursorModel;
using Lines = std::vector<std::string>;

std::string NodeName(const TFlowGraph& graph, int32_t node)
{
    const auto& box = graph.Nodes[static_cast<std::size_t>(node)];
    return std::string(kindra::flow::NodeKindName(box.Kind)) + " " + std::to_string(box.Line);
}

std::string EdgeName(const TFlowGraph& graph, int32_t from, int32_t to, char outcome)
{
    std::string name = NodeName(graph, from) + " -> " + NodeName(graph, to);
    if (outcome != ' ')
        name += outcome == 'y' ? " yes" : " no";
    return name;
}

int32_t EndNode(const TFlowGraph& graph)
{
    for (std::size_t n = 0; n < graph.Nodes.size(); ++n) {
        if (graph.Nodes[n].Kind == TNodeKind::End)
            return static_cast<int32_t>(n);
    }
    return -1;
}

// Whether the drawing shows the cursor where it stands: the line has a box of its own,
// and a box that stands for the line's keyword (a decision, a loop's start, a broken
// keyword, a declaration line holding one) shows the cursor only where the tests left
// to run there reach that keyword.
bool Shown(const TFlowGraph& graph, const TCursorModel& model, const TCursorModel::TStand& stand)
{
    if (stand.Line > INT32_MAX)
        return false;
    const int32_t node = graph.NodeAt(static_cast<int32_t>(stand.Line));
    if (node < 0 || graph.Nodes[static_cast<std::size_t>(node)].Line != stand.Line)
        return false;
    const int test = TCursorModel::KeywordTest(model.Line(stand.Line));
    switch (graph.Nodes[static_cast<std::size_t>(node)].Kind) {
    case TNodeKind::IfDecision:
    case TNodeKind::UntilDecision:
    case TNodeKind::LoopStart:
    case TNodeKind::Broken: return test != 0 && test >= stand.Test;
    case TNodeKind::Declaration: return test == 0 || test >= stand.Test;
    default: return true;
    }
}

// The box the model's step leads to: the first stand on from it that the drawing shows.
// A stand the drawing passes by decides nothing on the way.
int32_t Target(const TFlowGraph& graph, const TCursorModel& model, TCursorModel::TStep step)
{
    for (;;) {
        if (step.ToEnd)
            return EndNode(graph);
        if (Shown(graph, model, step.To))
            return graph.NodeAt(static_cast<int32_t>(step.To.Line));
        const std::vector<TCursorModel::TStep>& next = model.Steps.at(step.To);
        EXPECT_EQ(next.size(), 1u) << "line " << step.To.Line << " decides where no box shows it";
        EXPECT_EQ(next.front().Outcome, ' ') << "line " << step.To.Line;
        step = next.front();
    }
}

// The model's moves between the boxes of the drawing.
std::set<std::string> ModelEdges(const TFlowGraph& graph, const TCursorModel& model)
{
    std::set<std::string> edges;
    const int32_t start = graph.NodeAt(graph.BeginLine);
    edges.insert(EdgeName(graph, start, Target(graph, model, model.First), ' '));
    for (const auto& [stand, steps] : model.Steps) {
        if (!Shown(graph, model, stand))
            continue;
        const int32_t node = graph.NodeAt(static_cast<int32_t>(stand.Line));
        if (node == EndNode(graph))
            continue;
        for (const TCursorModel::TStep& step : steps)
            edges.insert(EdgeName(graph, node, Target(graph, model, step), step.Outcome));
    }
    return edges;
}

// The graph's edges, an if construction's join taken out: each branch goes on to where
// the join goes.
std::set<std::string> GraphEdges(const TFlowGraph& graph)
{
    std::set<std::string> edges;
    const auto outcome = [](kindra::flow::TEdgeLabel label) {
        return label == kindra::flow::TEdgeLabel::Yes ? 'y' : label == kindra::flow::TEdgeLabel::No ? 'n' : ' ';
    };
    for (const auto& edge : graph.Edges) {
        if (graph.Nodes[static_cast<std::size_t>(edge.From)].Kind == TNodeKind::Join)
            continue;
        if (graph.Nodes[static_cast<std::size_t>(edge.To)].Kind != TNodeKind::Join) {
            EXPECT_TRUE(edges.insert(EdgeName(graph, edge.From, edge.To, outcome(edge.Label))).second)
                << "a second " << EdgeName(graph, edge.From, edge.To, outcome(edge.Label));
            continue;
        }
        for (const auto& out : graph.Edges) {
            if (out.From == edge.To)
                edges.insert(EdgeName(graph, edge.From, out.To, outcome(edge.Label)));
        }
    }
    return edges;
}

// The dot writer's edge statements are the graph's edges, one for one.
std::vector<std::string> DotEdges(const TFlowGraph& graph)
{
    std::vector<std::string> edges;
    kindra::flow::WriteDot(graph, [&](std::string_view line) {
        if (line.find(" -> ") != std::string_view::npos && line.find("style=invis") == std::string_view::npos)
            edges.emplace_back(line);
    });
    return edges;
}

std::vector<std::string> GraphDotEdges(const TFlowGraph& graph)
{
    std::vector<std::string> edges;
    for (const auto& edge : graph.Edges) {
        std::string statement = "  n" + std::to_string(edge.From) + " -> n" + std::to_string(edge.To);
        if (edge.Label != kindra::flow::TEdgeLabel::None)
            statement += edge.Label == kindra::flow::TEdgeLabel::Yes ? " [label=\"yes\"]" : " [label=\"no\"]";
        edges.push_back(statement + ";");
    }
    return edges;
}

std::string Joined(const Lines& program)
{
    std::string joined;
    for (const std::string& line : program)
        joined += line + " / ";
    return joined;
}

void ExpectTheModelsMoves(const Lines& program)
{
    SCOPED_TRACE(Joined(program));
    const TFlowGraph graph = kindra::flow::BuildFlowGraph(program);
    ASSERT_EQ(graph.Note, "");
    const TCursorModel model(program);
    ASSERT_EQ(model.BeginLine, graph.BeginLine);
    ASSERT_EQ(model.EndLine, graph.EndLine);
    EXPECT_EQ(GraphEdges(graph), ModelEdges(graph, model));
    EXPECT_EQ(DotEdges(graph), GraphDotEdges(graph));
    // The drawing of those moves: the check's marks on it, as the window and kindra-cli
    // draw it.
    TFlowGraph marked = graph;
    kindra::flow::MarkFindings(marked, program, kindra::flow::CheckFindings(program));
    const kindra::flow::TFlowLayout layout = kindra::flow::LayOut(marked);
    kindra::test::ExpectEdgesClearOfBoxes(marked, layout, Joined(program));
    kindra::test::ExpectLabelsClear(marked, layout, Joined(program));
}

struct TBrokenCase {
    const char* Name;
    Lines Program;
};

void PrintTo(const TBrokenCase& row, std::ostream* out) { *out << row.Name; }

class FlowPathTable : public testing::TestWithParam<TBrokenCase> {};

// The broken forms a learner writes, each a program the check rejects and Execute runs:
// the drawing's arrows are the cursor's moves.
TEST_P(FlowPathTable, DrawsTheMovesOfTheCursor)
{
    ASSERT_FALSE(kindra::flow::CheckFindings(GetParam().Program).empty());
    ExpectTheModelsMoves(GetParam().Program);
}

INSTANTIATE_TEST_SUITE_P(Programs, FlowPathTable,
    testing::Values(
        TBrokenCase {"IfWithoutThen", {"var", "a:dint", "begin", "if", "a=1", "a:=2", "a:=3", "a:=4", "a:=5", "end."}},
        TBrokenCase {"IfWithoutThenOrElse", {"var", "a:dint", "begin", "if", "a=1", "a:=2", "end."}},
        TBrokenCase {"IfWithoutCondition", {"var", "a:dint", "begin", "if", "then", "a:=1", "else", "a:=2", "a:=3", "end."}},
        TBrokenCase {"ThenOneLineLow",
            {"var", "a:dint", "begin", "if", "a=0", "a:=1", "then", "a:=2", "else", "a:=3", "end."}},
        TBrokenCase {"ElseWithoutIf", {"var", "a:dint", "begin", "a:=1", "else", "a:=2", "a:=3", "end."}},
        TBrokenCase {"ElseRightAboveEnd", {"var", "a:dint", "begin", "if", "a=1", "then", "a:=1", "else", "end."}},
        TBrokenCase {"ElseAfterAnIf",
            {"var", "a:dint", "begin", "if", "a=1", "then", "a:=1", "else", "a:=2", "else", "a:=3", "a:=4", "end."}},
        TBrokenCase {"UntilWithoutRepeat", {"var", "a:dint", "begin", "a:=a+1", "until", "a>5", "end."}},
        TBrokenCase {"UntilWithoutRepeatOrDeclarations", {"var", "begin", "a:=1", "until", "a>5", "end."}},
        TBrokenCase {"UntilWithoutCondition", {"var", "a:dint", "begin", "repeat", "a:=a+1", "until", "end."}},
        TBrokenCase {"NestedRepeat",
            {"var", "a:dint", "begin", "repeat", "repeat", "a:=a+1", "until", "a>5", "until", "a>9", "end."}},
        TBrokenCase {"RepeatWithoutUntil", {"var", "a:dint", "begin", "repeat", "a:=1", "end."}},
        // The "repeat" of an else-branch is jumped over, so the "until" goes back to line 1.
        TBrokenCase {"RepeatSkippedByIf",
            {"var", "a:dint", "begin", "a:=1", "if", "a>2", "then", "a:=2", "else", "repeat", "a:=a+1", "until",
                "a>5", "end."}},
        // One way runs the second "repeat", the other jumps over it: the "until" goes back
        // behind either.
        TBrokenCase {"TwoWaysTwoRepeats",
            {"var", "a:dint", "begin", "repeat", "a:=a+1", "if", "a>2", "a:=7", "a:=8", "repeat", "a:=0", "until",
                "a>5", "end."}},
        TBrokenCase {"IfInIf",
            {"var", "a:dint", "begin", "if", "a=1", "then", "if", "a=2", "then", "a:=1", "else", "a:=2", "end."}},
        // The jump of "else" lands below "end." and runs what stands there.
        TBrokenCase {"JumpBelowEnd", {"var", "a:dint", "begin", "if", "a>1", "then", "a:=1", "else", "end.", "a:=9"}},
        TBrokenCase {"UntilBelowEnd",
            {"var", "a:dint", "begin", "repeat", "a:=1", "if", "a>1", "then", "a:=1", "else", "end.", "until", "a=1"}},
        TBrokenCase {"StatementsAmongTheDeclarations",
            {"var", "a:=5", "if", "a=5", "then", "begin", "a:=a+1", "until", "a>7", "end."}},
        TBrokenCase {"EndAboveBegin", {"var", "a:dint", "end.", "begin", "a:=1"}}),
    [](const testing::TestParamInfo<TBrokenCase>& row) { return std::string(row.param.Name); });

// Every program the check accepts: its drawing's arrows are the cursor's moves.
TEST(FlowPath, DrawsTheMovesOfEveryAcceptedProgram)
{
    kindra::test::TProgramMaker maker(8086);
    for (int round = 0; round < 400; ++round) {
        const Lines program = maker.Make(1 + round % 15);
        ASSERT_TRUE(kindra::flow::CheckFindings(program).empty()) << Joined(program);
        ExpectTheModelsMoves(program);
        if (testing::Test::HasFailure())
            return;
    }
}

// Programs of the body's lines in any order, the check rejecting nearly all of them,
// some with lines below "end." or statements among the declarations.
Lines RandomRejectedProgram(std::mt19937& random)
{
    static const Lines body {"if", "then", "else", "repeat", "until", "a<b", "a=1", "b>3", "c<c", "a:=a+1", "b:=2",
        "c:=a*b", "a:=b/3", "x", "a<=b", "a:dint", "begin"};
    const auto pick = [&](std::size_t count) { return static_cast<std::size_t>(random() % count); };
    Lines program {"var", "a,b,c:dint"};
    if (pick(4) == 0)
        program.push_back(body[pick(body.size())]);
    program.push_back("begin");
    for (std::size_t n = pick(24); n > 0; --n)
        program.push_back(body[pick(body.size())]);
    program.push_back("end.");
    if (pick(3) == 0) {
        for (std::size_t n = 1 + pick(6); n > 0; --n)
            program.push_back(body[pick(body.size())]);
    }
    return program;
}

TEST(FlowPath, DrawsTheMovesOfRandomRejectedPrograms)
{
    std::mt19937 random(1984);
    int rejected = 0;
    for (int round = 0; round < 4000; ++round) {
        const Lines program = RandomRejectedProgram(random);
        if (!kindra::flow::CheckFindings(program).empty())
            ++rejected;
        ExpectTheModelsMoves(program);
        if (testing::Test::HasFailure())
            return;
    }
    EXPECT_GT(rejected, 3000);
}

} // namespace
