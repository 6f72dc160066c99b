/*
 * Checks the interpreter's state helpers through what they leave behind: number text, the error
 * cell, log lines, the section scan, the reset before a run and the watch grid. Tests that need an
 * interpreter build their own TFreshState, set its Host or State, call the function under test and
 * then compare the host's Output or Grid, or the state itself. Host settings such as the program,
 * the log options and the watch switch must be in place before PrepareRun, which carries them into
 * the state. Table entries are set after it, because it clears the table.
 */
#include "interpreter/ErrorCell.h"
#include "interpreter/Interpreter.h"
#include "interpreter/Log.h"
#include "tests/support/TestHost.h"

#include <gtest/gtest.h>

#include <climits>
#include <vector>

namespace kindra {
namespace {

using test::TFreshState;
using Lines = std::vector<std::string>;

TEST(IntToTextTest, WritesPlainDecimalDigits)
{
    EXPECT_EQ(IntToText(-12), "-12");
    EXPECT_EQ(IntToText(0), "0");
    // The magnitude of INT32_MIN does not fit in an int32_t, so negating the value first and then
    // writing digits would overflow.
    EXPECT_EQ(IntToText(INT32_MIN), "-2147483648");
    EXPECT_EQ(IntToText(INT32_MAX), "2147483647");
}

// Active, Code and Line describe the pending error, while Stopped outlives it. ClearError puts the
// first three back to false, "" and -1, and ResetError is needed to lower the stop as well.
TEST(ErrorCellTest, ClearKeepsTheStopAndResetDropsIt)
{
    TError error;
    SetError(error, true, "#34", 7);
    EXPECT_TRUE(error.Active);
    EXPECT_TRUE(error.Stopped);
    ClearError(error);
    EXPECT_FALSE(error.Active);
    EXPECT_EQ(error.Code, "");
    EXPECT_EQ(error.Line, -1);
    EXPECT_TRUE(error.Stopped);
    ResetError(error);
    EXPECT_FALSE(error.Stopped);
}

TEST(ErrorCellTest, AnInactiveErrorLeavesTheStopAsItWas)
{
    TError error;
    ResetError(error);
    SetError(error, false, "#33[b]", -1);
    EXPECT_EQ(error.Code, "#33[b]");
    EXPECT_FALSE(error.Stopped);
    // An active error raises the stop, and the inactive one that follows must not lower it again,
    // although it is stored in the same cell.
    SetError(error, true, "#01", 3);
    SetError(error, false, "#33[c]", -1);
    EXPECT_TRUE(error.Stopped);
}

TEST(ErrorCellTest, ReportWritesThePendingCodeWhateverTheOptions)
{
    TFreshState fresh;
    // With every category switched off, a report that went through the option check would leave
    // Output empty.
    fresh.State.LogOptions.fill(false);
    TError error;
    SetError(error, true, "#34", 7);
    ReportError(fresh.Host, error);
    EXPECT_EQ(fresh.Host.Output, (Lines{"#34 -> 7"}));
    EXPECT_EQ(error.Code, "#34") << "reporting does not change the cell";
}

TEST(ErrorCellTest, ReportLooksOnlyAtTheCode)
{
    TFreshState fresh;
    TError error;
    // Active is set by hand with an empty code, a pair that shows the report depends on Code and
    // not on the flag.
    error.Active = true;
    error.Code.clear();
    ReportError(fresh.Host, error);
    EXPECT_TRUE(fresh.Host.Output.empty());
}

TEST(WriteLogTest, DropsLinesOfCategoriesSwitchedOff)
{
    TFreshState fresh;
    fresh.State.LogOptions = {true, false, true, false, true};
    // The category also serves as the line number, so each expected line names the category it
    // came from. Options 0, 2 and 4 are on and pass, 1 and 3 are dropped, and -1, which has no
    // option of its own, is written regardless.
    for (LogCategory category = -1; category < LogCategoryCount; ++category)
        WriteLog(fresh.State, category, "line of " + std::to_string(category), category);
    EXPECT_EQ(fresh.Host.Output, (Lines{"line of -1 -> -1", "line of 0 -> 0", "line of 2 -> 2", "line of 4 -> 4"}));
}

TEST(FormatVariableTest, JoinsLetterTypeAndValue)
{
    TFreshState fresh;
    fresh.State.VariableTable.TypeNames[LetterIndex('a')] = "dint";
    fresh.State.VariableTable.Values[LetterIndex('a')] = 5;
    EXPECT_EQ(FormatVariable(fresh.State.VariableTable, 'a'), "vr[a] tp[dint] vl[5]");
    // "No" is the type name PrepareRun gives a cleared letter; it is printed like any other type
    // name.
    fresh.State.VariableTable.TypeNames[LetterIndex('q')] = "No";
    fresh.State.VariableTable.Values[LetterIndex('q')] = -3;
    EXPECT_EQ(FormatVariable(fresh.State.VariableTable, 'q'), "vr[q] tp[No] vl[-3]");
}

// A log line is built in the host's room (the window), in a block the host lends
// (kindra-cli), or in the interpreter's scratch text (a host without either); the room
// and the block are written by other code than the scratch text and must agree with it
// to the byte, for every digit count and sign, and for line numbers whose kept endings
// share a place.
enum class TLinePath { Scratch, Room, Block };

class LogLineBuildTest : public testing::TestWithParam<TLinePath> {
protected:
    // Call this before the first line is logged. Scratch is what remains when the host neither
    // offers room nor lends a block.
    static void Use(test::TTestHost& host, TLinePath path)
    {
        host.OfferRoom = path == TLinePath::Room;
        if (path == TLinePath::Block)
            host.LendBlock(256);
    }
    // The lines written into a block are the host's once handed over, as the run hands
    // them over at its end.
    static const Lines& Output(test::TTestHost& host)
    {
        host.HandOverLines();
        return host.Output;
    }
};

TEST_P(LogLineBuildTest, WritesEveryNumberAsDecimalText)
{
    std::vector<int32_t> values{0, 7, -7, 10, 99, -100, 12345, 999999999, 1000000000, INT32_MAX, -INT32_MAX, INT32_MIN};
    // Each side of every power of ten and of two, where the count of digits is decided.
    for (int64_t power = 1; power <= INT32_MAX; power *= 10) {
        // The 64-bit power lets the loop end cleanly: after 1000000000 comes 10000000000, which is
        // above INT32_MAX but would overflow an int32_t. A power of 100 adds 99, 100, 101 and
        // their negatives.
        for (const int64_t value : {power - 1, power, power + 1}) {
            values.push_back(static_cast<int32_t>(value));
            values.push_back(static_cast<int32_t>(-value));
        }
    }
    // Bit 30 is the last one whose neighbours all fit in an int32_t; the limits around 2^31 are
    // already in the starting list.
    for (int bit = 0; bit < 31; ++bit) {
        const int64_t power = int64_t{1} << bit;
        for (const int64_t value : {power - 1, power, power + 1}) {
            values.push_back(static_cast<int32_t>(value));
            values.push_back(static_cast<int32_t>(-value));
        }
    }
    for (const int32_t value : values) {
        TFreshState fresh;
        Use(fresh.Host, GetParam());
        fresh.State.VariableTable.TypeNames[0] = "a type";
        fresh.State.VariableTable.Values[0] = value;
        // The value is both the variable's value and the line number, so one line checks both
        // places where a number is written. The next call repeats the line number after a
        // different text.
        WriteVariableLog(fresh.State, AlwaysLogged, 'a', value);
        WriteLog(fresh.State, AlwaysLogged, "text", value);
        const std::string number = std::to_string(value);
        EXPECT_EQ(Output(fresh.Host), (Lines{"vr[a] tp[a type] vl[" + number + "] -> " + number, "text -> " + number}));
    }
}

TEST_P(LogLineBuildTest, CopiesTextsOfEveryLengthWhole)
{
    // A type name is whatever follows the declaration's last ":"; the texts are copied
    // in pieces whose size depends on the length.
    for (std::size_t length = 0; length <= 70; ++length) {
        std::string text;
        // Cycling through the alphabet makes a lost or shifted piece visible, which a run of one
        // letter would hide. Length 0 is included and must give "tp[]" and a line that starts with
        // " -> ".
        for (std::size_t i = 0; i < length; ++i)
            text.push_back(static_cast<char>('A' + i % 26));
        TFreshState fresh;
        Use(fresh.Host, GetParam());
        fresh.State.VariableTable.TypeNames[0] = text;
        WriteVariableLog(fresh.State, AlwaysLogged, 'a', 12);
        WriteLog(fresh.State, AlwaysLogged, text, 34);
        EXPECT_EQ(Output(fresh.Host), (Lines{"vr[a] tp[" + text + "] vl[0] -> 12", text + " -> 34"})) << length;
    }
}

TEST_P(LogLineBuildTest, EachLineNumberKeepsItsOwnEnding)
{
    TFreshState fresh;
    Use(fresh.Host, GetParam());
    // 0 and 32, 1 and 33... fall on the same kept ending; -1 and 31 too.
    Lines expected;
    // The second round returns to endings that other numbers have since displaced. 0, 32, 64,
    // 1000000 and 1000032 are all multiples of 32 and so compete for one place; a lookup that did
    // not compare the whole number would print a neighbour's ending. Both rounds come to 216
    // characters of text, against the 256 passed to LendBlock, which matters when adding numbers
    // here.
    for (int round = 0; round < 2; ++round) {
        for (const int32_t line : {0, 32, 1, 33, 64, -1, 31, 1000000, 1000032, 32}) {
            WriteLog(fresh.State, AlwaysLogged, "line", line);
            expected.push_back("line -> " + std::to_string(line));
        }
    }
    EXPECT_EQ(Output(fresh.Host), expected);
}

INSTANTIATE_TEST_SUITE_P(RoomOrScratch, LogLineBuildTest,
    testing::Values(TLinePath::Scratch, TLinePath::Room, TLinePath::Block),
    [](const testing::TestParamInfo<TLinePath>& row) {
        switch (row.param) {
        case TLinePath::Scratch: return "InTheScratchText";
        case TLinePath::Room: return "InTheHostsRoom";
        case TLinePath::Block: return "InTheHostsBlock";
        }
        // Reached only by a value without a case above. GoogleTest requires parameter names to be
        // non-empty and unique, so a new path needs its own case.
        return "";
    });

struct TScanCase {
    const char* Name;
    Lines Program;
    // Zero-based index into Program, or -1 when the scan finds no such line; EndLine follows the
    // same rule.
    int32_t BeginLine;
    int32_t EndLine;
};

class SectionScanTest : public testing::TestWithParam<TScanCase> {};

TEST_P(SectionScanTest, FindsTheLatestBeginAndEndBeforeTheFirstEmptyLine)
{
    TFreshState fresh;
    fresh.Host.Program = GetParam().Program;
    PrepareRun(fresh.State);
    // Expected to be 0 in every row, including those without a "var" line and the empty program.
    EXPECT_EQ(fresh.State.SectionLines.VarLine, 0);
    EXPECT_EQ(fresh.State.SectionLines.BeginLine, GetParam().BeginLine);
    EXPECT_EQ(fresh.State.SectionLines.EndLine, GetParam().EndLine);
}

INSTANTIATE_TEST_SUITE_P(
    Table, SectionScanTest,
    testing::Values(TScanCase{"Ordinary", {"var", "a:dint", "begin", "a:=1", "end."}, 2, 4},
                    TScanCase{"BeginOnLineZeroIsNotFound", {"begin", "a:=1", "end."}, -1, 2},
                    TScanCase{"NoBegin", {"var", "a:dint", "end."}, -1, 2},
                    TScanCase{"NoEnd", {"var", "a:dint", "begin", "a:=1"}, 2, -1},
                    TScanCase{"SecondEndReplacesFirst", {"var", "begin", "end.", "end."}, 1, 3},
                    TScanCase{"EmptyLineHidesWhatFollows", {"var", "begin", "", "end."}, 1, -1},
                    TScanCase{"EmptyLineZeroHidesEverything", {"", "begin", "end."}, -1, -1},
                    TScanCase{"CapitalsAreNotKeywords", {"var", "Begin", "END."}, -1, -1},
                    TScanCase{"EmptyPane", {}, -1, -1}),
    [](const auto& row) { return std::string(row.param.Name); });

// Every cell is given a value unlike the one expected after PrepareRun, so a skipped reset shows.
// RepeatStart is the exception: 41 has to survive.
TEST(PrepareRunTest, ResetsTheRunCellsButKeepsTheRepeatStart)
{
    TFreshState fresh;
    fresh.State.VariableTable.Values[3] = 9;
    fresh.State.VariableTable.Declared[3] = true;
    fresh.State.IfResult = fresh.State.UntilResult = true;
    fresh.State.RepeatStart = 41;
    SetError(fresh.State.LastError, true, "#34", 2);
    // Set on the host, not on the state, to prove that PrepareRun copies the choices across.
    fresh.Host.LogOptions = {false, true, false, true, false};
    fresh.Host.Watch = false;
    PrepareRun(fresh.State);
    EXPECT_EQ(fresh.State.VariableTable.Values[3], 0);
    EXPECT_FALSE(fresh.State.VariableTable.Declared[3]);
    EXPECT_EQ(fresh.State.VariableTable.TypeNames[3], "No");
    EXPECT_FALSE(fresh.State.IfResult);
    EXPECT_FALSE(fresh.State.UntilResult);
    EXPECT_EQ(fresh.State.RepeatStart, 41);
    EXPECT_FALSE(fresh.State.LastError.Stopped);
    EXPECT_EQ(fresh.State.LastError.Code, "");
    EXPECT_EQ(fresh.State.LogOptions, (std::array<bool, 5>{false, true, false, true, false}));
    EXPECT_FALSE(fresh.State.WatchEnabled);
}

TEST(WatchTest, ListsOnlyTheDeclaredLettersInAlphabeticalOrder)
{
    TFreshState fresh;
    fresh.Host.Program = {"var", "c,a:dint", "begin", "z:=4", "a:=7", "end."};
    // Five stale rows are more than the three expected, so the grid has to shrink as well as be
    // overwritten.
    fresh.Host.Grid.resize(5, {"stale", "stale", "stale"});
    PrepareRun(fresh.State);
    // The program is never executed here, so the declarations are made by hand, with c before a to
    // show that the rows follow the alphabet and not the order of declaration. z gets a value but
    // no declaration and must not appear.
    fresh.State.VariableTable.Declared[LetterIndex('c')] = true;
    fresh.State.VariableTable.TypeNames[LetterIndex('c')] = "dint";
    fresh.State.VariableTable.Declared[LetterIndex('a')] = true;
    fresh.State.VariableTable.TypeNames[LetterIndex('a')] = "dint";
    fresh.State.VariableTable.Values[LetterIndex('a')] = -7;
    fresh.State.VariableTable.Values[LetterIndex('z')] = 4;
    RefreshWatch(fresh.State);
    FlushWatch(fresh.State);
    using Row = std::array<std::string, 3>;
    EXPECT_EQ(fresh.Host.Grid, (std::vector<Row>{{"Name", "Type", "Value"}, {"a", "dint", "-7"}, {"c", "dint", "0"}}));
}

TEST(WatchTest, SwitchedOffLeavesOnlyTheCaptionRow)
{
    TFreshState fresh;
    fresh.Host.Watch = false;
    fresh.Host.Grid.resize(3, {"x", "y", "z"});
    PrepareRun(fresh.State);
    // A declared letter would earn a row if the watch were on, so its absence comes from the
    // switch.
    fresh.State.VariableTable.Declared[0] = true;
    RefreshWatch(fresh.State);
    FlushWatch(fresh.State);
    // ASSERT ends the test on a wrong size, which keeps the next line from indexing an empty grid.
    ASSERT_EQ(fresh.Host.Grid.size(), 1u);
    EXPECT_EQ(fresh.Host.Grid[0][0], "Name");
}

} // namespace
} // namespace kindra
