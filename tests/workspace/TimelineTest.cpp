// The trace read as a timeline: the changes of a letter found from any step, held to a
// plain scan of every entry; the grid at a step held to the grids the walk showed; the
// timeline's look in a workspace that goes on running and walking.
#include "tests/workspace/WorkspaceFixture.h"

#include "workspace/Timeline.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace kindra {
namespace {

using test::GridRows;
using test::Lines;

// The entries that list the letter among their changes, one by one.
std::vector<int64_t> ChangesByScan(const TTrace& trace, int slot)
{
    std::vector<int64_t> entries;
    TTraceCursor cursor(trace);
    for (uint64_t entry = 0; entry < trace.Size(); ++entry) {
        if (cursor.Changed(entry, slot))
            entries.push_back(static_cast<int64_t>(entry));
    }
    return entries;
}

// Every search from every entry (and from the end) of the trace, for every letter,
// against the scan.
void ExpectSearchesAgreeWithTheScan(const TTrace& trace, uint64_t stride = 1)
{
    for (int slot = 0; slot < LetterCount; ++slot) {
        const std::vector<int64_t> changes = ChangesByScan(trace, slot);
        SCOPED_TRACE(std::string("letter ") + LetterAt(slot));
        EXPECT_EQ(FirstChangeOf(trace, slot), changes.empty() ? -1 : changes.front());
        EXPECT_EQ(LastChangeOf(trace, slot), changes.empty() ? -1 : changes.back());
        std::size_t next = 0; // the first change after the entry
        for (uint64_t entry = 0; entry <= trace.Size(); entry += stride) {
            while (next < changes.size() && changes[next] <= static_cast<int64_t>(entry))
                ++next;
            const int64_t expectedNext = next < changes.size() ? changes[next] : -1;
            std::size_t before = next;
            while (before > 0 && changes[before - 1] >= static_cast<int64_t>(entry))
                --before;
            const int64_t expectedPrevious = before > 0 ? changes[before - 1] : -1;
            ASSERT_EQ(NextChangeOf(trace, slot, entry), expectedNext) << "after entry " << entry;
            ASSERT_EQ(PreviousChangeOf(trace, slot, entry), expectedPrevious) << "before entry " << entry;
        }
    }
}

struct TProgram {
    const char* Name;
    Lines Text;
};

const TProgram Programs[] = {
    {"countdown", {"var", "a,b:dint", "begin", "a:=5", "repeat", "a:=a-1", "until", "a=0", "end."}},
    // b is declared and never changes again; z is never declared.
    {"never_changes", {"var", "a,b:dint", "begin", "repeat", "a:=a+1", "until", "a=9", "end."}},
    {"branches", {"var", "a,b,c:dint", "begin", "a:=5", "b:=3", "repeat", "a:=a-1", "until", "a<b", "if", "a=b",
                     "then", "c:=a*b", "else", "c:=0", "end."}},
    // Declarations on three lines, one letter named twice, an assignment of the same
    // value (no change).
    {"declarations", {"var", "a:dint", "b,a:int", "c:dint", "begin", "a:=0", "b:=2", "c:=b", "b:=2", "end."}},
    // Some 60,000 changes: the searches cross blocks of changes.
    {"long_loop", {"var", "a,b:dint", "begin", "a:=30000", "repeat", "b:=b+2", "a:=a-1", "until", "a=0", "end."}},
    // A division by zero stops the run: its entry has no change.
    {"stopped", {"var", "a,b:dint", "begin", "a:=3", "b:=a/0", "a:=1", "end."}},
};

class TimelineSearchTest : public testing::TestWithParam<TProgram> {};

TEST_P(TimelineSearchTest, FindsEveryChangeAPlainScanFinds)
{
    test::TFreshWorkspace fresh;
    fresh.Host.Program = GetParam().Text;
    fresh.Execute();
    const TTrace& trace = fresh.Workspace.Trace();
    ASSERT_FALSE(trace.Empty());
    ASSERT_FALSE(trace.IsCut());
    ExpectSearchesAgreeWithTheScan(trace, trace.Size() > 10000 ? 97 : 1);
}

INSTANTIATE_TEST_SUITE_P(Programs, TimelineSearchTest, testing::ValuesIn(Programs),
    [](const testing::TestParamInfo<TProgram>& program) { return std::string(program.param.Name); });

TEST(TimelineTest, ALetterThatNeverChangesHasOnlyItsDeclaration)
{
    test::TFreshWorkspace fresh;
    fresh.Host.Program = Programs[1].Text;
    fresh.Execute();
    const TTrace& trace = fresh.Workspace.Trace();
    const int b = LetterIndex('b');
    EXPECT_EQ(FirstChangeOf(trace, b), 0);
    EXPECT_EQ(LastChangeOf(trace, b), 0);
    EXPECT_EQ(NextChangeOf(trace, b, 0), -1);
    EXPECT_EQ(PreviousChangeOf(trace, b, trace.Size() - 1), 0);
    const int z = LetterIndex('z');
    EXPECT_EQ(FirstChangeOf(trace, z), -1);
    EXPECT_EQ(LastChangeOf(trace, z), -1);
    EXPECT_EQ(NextChangeOf(trace, z, 0), -1);
    // No letter at all.
    EXPECT_EQ(NextChangeOf(trace, -1, 0), -1);
    EXPECT_EQ(PreviousChangeOf(trace, LetterCount, trace.Size()), -1);
}

TEST(TimelineTest, ATraceCutByItsLimitIsSearchedAsFarAsItWasRecorded)
{
    test::TFreshWorkspace fresh;
    fresh.Workspace.SetTraceLimitBytes(uint64_t {1} << 20);
    fresh.Host.Program = {"var", "a,b:dint", "begin", "repeat", "a:=a+1", "b:=a", "until", "a=200000", "end."};
    fresh.Host.LogOptions = {};
    fresh.Execute();
    const TTrace& trace = fresh.Workspace.Trace();
    ASSERT_TRUE(trace.IsCut());
    const int64_t last = LastChangeOf(trace, LetterIndex('a'));
    ASSERT_GE(last, 0);
    EXPECT_LT(static_cast<uint64_t>(last), trace.Size());
    EXPECT_EQ(NextChangeOf(trace, LetterIndex('a'), static_cast<uint64_t>(last)), -1);
    ExpectSearchesAgreeWithTheScan(trace, 1009);
}

TEST(TimelineTest, ANewRunReplacesTheOldOnesChanges)
{
    test::TFreshWorkspace fresh;
    fresh.Host.Program = Programs[4].Text;
    fresh.Execute();
    ASSERT_GT(LastChangeOf(fresh.Workspace.Trace(), LetterIndex('b')), 50000);
    fresh.Host.Program = Programs[0].Text;
    fresh.Execute();
    ExpectSearchesAgreeWithTheScan(fresh.Workspace.Trace());
    // And a walk after it: what the walk has recorded so far.
    fresh.Host.Program = Programs[2].Text;
    for (int press = 0; press < 8; ++press)
        fresh.Press();
    ExpectSearchesAgreeWithTheScan(fresh.Workspace.Trace());
    EXPECT_EQ(FirstChangeOf(fresh.Workspace.Trace(), LetterIndex('c')), 0);
    EXPECT_EQ(LastChangeOf(fresh.Workspace.Trace(), LetterIndex('c')), 0);
}

// After each press of a walk, the grid at the trace's step is the grid the press left:
// its rows, its types, its values (the marks are the step's own).
TEST(TimelineTest, TheGridAtAStepIsTheGridThePressLeft)
{
    for (const TProgram& program : Programs) {
        if (std::string(program.Name) == "long_loop")
            continue;
        SCOPED_TRACE(program.Name);
        test::TFreshWorkspace fresh;
        fresh.Host.Program = program.Text;
        const auto unmarked = [](Lines rows) {
            for (std::string& row : rows) {
                if (!row.empty() && row.back() == '*')
                    row.pop_back();
            }
            return rows;
        };
        int compared = 0;
        do {
            fresh.Press();
            const TTrace& trace = fresh.Workspace.Trace();
            if (trace.Empty() || fresh.Workspace.WatchStale())
                continue;
            const TWatchGrid grid = GridAtStep(trace, trace.Size(), fresh.Workspace.Interpreter().SectionLines.BeginLine,
                fresh.Workspace.Watch().front(), true);
            Lines rows;
            for (const TWatchRow& row : grid.Rows)
                rows.push_back(row[0] + "|" + row[1] + "|" + row[2]);
            EXPECT_EQ(rows, unmarked(GridRows(fresh.Workspace))) << "after step " << trace.Size();
            ++compared;
        } while (fresh.Workspace.WalkOpen());
        EXPECT_GT(compared, 3);
    }
}

// The timeline's look shows a step's grid and changes nothing else: the walk goes on
// from where it stood, writing what it would have written, and a run ends the look.
TEST(TimelineTest, ALookAtAStepLeavesTheWalkAndTheRunAsTheyAre)
{
    const Lines& program = Programs[2].Text;
    test::TFreshWorkspace looked;
    test::TFreshWorkspace plain;
    looked.Host.Program = plain.Host.Program = program;
    for (int press = 0; press < 9; ++press) {
        looked.Press();
        plain.Press();
    }
    const TTrace& trace = looked.Workspace.Trace();
    ASSERT_GT(trace.Size(), 4u);
    ASSERT_TRUE(looked.Workspace.ShowStep(2));
    EXPECT_TRUE(looked.Workspace.LookingBack());
    EXPECT_EQ(looked.Workspace.StepShown(), 2u);
    // After "a:=5": a is 5 and marked, b still 0.
    EXPECT_EQ(GridRows(looked.Workspace), (Lines {"Name|Type|Value", "a|dint|5*", "b|dint|0", "c|dint|0"}));
    EXPECT_EQ(looked.Workspace.HistoryPress(), looked.Workspace.HistoryPresses());
    EXPECT_FALSE(looked.Workspace.ShowStep(0));
    EXPECT_FALSE(looked.Workspace.ShowStep(trace.Size() + 1));
    EXPECT_EQ(looked.Workspace.StepShown(), 2u);
    // The last step is now: the look ends.
    ASSERT_TRUE(looked.Workspace.ShowStep(trace.Size()));
    EXPECT_FALSE(looked.Workspace.LookingBack());
    EXPECT_EQ(GridRows(looked.Workspace), GridRows(plain.Workspace));
    // A look back at a press, then the timeline: the press's look gives way.
    ASSERT_TRUE(looked.Workspace.ShowPress(3));
    ASSERT_TRUE(looked.Workspace.ShowStep(1));
    EXPECT_EQ(looked.Workspace.HistoryPress(), looked.Workspace.HistoryPresses());
    // A press from a look goes on from the newest state.
    EXPECT_EQ(looked.Press(), plain.Press());
    EXPECT_EQ(looked.Workspace.StepShown(), 0u);
    EXPECT_EQ(GridRows(looked.Workspace), GridRows(plain.Workspace));
    while (plain.Workspace.WalkOpen()) {
        looked.Workspace.ShowStep(1);
        EXPECT_EQ(looked.Press(), plain.Press());
    }
    EXPECT_FALSE(looked.Workspace.WalkOpen());
    EXPECT_EQ(GridRows(looked.Workspace), GridRows(plain.Workspace));
    // After the walk: a look at its trace, then Execute ends it.
    ASSERT_TRUE(looked.Workspace.ShowStep(3));
    EXPECT_EQ(looked.Execute(), plain.Execute());
    EXPECT_EQ(looked.Workspace.StepShown(), 0u);
    EXPECT_FALSE(looked.Workspace.LookingBack());
    EXPECT_EQ(GridRows(looked.Workspace), GridRows(plain.Workspace));
}

} // namespace
} // namespace kindra
