#include "tests/workspace/WorkspaceFixture.h"

#include <gtest/gtest.h>

namespace kindra {
namespace {

using test::GridRows;
using test::Lines;

const Lines Countdown {"var", "a,b:dint", "begin", "a:=5", "repeat", "a:=a-1", "until", "a=0", "end."};

// Each press of the countdown's walk: the trace's size after it and the line it
// reached. The "until" that jumps back adds two entries: its own and the a:=a-1 it
// lands on and runs in the same press.
TEST(HistoryTest, EachPressStandsWhereItLeftTheTrace)
{
    test::TFreshWorkspace fresh;
    fresh.Host.Program = Countdown;
    const struct {
        uint64_t EntriesEnd;
        int32_t Line;
    } presses[] = {{0, 0}, {1, 1}, {1, 2}, {2, 3}, {3, 4}, {4, 5}, {6, 5}, {8, 5}, {10, 5}, {12, 5}, {13, 7}, {13, 8}};
    int press = 0;
    for (const auto& expected : presses) {
        fresh.Press();
        ++press;
        ASSERT_EQ(fresh.Workspace.HistoryPresses(), press);
        EXPECT_EQ(fresh.Workspace.HistoryPress(), press);
        EXPECT_EQ(fresh.Workspace.HistoryAt(press).EntriesEnd, expected.EntriesEnd) << "press " << press;
        EXPECT_EQ(fresh.Workspace.HistoryAt(press).Line, expected.Line) << "press " << press;
        EXPECT_EQ(fresh.View.Green, expected.Line);
    }
    // The closing press ends the history; the trace stays.
    fresh.Press();
    EXPECT_FALSE(fresh.Workspace.WalkOpen());
    EXPECT_EQ(fresh.Workspace.HistoryPresses(), 0);
    EXPECT_EQ(fresh.Workspace.HistoryPress(), 0);
    EXPECT_EQ(fresh.Workspace.Trace().Size(), 13u);
    EXPECT_FALSE(fresh.Workspace.ShowPress(1));
}

struct TWalk {
    const char* Name;
    Lines Earlier; // executed before the walk, when not empty
    Lines Program;
    bool Watch = true;
};

class LookBackTest : public testing::TestWithParam<TWalk> {
protected:
    // The presses of the whole walk, counted in a workspace of its own.
    static int PressesOfTheWalk(const TWalk& walk)
    {
        test::TFreshWorkspace other;
        other.Host.Program = walk.Program;
        return other.WalkToTheEnd();
    }
};

// A look back at press k shows, rebuilt from the trace, what the grid showed after
// press k: its rows, its marks and whether they were still the run before's. Shown in
// any order; the newest press ends the look back.
TEST_P(LookBackTest, RebuildsTheGridOfEachPressFromTheTrace)
{
    const TWalk& walk = GetParam();
    test::TFreshWorkspace fresh;
    if (!walk.Earlier.empty()) {
        fresh.Host.Program = walk.Earlier;
        fresh.Execute();
    }
    fresh.Host.Program = walk.Program;
    fresh.Host.Watch = walk.Watch;
    const int presses = PressesOfTheWalk(walk) - 1; // the walk stays open
    ASSERT_GT(presses, 2);
    std::vector<Lines> grids;
    std::vector<bool> stale;
    for (int press = 0; press < presses; ++press) {
        fresh.Press();
        grids.push_back(GridRows(fresh.Workspace));
        stale.push_back(fresh.Workspace.WatchStale());
    }
    const Lines log = fresh.Host.Output;
    TWorkspace& workspace = fresh.Workspace;
    std::vector<int> order;
    for (int press = presses; press >= 1; --press)
        order.push_back(press);
    for (int press = 1; press <= presses; press += 2)
        order.push_back(press);
    order.push_back(presses);
    for (const int press : order) {
        ASSERT_TRUE(workspace.ShowPress(press));
        EXPECT_EQ(workspace.HistoryPress(), press);
        EXPECT_EQ(workspace.LookingBack(), press < presses);
        EXPECT_EQ(GridRows(workspace), grids[static_cast<std::size_t>(press - 1)]) << "press " << press;
        EXPECT_EQ(workspace.WatchStale(), stale[static_cast<std::size_t>(press - 1)]) << "press " << press;
    }
    EXPECT_FALSE(workspace.ShowPress(0));
    EXPECT_FALSE(workspace.ShowPress(presses + 1));
    EXPECT_EQ(fresh.Host.Output, log);
}

INSTANTIATE_TEST_SUITE_P(Workspace, LookBackTest,
    testing::Values(TWalk {"Countdown", {}, Countdown},
        TWalk {"IfConstruction", {}, {"var", "a,b:dint", "begin", "a:=7", "if", "a>5", "then", "b:=a/2", "else", "b:=0",
                                        "a:=a-b", "b:=b*b", "end."}},
        // The second declaration of a takes its own type text, as the grid shows it.
        TWalk {"ASecondDeclarationPart", {}, {"var", "a:int", "b:dint", "a,c:dint", "begin", "c:=3", "a:=c+c", "end."}},
        TWalk {"WatchOff", {}, Countdown, false},
        TWalk {"AfterARunTheFirstPressesShowItsRows", {"var", "a,z:dint", "begin", "a:=9", "z:=4", "end."}, Countdown},
        TWalk {"AfterARunWithoutADeclaration", {"var", "a,z:dint", "begin", "a:=9", "z:=4", "end."},
            {"var", "begin", "a:=1", "a:=a+1", "end."}},
        TWalk {"ADivisionByZeroAhead", {}, {"var", "a:dint", "begin", "a:=4", "a:=a+1", "a:=a/0", "end."}}),
    [](const testing::TestParamInfo<TWalk>& row) { return std::string(row.param.Name); });

// What each press marks: the values that differ from the press before, a letter new in
// the grid against 0. The run before the walk marks nothing of it.
TEST(HistoryTest, EachPressMarksWhatItChanged)
{
    // 0 var, 1 a,b:dint, 2 begin, 3 a:=5, 4 b:=a+2, 5 a:=a, 6 a:=a-5, 7 end.
    const Lines walk {"var", "a,b:dint", "begin", "a:=5", "b:=a+2", "a:=a", "a:=a-5", "end."};
    const std::vector<Lines> grids {
        {"Name|Type|Value", "a|dint|9", "z|dint|4"},
        {"Name|Type|Value", "a|dint|0", "b|dint|0"},
        {"Name|Type|Value", "a|dint|0", "b|dint|0"},
        {"Name|Type|Value", "a|dint|5*", "b|dint|0"},
        {"Name|Type|Value", "a|dint|5", "b|dint|7*"},
        {"Name|Type|Value", "a|dint|5", "b|dint|7"},
        {"Name|Type|Value", "a|dint|0*", "b|dint|7"},
        {"Name|Type|Value", "a|dint|0", "b|dint|7"},
        {"Name|Type|Value", "a|dint|0", "b|dint|7"},
    };
    test::TFreshWorkspace fresh;
    fresh.Host.Program = {"var", "a,z:dint", "begin", "a:=9", "z:=4", "end."};
    fresh.Execute();
    EXPECT_EQ(GridRows(fresh.Workspace), (Lines {"Name|Type|Value", "a|dint|9*", "z|dint|4*"}));
    fresh.Host.Program = walk;
    for (std::size_t press = 0; press < grids.size(); ++press) {
        fresh.Press();
        EXPECT_EQ(GridRows(fresh.Workspace), grids[press]) << "press " << press + 1;
    }
    EXPECT_FALSE(fresh.Workspace.WalkOpen());
}

// Until the walk writes the grid (its first declaration does), the grid holds what the
// run before left, which says nothing of the walk: stale. A walk that never writes it
// leaves it so; the next run that writes it makes it its own again.
TEST(HistoryTest, TheRunBeforesRowsAreStaleUntilTheWalkWritesTheGrid)
{
    test::TFreshWorkspace fresh;
    TWorkspace& workspace = fresh.Workspace;
    fresh.Host.Program = {"var", "a,z:dint", "begin", "a:=9", "z:=4", "end."};
    fresh.Execute();
    EXPECT_FALSE(workspace.WatchStale());
    const TWatchRows earlier = workspace.Watch();

    fresh.Host.Program = Countdown;
    fresh.Press();
    EXPECT_TRUE(workspace.WatchStale());
    EXPECT_EQ(workspace.Watch(), earlier);
    fresh.Press();
    EXPECT_FALSE(workspace.WatchStale());
    EXPECT_EQ(GridRows(workspace), (Lines {"Name|Type|Value", "a|dint|0", "b|dint|0"}));
    workspace.Stop(fresh.View);

    fresh.Press();
    workspace.Stop(fresh.View);
    EXPECT_TRUE(workspace.WatchStale());
    fresh.Execute();
    EXPECT_FALSE(workspace.WatchStale());

    // No declaration: the first body line's refresh writes the caption row alone.
    fresh.Host.Program = {"var", "begin", "a:=1", "end."};
    fresh.Press();
    fresh.Press();
    EXPECT_TRUE(workspace.WatchStale());
    fresh.Press();
    EXPECT_FALSE(workspace.WatchStale());
    EXPECT_EQ(GridRows(workspace), Lines {"Name|Type|Value"});
}

// A press during a look back goes on from the newest state, as if there had been none;
// stopping or interrupting the walk ends the history and the look back.
TEST(HistoryTest, APressDuringALookBackGoesOnFromTheNewestPress)
{
    test::TFreshWorkspace uninterrupted;
    uninterrupted.Host.Program = Countdown;
    uninterrupted.WalkToTheEnd();

    test::TFreshWorkspace fresh;
    fresh.Host.Program = Countdown;
    TWorkspace& workspace = fresh.Workspace;
    for (int press = 0; press < 7; ++press)
        fresh.Press();
    ASSERT_TRUE(workspace.ShowPress(2));
    fresh.Press();
    EXPECT_FALSE(workspace.LookingBack());
    EXPECT_EQ(workspace.HistoryPress(), 8);
    EXPECT_EQ(workspace.HistoryPresses(), 8);
    fresh.WalkToTheEnd();
    EXPECT_EQ(fresh.Host.Output, uninterrupted.Host.Output);
    EXPECT_EQ(GridRows(workspace), GridRows(uninterrupted.Workspace));

    for (const bool interrupt : {false, true}) {
        for (int press = 0; press < 4; ++press)
            fresh.Press();
        ASSERT_TRUE(workspace.ShowPress(1));
        const Lines newest = {"Name|Type|Value", "a|dint|5*", "b|dint|0"};
        EXPECT_NE(GridRows(workspace), newest);
        if (interrupt)
            workspace.InterruptWalk(fresh.View);
        else
            workspace.Stop(fresh.View);
        EXPECT_FALSE(workspace.WalkOpen());
        EXPECT_FALSE(workspace.LookingBack());
        EXPECT_EQ(workspace.HistoryPresses(), 0);
        EXPECT_EQ(GridRows(workspace), newest);
        EXPECT_EQ(fresh.View.Green, -1);
        EXPECT_FALSE(fresh.View.Locked);
    }
    EXPECT_EQ(fresh.Host.Output.end()[-2], "#X05 - process stopped -> 4");
}

// A walk whose trace reaches its limit ends its history there: the trace no longer
// holds what a look back would rebuild. The walk itself goes on.
TEST(HistoryTest, ACutTraceEndsTheWalksHistory)
{
    test::TFreshWorkspace fresh;
    fresh.Workspace.SetTraceLimitBytes(1);
    fresh.Host.Program = Countdown;
    fresh.Press();
    EXPECT_EQ(fresh.Workspace.HistoryPresses(), 1);
    fresh.Press();
    EXPECT_TRUE(fresh.Workspace.Trace().IsCut());
    EXPECT_EQ(fresh.Workspace.HistoryPresses(), 0);
    fresh.Press();
    EXPECT_EQ(fresh.Workspace.HistoryPresses(), 0);
    EXPECT_FALSE(fresh.Workspace.ShowPress(1));
    EXPECT_TRUE(fresh.Workspace.WalkOpen());
    EXPECT_EQ(fresh.WalkToTheEnd(), 10);
}

} // namespace
} // namespace kindra
