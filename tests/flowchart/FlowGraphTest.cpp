#include "tests/flowchart/Describe.h"

#include "flowchart/CheckFindings.h"
#include "flowchart/FlowGraph.h"
#include "interpreter/SystemTexts.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using kindra::test::EdgeTexts;
using kindra::test::MarkTexts;
using kindra::test::NodeTexts;
using Lines = std::vector<std::string>;

struct TGraphCase {
    const char* Name;
    Lines Program;
    bool Accepted; // the Syntax check accepts the program
    Lines Nodes;
    Lines Edges;
};

void PrintTo(const TGraphCase& row, std::ostream* out) { *out << row.Name; }

class FlowGraphTable : public testing::TestWithParam<TGraphCase> {};

TEST_P(FlowGraphTable, HasTheNodesAndEdgesOfTheCursorsMoves)
{
    const TGraphCase& row = GetParam();
    const kindra::flow::TFlowGraph graph = kindra::flow::BuildFlowGraph(row.Program);
    EXPECT_EQ(graph.Note, "");
    EXPECT_EQ(NodeTexts(graph), row.Nodes);
    EXPECT_EQ(EdgeTexts(graph), row.Edges);
    // The rows that claim the interpreter's moves of a correct program must hold one.
    EXPECT_EQ(kindra::flow::CheckFindings(row.Program).empty(), row.Accepted);
}

INSTANTIATE_TEST_SUITE_P(Programs, FlowGraphTable,
    testing::Values(
        TGraphCase {"Straight",
            {"var", "a:dint", "begin", "a:=5", "end."},
            true,
            {"Declarations 0 var", "Declaration 1 a:dint", "Start 2 begin", "Process 3 a:=5", "End 4 end."},
            {"2->3", "3->4"}},
        // The false condition goes back to the line after "repeat", not to "repeat".
        TGraphCase {"CountdownLoop",
            {"var", "a,b:dint", "begin", "a:=5", "repeat", "a:=a-1", "until", "a=0", "end."},
            true,
            {"Declarations 0 var", "Declaration 1 a,b:dint", "Start 2 begin", "Process 3 a:=5",
                "LoopStart 4 repeat", "Process 5 a:=a-1", "UntilDecision 6 a=0", "End 8 end."},
            {"2->3", "3->4", "4->5", "5->6", "6->7 yes", "6->5 no"}},
        // Yes lands on the then-statement (k + 3), no on the else-statement (k + 5);
        // "else" skips the else-statement, so both meet below it.
        TGraphCase {"IfConstruction",
            {"var", "a,b:dint", "begin", "a:=7", "if", "a>5", "then", "b:=a/2", "else", "b:=0", "end."},
            true,
            {"Declarations 0 var", "Declaration 1 a,b:dint", "Start 2 begin", "Process 3 a:=7",
                "IfDecision 4 a>5", "Process 7 b:=a/2", "Process 9 b:=0", "Join -1", "End 10 end."},
            {"2->3", "3->4", "4->5 yes", "4->6 no", "5->7", "6->7", "7->8"}},
        // The jump back lands on the "if", which the landing's test 4 executes.
        TGraphCase {"LoopStartingWithAnIf",
            {"var", "a:dint", "begin", "repeat", "if", "a<5", "then", "a:=a+1", "else", "a:=a+2", "until", "a>9",
                "end."},
            true,
            {"Declarations 0 var", "Declaration 1 a:dint", "Start 2 begin", "LoopStart 3 repeat",
                "IfDecision 4 a<5", "Process 7 a:=a+1", "Process 9 a:=a+2", "Join -1", "UntilDecision 10 a>9",
                "End 12 end."},
            {"2->3", "3->4", "4->5 yes", "4->6 no", "5->7", "6->7", "7->8", "8->9 yes", "8->4 no"}},
        // The jump of an empty loop lands on its own "until", which the landing passes
        // over: both outcomes go on below the condition, there is no loop.
        TGraphCase {"EmptyLoopBody",
            {"var", "a:dint", "begin", "repeat", "until", "a=0", "a:=1", "end."},
            true,
            {"Declarations 0 var", "Declaration 1 a:dint", "Start 2 begin", "LoopStart 3 repeat",
                "UntilDecision 4 a=0", "Process 6 a:=1", "End 7 end."},
            {"2->3", "3->4", "4->5 yes", "4->5 no", "5->6"}},
        TGraphCase {"NoDeclarations", {"var", "begin", "end."}, true,
            {"Declarations 0 var", "Start 1 begin", "End 2 end."}, {"1->2"}},
        TGraphCase {"LinesBelowTheFirstEmptyLineAreNotRead", {"var", "begin", "end.", "", "a:=1", "end."}, true,
            {"Declarations 0 var", "Start 1 begin", "End 2 end."}, {"1->2"}},
        // As a run finds them: the last "begin" counts, the lines above it are the
        // declarations.
        TGraphCase {"TheLastBeginCounts",
            {"var", "a:dint", "begin", "a:=1", "begin", "end."},
            false,
            {"Declarations 0 var", "Declaration 1 a:dint", "Declaration 2 begin", "Declaration 3 a:=1",
                "Start 4 begin", "End 5 end."},
            {"4->5"}},
        // A "repeat" without "until" only marks where a loop would start.
        TGraphCase {"RepeatLeftOpen",
            {"var", "a:dint", "begin", "repeat", "a:=1", "end."},
            false,
            {"Declarations 0 var", "Declaration 1 a:dint", "Start 2 begin", "LoopStart 3 repeat",
                "Process 4 a:=1", "End 5 end."},
            {"2->3", "3->4", "4->5"}},
        // Every "until" jumps behind the latest "repeat": the inner loop is the loop,
        // the outer "repeat" stands alone and the second "until" has no loop.
        TGraphCase {"NestedRepeat",
            {"var", "a:dint", "begin", "repeat", "repeat", "a:=a+1", "until", "a>5", "until", "a>9", "end."},
            false,
            {"Declarations 0 var", "Declaration 1 a:dint", "Start 2 begin", "LoopStart 3 repeat",
                "LoopStart 4 repeat", "Process 5 a:=a+1", "UntilDecision 6 a>5", "Broken 8 until",
                "PassedOver 9 a>9", "End 10 end."},
            {"2->3", "3->4", "4->5", "5->6", "6->7 yes", "6->5 no", "7->8", "8->9"}},
        // "then" one line too low: the construction is drawn line by line.
        TGraphCase {"IfWithoutItsLayout",
            {"var", "a:dint", "begin", "if", "a=0", "a:=1", "then", "a:=2", "else", "a:=3", "end."},
            false,
            {"Declarations 0 var", "Declaration 1 a:dint", "Start 2 begin", "Broken 3 if", "PassedOver 4 a=0",
                "Process 5 a:=1", "PassedOver 6 then", "Process 7 a:=2", "Broken 8 else", "Process 9 a:=3",
                "End 10 end."},
            {"2->3", "3->4", "4->5", "5->6", "6->7", "7->8", "8->9", "9->10"}},
        // The jump lands on the branch line and only an assignment there is executed.
        TGraphCase {"BranchThatIsNoAssignment",
            {"var", "a:dint", "begin", "if", "a=0", "then", "a<1", "else", "a:=3", "end."},
            false,
            {"Declarations 0 var", "Declaration 1 a:dint", "Start 2 begin", "IfDecision 3 a=0",
                "PassedOver 6 a<1", "Process 8 a:=3", "Join -1", "End 9 end."},
            {"2->3", "3->4 yes", "3->5 no", "4->6", "5->6", "6->7"}},
        // An if construction whose last line would be "end." has not its layout.
        TGraphCase {"IfCutShortByEnd",
            {"var", "a:dint", "begin", "if", "a=1", "then", "a:=1", "else", "end."},
            false,
            {"Declarations 0 var", "Declaration 1 a:dint", "Start 2 begin", "Broken 3 if", "PassedOver 4 a=1",
                "PassedOver 5 then", "Process 6 a:=1", "Broken 7 else", "End 8 end."},
            {"2->3", "3->4", "4->5", "5->6", "6->7", "7->8"}}),
    [](const testing::TestParamInfo<TGraphCase>& row) { return std::string(row.param.Name); });

struct TNoteCase {
    const char* Name;
    Lines Program;
    const char* Note;
};

void PrintTo(const TNoteCase& row, std::ostream* out) { *out << row.Name; }

class FlowNoteTable : public testing::TestWithParam<TNoteCase> {};

TEST_P(FlowNoteTable, GetsANoteInsteadOfADrawing)
{
    const kindra::flow::TFlowGraph graph = kindra::flow::BuildFlowGraph(GetParam().Program);
    EXPECT_EQ(graph.Note, GetParam().Note);
    EXPECT_TRUE(graph.Nodes.empty());
    EXPECT_TRUE(graph.Edges.empty());
    EXPECT_EQ(graph.NodeAt(0), -1);
}

INSTANTIATE_TEST_SUITE_P(Programs, FlowNoteTable,
    testing::Values(
        TNoteCase {"EmptyProgram", {}, "No \"begin\" line below line 0 and above the first empty line: nothing to draw."},
        // The run's scan starts at line 1.
        TNoteCase {"BeginOnlyOnLineZero", {"begin", "var", "end."},
            "No \"begin\" line below line 0 and above the first empty line: nothing to draw."},
        TNoteCase {"NoEnd", {"var", "begin", "a:=1"}, "No \"end.\" line above the first empty line: nothing to draw."},
        TNoteCase {"EndBehindAnEmptyLine", {"var", "begin", "", "end."},
            "No \"end.\" line above the first empty line: nothing to draw."},
        TNoteCase {"EndAboveBegin", {"begin", "var", "a:dint", "end.", "begin"},
            "\"end.\" stands above \"begin\": nothing to draw."}),
    [](const testing::TestParamInfo<TNoteCase>& row) { return std::string(row.param.Name); });

TEST(FlowGraph, DeclinesAProgramLongerThanItDraws)
{
    const Lines program(kindra::flow::MaxDrawnLines + 1, "a:=1");
    const kindra::flow::TFlowGraph graph = kindra::flow::BuildFlowGraph(program);
    EXPECT_EQ(graph.Note, "2,000,001 lines: the flowchart draws programs of up to 2,000,000 lines.");
    EXPECT_TRUE(graph.Nodes.empty());
}

TEST(FlowGraph, EveryLineOfTheDrawingHasItsNode)
{
    const Lines program {"var", "a:dint", "begin", "repeat", "if", "a<5", "then", "a:=a+1", "else", "a:=a+2",
        "until", "a>9", "end."};
    const kindra::flow::TFlowGraph graph = kindra::flow::BuildFlowGraph(program);
    // The decision covers "if", its condition, "then" and "else"; the "until" decision
    // its condition: the line a step walk lights is always on a box.
    const std::vector<int32_t> expected {0, 1, 2, 3, 4, 4, 4, 5, 4, 6, 8, 8, 9};
    EXPECT_EQ(graph.NodeOfLine, expected);
    EXPECT_EQ(graph.NodeAt(13), -1);
    EXPECT_EQ(graph.NodeAt(-1), -1);
}

struct TMarkCase {
    const char* Name;
    Lines Program;
    Lines Marks;    // the marked nodes with their codes
    Lines Unplaced; // "#07 -> -1"
};

void PrintTo(const TMarkCase& row, std::ostream* out) { *out << row.Name; }

class FlowMarkTable : public testing::TestWithParam<TMarkCase> {};

TEST_P(FlowMarkTable, MarksTheLinesTheCheckNames)
{
    const TMarkCase& row = GetParam();
    kindra::flow::TFlowGraph graph = kindra::flow::BuildFlowGraph(row.Program);
    kindra::flow::MarkFindings(graph, row.Program, kindra::flow::CheckFindings(row.Program));
    EXPECT_EQ(MarkTexts(graph), row.Marks);
    Lines unplaced;
    for (const kindra::flow::TFinding& finding : graph.Unplaced)
        unplaced.push_back(std::string(kindra::ErrorCodeText(finding.Code)) + " -> " + std::to_string(finding.Line));
    EXPECT_EQ(unplaced, row.Unplaced);
}

INSTANTIATE_TEST_SUITE_P(Programs, FlowMarkTable,
    testing::Values(
        TMarkCase {"Accepted", {"var", "a:dint", "begin", "a:=5", "end."}, {}, {}},
        // "#33" warns and does not stop the check: nothing to mark.
        TMarkCase {"OnlyWarnings", {"var", "a,b:dint", "begin", "a:=1", "end."}, {}, {}},
        TMarkCase {"ThenNotTwoBelowIf",
            {"var", "a:dint", "begin", "if", "a=0", "a:=1", "then", "a:=2", "else", "a:=3", "end."},
            {"PassedOver 6 then: #15"}, {}},
        TMarkCase {"NestedRepeat",
            {"var", "a:dint", "begin", "repeat", "repeat", "a:=a+1", "until", "a>5", "until", "a>9", "end."},
            {"LoopStart 4 repeat: #11", "Broken 8 until: #14"}, {}},
        // Findings without a line go to the construction left open.
        TMarkCase {"IfWithoutThenOrElse", {"var", "a:dint", "begin", "if", "a=1", "a:=2", "end."},
            {"Broken 3 if: #17, #18"}, {}},
        TMarkCase {"RepeatWithoutUntil", {"var", "a:dint", "begin", "repeat", "a:=a+1", "end."},
            {"LoopStart 3 repeat: #19"}, {}},
        TMarkCase {"ElseRightAboveEnd", {"var", "a:dint", "begin", "if", "a=1", "then", "a:=1", "else", "end."},
            {"Broken 7 else: #29"}, {}},
        TMarkCase {"UntilRightAboveEnd", {"var", "a:dint", "begin", "repeat", "a:=a+1", "until", "end."},
            {"Broken 5 until: #30"}, {}},
        // Line 0 is where "var" belongs.
        TMarkCase {"NoVar", {"x", "a:dint", "begin", "a:=1", "end."}, {"Declarations 0 x: #04"}, {}},
        TMarkCase {"UnknownBodyLine", {"var", "a:dint", "begin", "a:=bc", "a:=1", "end."},
            {"PassedOver 3 a:=bc: #22"}, {}},
        TMarkCase {"LineBelowEnd", {"var", "begin", "end.", "x"}, {"End 2 end.: #10"}, {}},
        // The run's "begin" is the later one; the check names the first "begin" above
        // "var" and "var" off line 0, which has no box of its own.
        TMarkCase {"BeginAboveVar", {"begin", "var", "begin", "end."},
            {"Declarations 0 begin: #09", "Start 2 begin: #02"}, {"#07 -> -1"}},
        TMarkCase {"DeclaredTwice", {"var", "a:dint", "a:dint", "begin", "a:=1", "end."}, {}, {"#31 -> -1"}}),
    [](const testing::TestParamInfo<TMarkCase>& row) { return std::string(row.param.Name); });

TEST(FlowGraph, AProgramWithANoteTakesNoMarks)
{
    const Lines program {"var", "begin"};
    kindra::flow::TFlowGraph graph = kindra::flow::BuildFlowGraph(program);
    kindra::flow::MarkFindings(graph, program, kindra::flow::CheckFindings(program));
    EXPECT_TRUE(graph.Marks.empty());
    EXPECT_TRUE(graph.Unplaced.empty());
}

} // namespace
