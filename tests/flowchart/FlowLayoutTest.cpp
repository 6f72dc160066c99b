/*
 * Checks the geometry LayOut gives a flow graph, first with a box for each node, then with
 * straight runs of statements grouped into one box, and last the shortening of labels. The tests
 * build a graph from program lines, mark findings where a case needs them, lay the graph out and
 * compare by index: box n belongs to node n, edge e of the layout to edge e of the graph.
 * Generated programs go through shared readability checks, while small fixed programs pin exact
 * runs, captions and clicks.
 */
#include "tests/flowchart/Programs.h"
#include "tests/flowchart/Readable.h"

#include "flowchart/CheckFindings.h"
#include "flowchart/FlowGraph.h"
#include "flowchart/FlowLayout.h"
#include "interpreter/ProgramBytes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using kindra::flow::TBox;
using kindra::flow::TFlowGraph;
using kindra::flow::TFlowLayout;
using kindra::flow::TNodeKind;
using kindra::flow::TPoint;
using kindra::test::RunsThrough;
using kindra::test::SegmentsOf;
using kindra::test::TSegment;

// Whether a horizontal and a vertical segment cross at a point inside both. Meeting at
// an end (an arrow running into another's line, two arrows leaving one corner) is no
// crossing.
bool Cross(const TSegment& a, const TSegment& b)
{
    // Two parallel segments never count as crossing here, even when they lie on one another.
    if (a.Vertical() == b.Vertical())
        return false;
    const TSegment& v = a.Vertical() ? a : b;
    const TSegment& h = a.Vertical() ? b : a;
    // The strict comparisons leave out the ends. A vertical at X 10 from Y 0 to 20 and a
    // horizontal at Y 20 from X 0 to 30 only touch, as 20 < 20 is false; at Y 15 the horizontal
    // would cross it.
    return v.From.X > h.Low(false) && v.From.X < h.High(false) && h.From.Y > v.Low(true) && h.From.Y < v.High(true);
}

// What every drawing of a program the check accepts shows: boxes apart from each
// other, inside the drawing, their tops in the nodes' order; arrows that run along the
// axes, cross no other arrow and pass through no box but their own two.
void ExpectReadableLayout(const TFlowGraph& graph, const TFlowLayout& layout, const std::string& program)
{
    SCOPED_TRACE(program);
    // The loops below index boxes by node and edges by graph edge, so unequal counts must stop
    // here. ASSERT leaves only this function, which is why the caller asks HasFailure afterwards.
    ASSERT_EQ(layout.Boxes.size(), graph.Nodes.size());
    ASSERT_EQ(layout.Edges.size(), graph.Edges.size());
    const TBox drawing {0, 0, layout.Width, layout.Height};
    const int32_t start = graph.NodeAt(graph.BeginLine);
    for (std::size_t n = 0; n < layout.Boxes.size(); ++n) {
        const TBox& box = layout.Boxes[n];
        EXPECT_TRUE(box.X >= 0 && box.Y >= 0 && box.Right() <= drawing.Right() && box.Bottom() <= drawing.Bottom())
            << "node " << n << " outside the drawing";
        // Starts at 2 so that the frame, node 0, is not compared with its first neighbour. Equal
        // tops pass, which lets boxes stand side by side.
        if (n >= 2) {
            EXPECT_GE(box.Y, layout.Boxes[n - 1].Y) << "node " << n;
        }
        for (std::size_t m = n + 1; m < layout.Boxes.size(); ++m) {
            // The declarations stand inside their frame, node 0.
            const bool inFrame = n == 0 && m < static_cast<std::size_t>(start);
            // Checks both directions at once: a declaration must meet the frame, and other pairs
            // must not meet. With "var", "a:dint", "begin" the start is node 2, so only the pair 0
            // and 1 may overlap.
            EXPECT_EQ(box.Meets(layout.Boxes[m]), inFrame) << "nodes " << n << " and " << m;
        }
    }
    std::vector<std::vector<TSegment>> segments;
    for (std::size_t e = 0; e < layout.Edges.size(); ++e)
        segments.push_back(SegmentsOf(layout, e));
    for (std::size_t e = 0; e < segments.size(); ++e) {
        const auto& edge = graph.Edges[e];
        for (const TSegment& s : segments[e]) {
            EXPECT_TRUE(s.From.X == s.To.X || s.From.Y == s.To.Y) << "edge " << e << " runs askew";
            // Node 0 is left out, so the frame around the declarations is not tested against the
            // arrows.
            for (std::size_t n = 1; n < layout.Boxes.size(); ++n) {
                if (static_cast<int32_t>(n) == edge.From || static_cast<int32_t>(n) == edge.To)
                    continue;
                EXPECT_FALSE(RunsThrough(s, layout.Boxes[n])) << "edge " << e << " runs through node " << n;
            }
            // Starting at e + 1 compares each pair of edges once and never an edge with itself.
            for (std::size_t f = e + 1; f < segments.size(); ++f) {
                for (const TSegment& t : segments[f])
                    EXPECT_FALSE(Cross(s, t)) << "edges " << e << " and " << f << " cross";
            }
        }
    }
}

TEST(FlowLayout, DrawsEveryAcceptedProgramReadably)
{
    kindra::test::TProgramMaker maker(20240611);
    for (int round = 0; round < 300; ++round) {
        // The argument runs from 1 to 12 and starts over: round 0 gives 1, round 11 gives 12,
        // round 12 gives 1 again.
        const std::vector<std::string> program = maker.Make(1 + round % 12);
        std::string joined;
        for (const std::string& line : program)
            joined += line + " / ";
        ASSERT_TRUE(kindra::flow::CheckFindings(program).empty()) << joined;
        const TFlowGraph graph = kindra::flow::BuildFlowGraph(program);
        // A graph with a note has no nodes, and the checks below would then have nothing to test.
        ASSERT_EQ(graph.Note, "");
        for (const auto& node : graph.Nodes) {
            EXPECT_NE(node.Kind, TNodeKind::Broken) << joined;
            EXPECT_NE(node.Kind, TNodeKind::PassedOver) << joined;
        }
        const TFlowLayout layout = kindra::flow::LayOut(graph);
        ExpectReadableLayout(graph, layout, joined);
        kindra::test::ExpectLabelsClear(graph, layout, joined);
        // Ends at the first program that fails, so the output shows one program and not hundreds.
        // It also catches an ASSERT that left one of the helpers early.
        if (testing::Test::HasFailure())
            return;
    }
}

TEST(FlowLayout, FindsEachBoxAtItsPoints)
{
    kindra::test::TProgramMaker maker(7);
    const std::vector<std::string> program = maker.Make(40);
    const TFlowGraph graph = kindra::flow::BuildFlowGraph(program);
    const TFlowLayout layout = kindra::flow::LayOut(graph);
    for (std::size_t n = 0; n < graph.Nodes.size(); ++n) {
        const TBox& box = layout.Boxes[n];
        // A join has a box in the layout, but a click on it must find no node.
        const int32_t expected = graph.Nodes[n].Kind == TNodeKind::Join ? -1 : static_cast<int32_t>(n);
        // The frame's middle is a declaration's; its corner is its own.
        const TPoint inside = n == 0 ? TPoint {box.X + 2, box.Y + 2} : TPoint {box.CentreX(), box.CentreY()};
        EXPECT_EQ(kindra::flow::NodeAtPoint(graph, layout, inside), expected) << n;
        // A search from the box's top finds no later box and does not miss this one.
        EXPECT_LE(kindra::flow::FirstNodeReaching(layout, box.Y), std::max<int32_t>(1, static_cast<int32_t>(n)));
    }
    // Both points lie off the boxes, one in the top left corner of the drawing, the other 5 below
    // its bottom edge.
    EXPECT_EQ(kindra::flow::NodeAtPoint(graph, layout, {0, 0}), -1);
    EXPECT_EQ(kindra::flow::NodeAtPoint(graph, layout, {layout.Width / 2, layout.Height + 5}), -1);
}

TEST(FlowLayout, PutsTheUnplacedFindingsIntoTheCaption)
{
    const std::vector<std::string> program {"begin", "var", "begin", "end."};
    TFlowGraph graph = kindra::flow::BuildFlowGraph(program);
    kindra::flow::MarkFindings(graph, program, kindra::flow::CheckFindings(program));
    const TFlowLayout layout = kindra::flow::LayOut(graph);
    EXPECT_EQ(layout.Caption, "Syntax check: #07 -> -1");
    EXPECT_LT(layout.CaptionAt.Y, layout.Boxes[0].Y);
}

// The runs' boxes as "line-line", first and last line of each.
std::vector<std::string> RunTexts(const TFlowGraph& graph, const TFlowLayout& layout)
{
    // A run counts nodes, not lines, so the last one is FirstNode + NodeCount - 1: first node 3
    // with 2 nodes ends at node 4. The texts give those nodes' program lines.
    std::vector<std::string> texts;
    for (const auto& run : layout.Runs) {
        texts.push_back(std::to_string(graph.Nodes[static_cast<std::size_t>(run.FirstNode)].Line) + "-"
            + std::to_string(graph.Nodes[static_cast<std::size_t>(run.FirstNode + run.NodeCount - 1)].Line));
    }
    return texts;
}

// Every run's box holds its rows, one statement each, in the order of their lines, one
// on another; a click on a row finds its node, and so its line; the cursor goes from
// each row to the next, drawn as nothing.
void ExpectRunsHoldTheirLines(const TFlowGraph& graph, const TFlowLayout& layout, const std::string& program)
{
    SCOPED_TRACE(program);
    for (const auto& run : layout.Runs) {
        // A lone statement keeps its ordinary box and is not listed as a run.
        ASSERT_GE(run.NodeCount, 2);
        // Holds the bottom of the row before. Each row must start there, and the last must end at
        // the outline's bottom, so the rows fill the box without gap or overlap.
        int32_t top = run.Outline.Y;
        for (int32_t n = run.FirstNode; n < run.FirstNode + run.NodeCount; ++n) {
            const TBox& row = layout.Boxes[static_cast<std::size_t>(n)];
            const auto& node = graph.Nodes[static_cast<std::size_t>(n)];
            EXPECT_EQ(node.Kind, TNodeKind::Process) << n;
            EXPECT_EQ(graph.NodeAt(node.Line), n);
            EXPECT_EQ(row.Y, top) << n;
            EXPECT_EQ(row.X, run.Outline.X) << n;
            EXPECT_EQ(row.Width, run.Outline.Width) << n;
            top = row.Bottom();
            EXPECT_EQ(kindra::flow::NodeAtPoint(graph, layout, {row.CentreX(), row.CentreY()}), n);
            // The first row is exempt, since the cursor may enter a run at its top from more than
            // one place.
            if (n > run.FirstNode) {
                EXPECT_EQ(node.Line, graph.Nodes[static_cast<std::size_t>(n - 1)].Line + 1);
                // Counts the edges into this row. There must be exactly one, from the row above,
                // because a second way in would need an arrow into the middle of the box.
                std::size_t into = 0;
                for (std::size_t e = 0; e < graph.Edges.size(); ++e) {
                    if (graph.Edges[e].To == n) {
                        ++into;
                        EXPECT_EQ(graph.Edges[e].From, n - 1);
                        EXPECT_TRUE(layout.Edges[e].InRun);
                    }
                }
                EXPECT_EQ(into, 1u) << n;
            }
        }
        EXPECT_EQ(top, run.Outline.Bottom());
    }
}

TEST(FlowLayout, DrawsStraightRunsAsOneBoxWhenAsked)
{
    const std::vector<std::string> program {"var", "a,b:dint", "begin", "a:=1", "b:=2", "repeat", "a:=a+1", "b:=b-1",
        "a:=a*2", "until", "a>9", "b:=a", "end."};
    const TFlowGraph graph = kindra::flow::BuildFlowGraph(program);
    const TFlowLayout plain = kindra::flow::LayOut(graph);
    // Grouping is off unless the options ask for it.
    EXPECT_TRUE(plain.Runs.empty());
    kindra::flow::TLayoutOptions options;
    options.GroupRuns = true;
    const TFlowLayout grouped = kindra::flow::LayOut(graph, options);
    // The statement after the loop stands alone; the loop's body is one box, the jump
    // back entering it at its top.
    EXPECT_EQ(RunTexts(graph, grouped), (std::vector<std::string> {"3-4", "6-8"}));
    ExpectRunsHoldTheirLines(graph, grouped, "runs");
    EXPECT_LT(grouped.Height, plain.Height);
    for (std::size_t e = 0; e < graph.Edges.size(); ++e) {
        if (graph.Edges[e].Course == kindra::flow::TEdgeCourse::LoopBack) {
            // The jump back must end above the loop body's box, on its centre line, and not beside
            // one of the rows.
            const auto points = grouped.PointsOf(grouped.Edges[e]);
            EXPECT_LT(points.back().Y, grouped.Runs[1].Outline.Y);
            EXPECT_EQ(points.back().X, grouped.Runs[1].Outline.CentreX());
        }
    }
    // The lit box and the visit counts go by node, the hint by line: each row's own.
    const int32_t row = graph.NodeAt(7);
    EXPECT_EQ(kindra::flow::NodeHint(graph, row), "Line 7");
    EXPECT_TRUE(grouped.Runs[1].Outline.Contains({grouped.Boxes[static_cast<std::size_t>(row)].CentreX(),
        grouped.Boxes[static_cast<std::size_t>(row)].CentreY()}));
}

// A statement the cursor reaches from elsewhere starts a box of its own, and a marked one
// stands alone, its codes above it.
TEST(FlowLayout, BreaksARunWhereTheCursorComesInFromElsewhere)
{
    kindra::flow::TLayoutOptions options;
    options.GroupRuns = true;
    const std::vector<std::string> jumped {"var", "a:dint", "begin", "if", "a>1", "a:=1", "a:=2", "a:=3", "a:=4",
        "end."};
    const TFlowGraph graph = kindra::flow::BuildFlowGraph(jumped);
    const TFlowLayout layout = kindra::flow::LayOut(graph, options);
    EXPECT_EQ(RunTexts(graph, layout), (std::vector<std::string> {"6-7"}));
    ExpectRunsHoldTheirLines(graph, layout, "jumped");

    const std::vector<std::string> marked {"var", "a:dint", "begin", "a:=1", "a:=b", "a:=2", "a:=3", "end."};
    TFlowGraph markedGraph = kindra::flow::BuildFlowGraph(marked);
    kindra::flow::MarkFindings(markedGraph, marked, kindra::flow::CheckFindings(marked));
    const TFlowLayout markedLayout = kindra::flow::LayOut(markedGraph, options);
    EXPECT_EQ(RunTexts(markedGraph, markedLayout), (std::vector<std::string> {"5-6"}));
    kindra::test::ExpectLabelsClear(markedGraph, markedLayout, "marked");
}

TEST(FlowLayout, DrawsRandomProgramsWithRunsReadably)
{
    kindra::flow::TLayoutOptions options;
    options.GroupRuns = true;
    kindra::test::TProgramMaker maker(4004);
    // Summed over all rounds for the check at the end: the run checks loop over layout.Runs and
    // would pass without testing anything if grouping produced none.
    std::size_t runs = 0;
    for (int round = 0; round < 300; ++round) {
        const std::vector<std::string> program = maker.Make(1 + round % 12);
        std::string joined;
        for (const std::string& line : program)
            joined += line + " / ";
        const TFlowGraph graph = kindra::flow::BuildFlowGraph(program);
        const TFlowLayout layout = kindra::flow::LayOut(graph, options);
        runs += layout.Runs.size();
        ExpectRunsHoldTheirLines(graph, layout, joined);
        kindra::test::ExpectEdgesClearOfBoxes(graph, layout, joined);
        kindra::test::ExpectLabelsClear(graph, layout, joined);
        // Rows of one run are separate boxes here too; they share an edge, which must not count as
        // meeting. The frame, node 0, is skipped because it holds the declarations.
        for (std::size_t n = 1; n < layout.Boxes.size(); ++n) {
            for (std::size_t m = n + 1; m < layout.Boxes.size(); ++m)
                EXPECT_FALSE(layout.Boxes[n].Meets(layout.Boxes[m])) << joined << " nodes " << n << ", " << m;
            EXPECT_LE(kindra::flow::FirstNodeReaching(layout, layout.Boxes[n].Y), static_cast<int32_t>(n));
        }
        if (testing::Test::HasFailure())
            return;
    }
    EXPECT_GT(runs, 100u);
}

// Repeats a whole string, which the count constructor of std::string cannot do for a character of
// two bytes such as \xC3\xA9.
std::string Repeated(std::string_view text, int times)
{
    std::string repeated;
    for (int n = 0; n < times; ++n)
        repeated += text;
    return repeated;
}

struct TLabelCase {
    const char* Name;
    std::string Text;
    std::string Label;
};

// googletest finds this overload through the type's namespace and prints the row's name in place
// of a dump of its contents.
void PrintTo(const TLabelCase& row, std::ostream* out) { *out << row.Name; }

class FlowLabelTable : public testing::TestWithParam<TLabelCase> {};

TEST_P(FlowLabelTable, ShowsTheTextAsValidUtf8WithinItsLength)
{
    const std::string label = kindra::flow::ShortLabel(GetParam().Text);
    EXPECT_EQ(label, GetParam().Label);
    EXPECT_TRUE(kindra::IsValidUtf8(label));
    // Lengths count characters, not bytes: 27 two-byte characters and the three-byte ellipsis are
    // 28 characters in 57 bytes.
    EXPECT_LE(kindra::flow::LabelLength(GetParam().Text), kindra::flow::MaxLabelChars);
    // LabelLength works from the uncut text and must agree with the label actually shown.
    EXPECT_EQ(kindra::flow::DisplayLength(label), kindra::flow::LabelLength(GetParam().Text));
}

// A text of 28 characters stays whole; one of 29 keeps 27 and gains the ellipsis, 28 again. Each
// byte of an invalid sequence becomes its own U+FFFD, so the three bytes of a surrogate give
// three. In the last row the literal is split before "b", because b is a hex digit and would be
// read as part of \xBD.
INSTANTIATE_TEST_SUITE_P(Texts, FlowLabelTable,
    testing::Values(TLabelCase {"Short", "a:=b+c", "a:=b+c"},
        TLabelCase {"ExactlyTheLength", std::string(28, 'x'), std::string(28, 'x')},
        TLabelCase {"CutWithAnEllipsis", std::string(29, 'x'), std::string(27, 'x') + "\xE2\x80\xA6"},
        TLabelCase {"Umlauts", "\xC3\xA4:=1", "\xC3\xA4:=1"},
        TLabelCase {"CutBetweenCharactersNotInsideOne", Repeated("\xC3\xA9", 30), Repeated("\xC3\xA9", 27) + "\xE2\x80\xA6"},
        TLabelCase {"StrayContinuationByte", "a\x80z", "a\xEF\xBF\xBDz"},
        TLabelCase {"Latin1Byte", "v\xE9t", "v\xEF\xBF\xBDt"},
        TLabelCase {"Overlong", "\xC0\xAF", "\xEF\xBF\xBD\xEF\xBF\xBD"},
        TLabelCase {"Surrogate", "\xED\xA0\x80", "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD"},
        TLabelCase {"CutSequenceAtTheEnd", "ab\xE2\x82", "ab\xEF\xBF\xBD\xEF\xBF\xBD"},
        TLabelCase {"ControlCharacters", "a\tb\x01", "a\xEF\xBF\xBD" "b\xEF\xBF\xBD"}),
    [](const testing::TestParamInfo<TLabelCase>& row) { return std::string(row.param.Name); });

} // namespace
