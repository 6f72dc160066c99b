#include "tests/workspace/WorkspaceFixture.h"

#include <gtest/gtest.h>

namespace kindra {
namespace {

using test::GridRows;
using test::Lines;

// The grid takes the core's writes as the window's grid took them: rows past the
// count go, rows that go and come back within one refresh come back empty, a write
// outside the rows or the three columns is lost. Row 0 keeps the captions.
TEST(WatchGridTest, TakesTheCoresWritesAsTheGridDid)
{
    test::TFreshWorkspace fresh;
    THost& host = fresh.Host;
    host.SetWatchRowCount(3);
    for (int column = 0; column < 3; ++column) {
        host.SetWatchCell(column, 1, "p");
        host.SetWatchCell(column, 2, "q");
    }
    EXPECT_EQ(GridRows(fresh.Workspace), (Lines {"Name|Type|Value", "p|p|p", "q|q|q"}));

    host.SetWatchRowCount(1);
    host.SetWatchRowCount(3);
    host.SetWatchCell(1, 1, "t");
    host.SetWatchCell(0, 2, "gone");
    host.SetWatchRowCount(2);
    host.SetWatchCell(0, 5, "outside");
    host.SetWatchCell(3, 1, "outside");
    host.SetWatchCell(-1, 1, "outside");
    host.SetWatchRowCount(3);
    EXPECT_EQ(GridRows(fresh.Workspace), (Lines {"Name|Type|Value", "|t|", "||"}));
    host.SetWatchRowCount(-4);
    EXPECT_TRUE(fresh.Workspace.Watch().empty());
}

// The owner hears of every write, so that a grid written outside a command (the core
// writes it during a run's slices) is still shown.
TEST(WatchGridTest, EveryWriteIsANoticeToTheOwner)
{
    test::TFreshWorkspace fresh;
    THost& host = fresh.Host;
    int notices = fresh.Host.WatchNotices;
    host.SetWatchRowCount(2);
    EXPECT_EQ(fresh.Host.WatchNotices, ++notices);
    host.SetWatchCell(2, 1, "5");
    EXPECT_EQ(fresh.Host.WatchNotices, ++notices);
    fresh.Host.Program = {"var", "a:dint", "begin", "a:=5", "end."};
    fresh.Execute();
    EXPECT_GT(fresh.Host.WatchNotices, notices);
}

// A row's letter is the one its name cell was written with, and only such a row can
// show a change.
TEST(WatchGridTest, ARowShowsTheLetterItsNameWasWrittenWith)
{
    TWatchGrid grid;
    grid.SetRowCount(4);
    grid.SetCell(0, 1, "b");
    grid.SetCell(0, 2, "bc");
    grid.SetCell(0, 3, "B");
    grid.Changed[1] = true;
    EXPECT_EQ(grid.Slots, (std::vector<int> {-1, 1, -1, -1}));
    EXPECT_FALSE(grid.ValueChanged(0));
    EXPECT_TRUE(grid.ValueChanged(1));
    EXPECT_FALSE(grid.ValueChanged(2));
    EXPECT_FALSE(grid.ValueChanged(3));
    EXPECT_FALSE(grid.ValueChanged(4));
    grid.SetRowCount(1);
    grid.SetRowCount(2);
    EXPECT_FALSE(grid.ValueChanged(1));
}

TEST(WatchGridTest, IsBuiltFromCellsAsFlushWatchWritesThem)
{
    TWatchCells cells;
    cells.Declared[LetterIndex('z')] = true;
    cells.Declared[LetterIndex('c')] = true;
    cells.Types[LetterIndex('c')] = "dint";
    cells.Types[LetterIndex('z')] = "int";
    cells.Values[LetterIndex('c')] = -2147483647 - 1;
    cells.Values[LetterIndex('z')] = 7;
    cells.Values[LetterIndex('a')] = 9; // not declared: no row
    const TWatchRow captions {"Name", "Type", "Value"};

    const TWatchGrid on = WatchGridOf(captions, cells, true);
    EXPECT_EQ(on.Rows, (TWatchRows {captions, {"c", "dint", "-2147483648"}, {"z", "int", "7"}}));
    EXPECT_EQ(on.Slots, (std::vector<int> {-1, LetterIndex('c'), LetterIndex('z')}));
    EXPECT_EQ(WatchGridOf(captions, cells, false).Rows, TWatchRows {captions});

    // The same rows as the core's own refresh writes for those cells.
    test::TFreshWorkspace fresh;
    fresh.Host.Program = {"var", "z:int", "c:dint", "begin", "z:=7", "end."};
    fresh.Execute();
    EXPECT_EQ(fresh.Workspace.Watch(), (TWatchRows {captions, {"c", "dint", "0"}, {"z", "int", "7"}}));
}

} // namespace
} // namespace kindra
