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
        // the outer "repeat" stands alone, and the second "until" goes back behind the
        // inner "repeat" too.
        TGraphCase {"NestedRepeat",
            {"var", "a:dint", "begin", "repeat", "repeat", "a:=a+1", "until", "a>5", "until", "a>9", "end."},
            false,
            {"Declarations 0 var", "Declaration 1 a:dint", "Start 2 begin", "LoopStart 3 repeat",
                "LoopStart 4 repeat", "Process 5 a:=a+1", "UntilDecision 6 a>5", "UntilDecision 8 a>9",
                "End 10 end."},
            {"2->3", "3->4", "4->5", "5->6", "6->7 yes", "6->5 no", "7->8 yes", "7->5 no"}},
        // "then" one line too low: the construction is drawn line by line, the "if" a
        // decision whose arrows land where the run lands: yes on line 6 (3 + 3), no on
        // line 8 (3 + 5), an "else" that the landing passes over, so on line 9. Line 5
        // is never reached.
        TGraphCase {"IfWithoutItsLayout",
            {"var", "a:dint", "begin", "if", "a=0", "a:=1", "then", "a:=2", "else", "a:=3", "end."},
            false,
            {"Declarations 0 var", "Declaration 1 a:dint", "Start 2 begin", "IfDecision 3 a=0", "Process 5 a:=1",
                "PassedOver 6 then", "Process 7 a:=2", "Broken 8 else", "Process 9 a:=3", "End 10 end."},
            {"2->3", "3->5 yes", "3->8 no", "5->6", "6->7", "7->9", "8->9"}},
        // The jump lands on the branch line and only an assignment there is executed.
        TGraphCase {"BranchThatIsNoAssignment",
            {"var", "a:dint", "begin", "if", "a=0", "then", "a<1", "else", "a:=3", "end."},
            false,
            {"Declarations 0 var", "Declaration 1 a:dint", "Start 2 begin", "IfDecision 3 a=0",
                "PassedOver 6 a<1", "Process 8 a:=3", "Join -1", "End 9 end."},
            {"2->3", "3->4 yes", "3->5 no", "4->6", "5->6", "6->7"}},
        // An if construction whose last line would be "end." has not its layout: its
        // "no" lands on "end.", and the "else" jumps behind the program.
        TGraphCase {"IfCutShortByEnd",
            {"var", "a:dint", "begin", "if", "a=1", "then", "a:=1", "else", "end."},
            false,
            {"Declarations 0 var", "Declaration 1 a:dint", "Start 2 begin", "IfDecision 3 a=1",
                "PassedOver 5 then", "Process 6 a:=1", "Broken 7 else", "End 8 end."},
            {"2->3", "3->5 yes", "3->7 no", "5->6", "6->7"}},
        // "else" without an if construction jumps over the line below it.
        TGraphCase {"ElseWithoutIf",
            {"var", "a:dint", "begin", "a:=1", "else", "a:=2", "a:=3", "end."},
            false,
            {"Declarations 0 var", "Declaration 1 a:dint", "Start 2 begin", "Process 3 a:=1", "Broken 4 else",
                "Process 5 a:=2", "Process 6 a:=3", "End 7 end."},
            {"2->3", "3->4", "4->6", "6->7"}},
        // From a fresh start RepeatStart is 0: an "until" before any "repeat" goes back to
        // line 1, and the run walks the declarations and "begin" as body lines.
        TGraphCase {"UntilBeforeAnyRepeat",
            {"var", "a:dint", "begin", "a:=a+1", "until", "a>5", "end."},
            false,
            {"Declarations 0 var", "Declaration 1 a:dint", "Start 2 begin", "Process 3 a:=a+1",
                "UntilDecision 4 a>5", "End 6 end."},
            {"1->2", "2->3", "3->4", "4->5 yes", "4->1 no"}},
        TGraphCase {"UntilBeforeAnyRepeatWithoutDeclarations",
            {"var", "begin", "a:=1", "until", "a>5", "end."},
            false,
            {"Declarations 0 var", "Start 1 begin", "Process 2 a:=1", "UntilDecision 3 a>5", "End 5 end."},
            {"1->2", "2->3", "3->4 yes", "3->1 no"}},
        // The jump of "if" lands on the "repeat" of the else-branch, which the landing
        // passes over, so no "repeat" runs before the "until".
        TGraphCase {"RepeatSkippedByIf",
            {"var", "a:dint", "begin", "a:=1", "if", "a>2", "then", "a:=2", "else", "repeat", "a:=a+1", "until",
                "a>5", "end."},
            false,
            {"Declarations 0 var", "Declaration 1 a:dint", "Start 2 begin", "Process 3 a:=1", "IfDecision 4 a>2",
                "Process 7 a:=2", "PassedOver 9 repeat", "Join -1", "Process 10 a:=a+1", "UntilDecision 11 a>5",
                "End 13 end."},
            {"1->2", "2->3", "3->4", "4->5 yes", "4->6 no", "5->7", "6->7", "7->8", "8->9", "9->10 yes",
                "9->1 no"}},
        // Yes runs the "repeat" on line 9, no jumps over it: the "until" goes back behind
        // it or behind the one on line 3, whichever ran last.
        TGraphCase {"TwoWaysTwoRepeats",
            {"var", "a:dint", "begin", "repeat", "a:=a+1", "if", "a>2", "a:=7", "a:=8", "repeat", "a:=0", "until",
                "a>5", "end."},
            false,
            {"Declarations 0 var", "Declaration 1 a:dint", "Start 2 begin", "LoopStart 3 repeat",
                "Process 4 a:=a+1", "IfDecision 5 a>2", "Process 7 a:=7", "Process 8 a:=8", "LoopStart 9 repeat",
                "Process 10 a:=0", "UntilDecision 11 a>5", "End 13 end."},
            {"2->3", "3->4", "4->5", "5->7 yes", "5->9 no", "7->8", "8->9", "9->10", "10->11 yes", "10->4 no",
                "10->9 no"}},
        // The "else" jumps below "end." onto an assignment, which runs before the body
        // ends: it is drawn below the end.
        TGraphCase {"JumpBelowEnd",
            {"var", "a:dint", "begin", "if", "a>1", "then", "a:=1", "else", "end.", "a:=9"},
            false,
            {"Declarations 0 var", "Declaration 1 a:dint", "Start 2 begin", "IfDecision 3 a>1",
                "PassedOver 5 then", "Process 6 a:=1", "Broken 7 else", "End 8 end.", "Process 9 a:=9"},
            {"2->3", "3->5 yes", "3->7 no", "5->6", "6->8", "8->7"}},
        // "end." above "begin": the lines above "begin" are declarations, the body is
        // empty; the end terminal stands for line 2 below the start.
        TGraphCase {"EndAboveBegin",
            {"var", "a:dint", "end.", "begin", "a:=1"},
            false,
            {"Declarations 0 var", "Declaration 1 a:dint", "Declaration 2 end.", "Start 3 begin", "End 2 end."},
            {"3->4"}}),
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
            "No \"end.\" line above the first empty line: nothing to draw."}),
    [](const testing::TestParamInfo<TNoteCase>& row) { return std::string(row.param.Name); });

TEST(FlowGraph, DeclinesAProgramLongerThanItDraws)
{
    const Lines program(kindra::flow::MaxDrawnLines + 1, "a:=1");
    const kindra::flow::TFlowGraph graph = kindra::flow::BuildFlowGraph(program);
    EXPECT_EQ(graph.Note, "2,000,001 lines: the flowchart draws programs of up to 2,000,000 lines.");
    EXPECT_TRUE(graph.Nodes.empty());
}

// A program whose "end." stands above "begin" is drawn, with a word on why its body is
// empty; its "end." line keeps its box among the declarations.
TEST(FlowGraph, ARemarkSaysThatTheBodyAboveItsEndIsEmpty)
{
    const Lines program {"begin", "var", "a:dint", "end.", "begin"};
    const kindra::flow::TFlowGraph graph = kindra::flow::BuildFlowGraph(program);
    EXPECT_EQ(graph.Note, "");
    EXPECT_EQ(graph.Remark,
        "\"end.\" stands above \"begin\": a run takes the lines above \"begin\" for declarations, and its body is "
        "empty.");
    EXPECT_EQ(graph.NodeAt(3), 3);
    EXPECT_EQ(graph.NodeAt(4), 4);
    EXPECT_EQ(graph.NodeAt(5), -1);
    EXPECT_EQ(EdgeTexts(graph), Lines {"4->5"});
    EXPECT_TRUE(kindra::flow::BuildFlowGraph(Lines {"var", "a:dint", "begin", "end."}).Remark.empty());
}

// A program whose ways run "repeat" lines on some and skip them on others, again and
// again, has more places of the cursor than the flowchart follows: a note says so.
TEST(FlowGraph, DeclinesAProgramWithTooManyWays)
{
    Lines program {"var", "a:dint", "begin"};
    for (int n = 0; n < 1500; ++n)
        program.insert(program.end(), {"if", "a>1", "a:=1", "a:=2", "repeat", "a:=3"});
    program.insert(program.end(), {"until", "a>9", "end."});
    const kindra::flow::TFlowGraph graph = kindra::flow::BuildFlowGraph(program);
    EXPECT_EQ(graph.Note,
        "The ways through this program are too many to draw: more than 74,542 of them reach a line with another "
        "latest \"repeat\" run.");
    EXPECT_TRUE(graph.Nodes.empty());
    // Fewer of the same stay within it.
    program.erase(program.begin() + 3, program.begin() + 3 + 6 * 1450);
    EXPECT_EQ(kindra::flow::BuildFlowGraph(program).Note, "");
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
            {"LoopStart 4 repeat: #11", "UntilDecision 8 a>9: #14"}, {}},
        // Findings without a line go to the construction left open.
        TMarkCase {"IfWithoutThenOrElse", {"var", "a:dint", "begin", "if", "a=1", "a:=2", "end."},
            {"IfDecision 3 a=1: #17, #18"}, {}},
        TMarkCase {"RepeatWithoutUntil", {"var", "a:dint", "begin", "repeat", "a:=a+1", "end."},
            {"LoopStart 3 repeat: #19"}, {}},
        TMarkCase {"ElseRightAboveEnd", {"var", "a:dint", "begin", "if", "a=1", "then", "a:=1", "else", "end."},
            {"Broken 7 else: #29"}, {}},
        TMarkCase {"UntilRightAboveEnd", {"var", "a:dint", "begin", "repeat", "a:=a+1", "until", "end."},
            {"UntilDecision 5 until: #30"}, {}},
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
