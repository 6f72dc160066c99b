#include "tests/checker/CheckLog.h"
#include "checker/CheckStages.h"
#include "interpreter/Interpreter.h"
#include "interpreter/RunDriver.h"

#include <gtest/gtest.h>

namespace kindra {
namespace {

using test::CheckLog;
using test::Lines;
using test::TFreshState;

const Lines CorrectProgram{"var",   "a,b:dint", "c:dint", "begin", "a:=5", "b:=3",   "repeat", "a:=a-1", "until",
                           "a<b",   "if",       "a=b",    "then",  "c:=a*b", "else", "c:=0",   "end."};
// Runs to its end, but declares b twice: the check stops in stage 4.
const Lines RunsButFailsTheCheck{"var", "a,b:dint", "b:dint", "begin", "a:=2", "b:=a*3", "end."};

TEST(CheckCommandTest, TwoChecksAppendTwoWholeLogs)
{
    TFreshState fresh;
    fresh.Host.Program = {"var", "a:dint", "begin", "end."};
    fresh.Host.Output = {"line already in the pane"};

    RunSyntaxCheck(fresh.Host, fresh.State.SectionLines, fresh.State.LastError);
    RunSyntaxCheck(fresh.Host, fresh.State.SectionLines, fresh.State.LastError);

    const Lines once = CheckLog(4, {"#33[a] -> -1"}, true);
    Lines expected{"line already in the pane"};
    expected.insert(expected.end(), once.begin(), once.end());
    expected.insert(expected.end(), once.begin(), once.end());
    EXPECT_EQ(fresh.Host.Output, expected);
}

struct TLeftState {
    const char* Name;
    Lines Program;
    TSectionLines Sections;
    bool Stopped;
};

void PrintTo(const TLeftState& row, std::ostream* out) { *out << row.Name; }

class CheckLeavesStateTest : public testing::TestWithParam<TLeftState> {};

// The section lines hold what stage 1 found, NotSeen for a missing one; the error cell
// is empty and Stopped tells whether the last stage that ran stopped the check.
TEST_P(CheckLeavesStateTest, SectionLinesAndErrorCell)
{
    const TLeftState& row = GetParam();
    TFreshState fresh;
    fresh.Host.Program = row.Program;
    // A run before the check leaves other values in both.
    fresh.State.SectionLines = {-1, -1, -1};
    fresh.State.LastError = {true, "#34", 7, true};

    RunSyntaxCheck(fresh.Host, fresh.State.SectionLines, fresh.State.LastError);

    EXPECT_EQ(fresh.State.SectionLines.VarLine, row.Sections.VarLine);
    EXPECT_EQ(fresh.State.SectionLines.BeginLine, row.Sections.BeginLine);
    EXPECT_EQ(fresh.State.SectionLines.EndLine, row.Sections.EndLine);
    EXPECT_FALSE(fresh.State.LastError.Active);
    EXPECT_EQ(fresh.State.LastError.Code, "");
    EXPECT_EQ(fresh.State.LastError.Line, -1);
    EXPECT_EQ(fresh.State.LastError.Stopped, row.Stopped);
}

INSTANTIATE_TEST_SUITE_P(
    Programs, CheckLeavesStateTest,
    testing::Values(TLeftState{"EmptyPane", {}, {NotSeen, NotSeen, NotSeen}, true},
                    TLeftState{"OnlyBegin", {"a", "begin"}, {NotSeen, 1, NotSeen}, true},
                    TLeftState{"Correct", CorrectProgram, {0, 3, 16}, false},
                    TLeftState{"OnlyWarnings", {"var", "a,b:dint", "begin", "a:=1", "end."}, {0, 2, 4}, false},
                    TLeftState{"StoppedInStageFour", RunsButFailsTheCheck, {0, 3, 6}, true}),
    [](const testing::TestParamInfo<TLeftState>& param) { return std::string(param.param.Name); });

// The check shares the section lines and the error cell with a run, and a run sets
// both afresh: the second of two runs writes the same log with or without a check
// between them, and the check leaves everything else of the run's state alone.
class CheckBetweenRunsTest : public testing::TestWithParam<Lines> {};

Lines SecondRunLog(const Lines& program, bool checkBetween)
{
    TFreshState fresh;
    fresh.Host.Program = program;
    ExecuteProgram(fresh.State);
    if (checkBetween)
        RunSyntaxCheck(fresh.Host, fresh.State.SectionLines, fresh.State.LastError);
    fresh.Host.Output.clear();
    ExecuteProgram(fresh.State);
    return fresh.Host.Output;
}

TEST_P(CheckBetweenRunsTest, LeavesTheSecondRunsLogUnchanged)
{
    const Lines withoutCheck = SecondRunLog(GetParam(), false);
    ASSERT_FALSE(withoutCheck.empty());
    EXPECT_EQ(SecondRunLog(GetParam(), true), withoutCheck);
}

TEST_P(CheckBetweenRunsTest, LeavesVariablesOptionsAndWatchAlone)
{
    TFreshState fresh;
    fresh.Host.Program = GetParam();
    fresh.Host.LogOptions = {true, false, true, false, true};
    ExecuteProgram(fresh.State);
    const TVariableTable variables = fresh.State.VariableTable;
    const auto logOptions = fresh.State.LogOptions;
    const bool watchEnabled = fresh.State.WatchEnabled;
    const bool ifResult = fresh.State.IfResult;
    const bool untilResult = fresh.State.UntilResult;
    const int32_t repeatStart = fresh.State.RepeatStart;
    const int32_t stepPos = fresh.State.StepPos;
    const auto grid = fresh.Host.Grid;
    // Ticking other options now shows that the check neither reads nor copies them.
    fresh.Host.LogOptions.fill(false);
    fresh.Host.Watch = false;

    RunSyntaxCheck(fresh.Host, fresh.State.SectionLines, fresh.State.LastError);

    EXPECT_EQ(fresh.State.VariableTable.Values, variables.Values);
    EXPECT_EQ(fresh.State.VariableTable.Declared, variables.Declared);
    EXPECT_EQ(fresh.State.VariableTable.TypeNames, variables.TypeNames);
    EXPECT_EQ(fresh.State.LogOptions, logOptions);
    EXPECT_EQ(fresh.State.WatchEnabled, watchEnabled);
    EXPECT_EQ(fresh.State.IfResult, ifResult);
    EXPECT_EQ(fresh.State.UntilResult, untilResult);
    EXPECT_EQ(fresh.State.RepeatStart, repeatStart);
    EXPECT_EQ(fresh.State.StepPos, stepPos);
    EXPECT_EQ(fresh.Host.Grid, grid);
}

INSTANTIATE_TEST_SUITE_P(Programs, CheckBetweenRunsTest, testing::Values(CorrectProgram, RunsButFailsTheCheck));

// Stage 3 works on the markers it is handed and moves each onto the latest line of its
// keyword; it never resets one. Called on its own, with a "then" marker left on line 2,
// the condition on line 3 counts as the line after "then".
TEST(LineKindStageTest, WorksOnTheMarkersItIsHanded)
{
    TFreshState fresh;
    fresh.Host.Program = {"var", "begin", "repeat", "a<1", "until", "a>1", "repeat", "until", "a>2", "end."};
    fresh.State.SectionLines = {0, 1, 9};
    TCheckPass check(fresh.Host, fresh.State.SectionLines, fresh.State.LastError);
    TBlockMarkers& markers = check.Markers;
    markers.ThenLine = 2;

    CheckLineKinds(check);

    EXPECT_EQ(fresh.Host.Output, (Lines{"#24 -> 3"}));
    EXPECT_TRUE(fresh.State.LastError.Stopped);
    EXPECT_EQ(markers.RepeatLine, 6);
    EXPECT_EQ(markers.UntilLine, 7);
    EXPECT_EQ(markers.ThenLine, 2);
    EXPECT_EQ(markers.IfLine, NotSeen);
    EXPECT_EQ(markers.ElseLine, NotSeen);
}

// Stage 2 closes what it opens: a passing body leaves every marker NotSeen for stage 3,
// and no line leaves the "else" or "until" marker set.
TEST(BlockStageTest, APassingBodyHandsOnFreeMarkers)
{
    TFreshState fresh;
    fresh.Host.Program = CorrectProgram;
    fresh.State.SectionLines = {0, 3, 16};
    TCheckPass check(fresh.Host, fresh.State.SectionLines, fresh.State.LastError);
    const TBlockMarkers& markers = check.Markers;

    CheckBlocks(check);

    EXPECT_TRUE(fresh.Host.Output.empty());
    EXPECT_FALSE(fresh.State.LastError.Stopped);
    for (const int32_t marker : {markers.IfLine, markers.ThenLine, markers.ElseLine, markers.RepeatLine,
                                 markers.UntilLine})
        EXPECT_EQ(marker, NotSeen);
}

// The check reads each line of the program once, and the empty line that ends its scan.
class TCountingHost : public test::TTestHost {
public:
    int64_t Reads = 0;
    std::string ProgramLine(int32_t n) override
    {
        ++Reads;
        return TTestHost::ProgramLine(n);
    }
};

TEST(CheckCostTest, ReadsEveryLineOnce)
{
    TCountingHost host;
    host.Program = {"var", "a,b:dint", "begin"};
    for (int i = 0; i < 1000; ++i) {
        for (const char* line : {"repeat", "a:=a+1", "if", "a<b", "then", "b:=b-1", "else", "b:=a", "until", "a>9"})
            host.Program.push_back(line);
    }
    host.Program.push_back("end.");
    TSectionLines sections;
    TError error;

    RunSyntaxCheck(host, sections, error);

    ASSERT_EQ(host.Output, CheckLog(4, {}, true));
    EXPECT_EQ(host.Reads, static_cast<int64_t>(host.Program.size()) + 1);
}

} // namespace
} // namespace kindra
