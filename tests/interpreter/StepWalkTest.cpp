/*
 * Drives the step-by-step walk press by press and checks the log lines, the requests made of the
 * window and the step position. StepPos links the presses: 0 means no walk is open, any other
 * value is the line where the next press goes on. A press that continues the walk restores the
 * colour of the line before and highlights the line where the cursor landed. A press that closes
 * it ends the log, unlocks the controls and sets StepPos back to 0; StepStop does the last two
 * without writing to the log.
 */
#include "interpreter/Interpreter.h"
#include "interpreter/RunDriver.h"
#include "interpreter/StepWalk.h"
#include "tests/support/TestHost.h"

#include <gtest/gtest.h>

namespace kindra {
namespace {

using Lines = std::vector<std::string>;

// Keeps what the walk asked of the window, in order: "lock", "unlock", "green 3",
// "restore 2".
class TRecordingView : public TStepView {
public:
    Lines Events;
    bool Locked = false;
    void LockControls() override
    {
        Events.push_back("lock");
        Locked = true;
    }
    void UnlockControls() override
    {
        Events.push_back("unlock");
        Locked = false;
    }
    void HighlightLine(int32_t line) override { Events.push_back("green " + std::to_string(line)); }
    void RestoreLineColour(int32_t line) override { Events.push_back("restore " + std::to_string(line)); }
};

class StepWalkTest : public testing::Test {
protected:
    test::TFreshState fresh;
    TRecordingView View;

    // One press; returns the log lines and view events it produced.
    std::pair<Lines, Lines> Press()
    {
        // Both lists grow over the whole walk, so their sizes before the press mark where its own
        // entries begin. This relies on a press appending to them and not clearing them.
        const std::size_t lines = fresh.Host.Output.size();
        const std::size_t events = View.Events.size();
        StepPress(fresh.State, View);
        return {Lines(fresh.Host.Output.begin() + static_cast<long>(lines), fresh.Host.Output.end()),
                Lines(View.Events.begin() + static_cast<long>(events), View.Events.end())};
    }

    // Presses until the walk closes (at most `limit` presses); returns the presses made.
    int WalkToTheEnd(int limit = 1000)
    {
        int presses = 0;
        // The test comes after the press because StepPos is 0 before the first press as well as
        // after the last. The limit keeps a program that loops forever from hanging the test.
        do {
            StepPress(fresh.State, View);
            ++presses;
        } while (fresh.State.StepPos != 0 && presses < limit);
        return presses;
    }
};

const Lines FiveLines{"var", "a:dint", "begin", "a:=5", "end."};

TEST_F(StepWalkTest, TheFiveLineWalkPressByPress)
{
    fresh.Host.Program = FiveLines;
    struct TPress {
        Lines Log;
        Lines Events;
        int32_t StepPosAfter;
        bool LockedAfter;
    };
    const TPress presses[] = {
        {{"START OF LOG -> -1", "STEP-BY-STEP -> -1", "VAR-Section -> 0"}, {"lock", "green 0"}, 1, true},
        {{"vr[a] tp[dint] vl[0] -> 1"}, {"restore 0", "green 1"}, 2, true},
        {{"START OF PROGRAM BODY -> 2"}, {"restore 1", "green 2"}, 3, true},
        {{"vr[a] tp[dint] vl[5] -> 3"}, {"restore 2", "green 3"}, 4, true},
        {{"END OF PROGRAM BODY -> 4"}, {"restore 3", "green 4"}, 5, true},
        {{"OUTPUT-Section -> -1", "vr[a] tp[dint] vl[5] -> -1", "END OF LOG -> -1"}, {"restore 4", "unlock"}, 0, false},
    };
    int number = 1;
    for (const TPress& expected : presses) {
        const auto [log, events] = Press();
        EXPECT_EQ(log, expected.Log) << "press " << number;
        EXPECT_EQ(events, expected.Events) << "press " << number;
        EXPECT_EQ(fresh.State.StepPos, expected.StepPosAfter) << "press " << number;
        EXPECT_EQ(View.Locked, expected.LockedAfter) << "press " << number;
        ++number;
    }
    using Row = std::array<std::string, 3>;
    EXPECT_EQ(fresh.Host.Grid, (std::vector<Row>{{"Name", "Type", "Value"}, {"a", "dint", "5"}}));
}

TEST_F(StepWalkTest, StopAfterTheFirstPressThenAFreshWalk)
{
    fresh.Host.Program = FiveLines;
    Press();
    // Drops the first press's events, so the list holds just what the stop asks for. StepPos is 1
    // at that point and the line to restore is the one before it, 0.
    View.Events.clear();
    StepStop(fresh.State, View);
    EXPECT_EQ(View.Events, (Lines{"restore 0", "unlock"}));
    EXPECT_EQ(fresh.State.StepPos, 0);
    EXPECT_EQ(fresh.Host.Output.back(), "VAR-Section -> 0") << "a stopped walk writes nothing";
    // The stop left no line highlighted, so the new walk begins with "lock" and no restore.
    const auto [log, events] = Press();
    EXPECT_EQ(log, (Lines{"START OF LOG -> -1", "STEP-BY-STEP -> -1", "VAR-Section -> 0"}));
    EXPECT_EQ(events, (Lines{"lock", "green 0"}));
}

TEST_F(StepWalkTest, StopWhileIdleOnlyUnlocks)
{
    StepStop(fresh.State, View);
    EXPECT_EQ(View.Events, (Lines{"unlock"}));
    EXPECT_EQ(fresh.State.StepPos, 0);
}

TEST_F(StepWalkTest, ADivisionByZeroEndsTheWalkInThatPress)
{
    fresh.Host.Program = {"var", "a:dint", "begin", "a:=4", "a:=a/0", "a:=1", "end."};
    for (int i = 0; i < 4; ++i)
        Press();
    ASSERT_EQ(fresh.State.StepPos, 4);
    const auto [log, events] = Press();
    EXPECT_EQ(log, (Lines{"#34 -> 4", "#X05 - process stopped -> 4", "END OF LOG -> -1"}));
    EXPECT_EQ(events, (Lines{"restore 3", "unlock"})) << "no highlight after a stop";
    EXPECT_EQ(fresh.State.StepPos, 0);
    using Row = std::array<std::string, 3>;
    EXPECT_EQ(fresh.Host.Grid, (std::vector<Row>{{"Name", "Type", "Value"}, {"a", "dint", "4"}}));
}

TEST_F(StepWalkTest, WithoutEndOnePressClosesTheWalk)
{
    fresh.Host.Program = {"var", "a:dint", "begin", "a:=1"};
    const auto [log, events] = Press();
    EXPECT_EQ(log, (Lines{"START OF LOG -> -1", "STEP-BY-STEP -> -1", "VAR-Section -> 0", "OUTPUT-Section -> -1",
                          "END OF LOG -> -1"}));
    EXPECT_EQ(events, (Lines{"lock", "unlock"}));
    EXPECT_EQ(fresh.State.StepPos, 0);
}

TEST_F(StepWalkTest, JumpsHighlightTheLineWhereTheCursorLanded)
{
    fresh.Host.Program = {"var",    "a:dint", "begin", "repeat", "a:=a+1", "until", "a>1",
                          "if",     "a=2",    "then",  "a:=7",   "else",   "a:=0",  "end."};
    WalkToTheEnd();
    Lines greens;
    for (const std::string& event : View.Events) {
        if (event.rfind("green ", 0) == 0)
            greens.push_back(event.substr(6));
    }
    // Lines 0 to 4; the "until" on 5 jumps back and lands on 4 (its assignment done in
    // the same press); the next "until" ends the loop on the condition 6; the "if" on 7
    // lands on its then-statement 10; the "else" on 11 skips to 13, "end.".
    EXPECT_EQ(greens, (Lines{"0", "1", "2", "3", "4", "4", "6", "10", "13"}));
    EXPECT_EQ(fresh.Host.Output.back(), "END OF LOG -> -1");
}

TEST_F(StepWalkTest, AnElseAboveEndClosesTheWalkWithoutEndOfBody)
{
    fresh.Host.Program = {"var", "a:dint", "begin", "if", "a=0", "then", "a:=1", "else", "end."};
    WalkToTheEnd();
    const Lines& out = fresh.Host.Output;
    EXPECT_EQ(std::count(out.begin(), out.end(), "END OF PROGRAM BODY -> 8"), 0);
    ASSERT_GE(out.size(), 3u);
    // With one variable declared, the log closes with the section title, one row and END OF LOG,
    // which puts the title third from the end.
    EXPECT_EQ(out[out.size() - 3], "OUTPUT-Section -> -1");
    EXPECT_FALSE(View.Locked);
}

TEST_F(StepWalkTest, AJumpFarBeyondEndClosesTheWalkInThatPress)
{
    // The if's branches lie below "end.": its false condition sends the cursor to line
    // 9, three past "end." and two past the line after it, where an exact end test
    // would never close the walk.
    fresh.Host.Program = {"var", "a:dint", "begin", "a:=1", "if", "a=2", "end."};
    for (int i = 0; i < 4; ++i)
        Press();
    ASSERT_EQ(fresh.State.StepPos, 4);
    const auto [log, events] = Press();
    EXPECT_EQ(log, (Lines{"start of if-construction -> 4", "end of if -> else -> 9", "OUTPUT-Section -> -1",
                          "vr[a] tp[dint] vl[1] -> -1", "END OF LOG -> -1"}));
    EXPECT_EQ(events, (Lines{"restore 3", "unlock"}));
    EXPECT_EQ(fresh.State.StepPos, 0);
    EXPECT_FALSE(View.Locked);
}

// An "until" before any "repeat" jumps behind the repeat of an earlier run, here below the
// program (on the line right behind it, any distance further, or far beyond): the cursor
// stands there, past "end.", and the press closes the walk.
TEST_F(StepWalkTest, AnUntilJumpingBehindTheProgramClosesTheWalkInThatPress)
{
    for (const int32_t repeatStart : {5, 6, 7, 8, 9, 10, 11, 12, 40000, INT32_MAX - 1}) {
        fresh.State.Reset();
        fresh.Host.Output.clear();
        // Stands for what an earlier run left behind, so it is set after the reset. The jump goes
        // one line further: 5 lands on 6, right behind "end.", and INT32_MAX - 1 is the largest
        // start whose target still fits in 32 bits. a is 0, so a>2 is false and the jump is taken.
        fresh.State.RepeatStart = repeatStart;
        fresh.Host.Program = {"var", "a:dint", "begin", "until", "a>2", "end."};
        for (int i = 0; i < 3; ++i)
            Press();
        ASSERT_EQ(fresh.State.StepPos, 3) << repeatStart;
        const auto [log, events] = Press();
        EXPECT_EQ(log, (Lines{"jump to start of repeat -> " + std::to_string(repeatStart + 1), "OUTPUT-Section -> -1",
                              "vr[a] tp[dint] vl[0] -> -1", "END OF LOG -> -1"}))
            << repeatStart;
        EXPECT_EQ(fresh.State.StepPos, 0) << repeatStart;
    }
}

TEST_F(StepWalkTest, AJumpToTheLineAfterEndClosesTheWalkWithoutEndOfBody)
{
    // A true condition lands three lines below the "if": 4 + 3 = 7, one past "end." on 6. The
    // fifth press both jumps and closes the walk.
    fresh.Host.Program = {"var", "a:dint", "begin", "a:=1", "if", "a=1", "end."};
    for (int i = 0; i < 5; ++i)
        Press();
    EXPECT_EQ(fresh.State.StepPos, 0);
    EXPECT_EQ(fresh.Host.Output.back(), "END OF LOG -> -1");
    EXPECT_EQ(std::count(fresh.Host.Output.begin(), fresh.Host.Output.end(), "END OF PROGRAM BODY -> 6"), 0);
}

TEST_F(StepWalkTest, AFinishedWalkWritesTheRunsLinesPlusItsHeader)
{
    const Lines programs[] = {
        {"var", "a,b:dint", "begin", "a:=5", "repeat", "a:=a-1", "until", "a=0", "end."},
        {"var", "a,b:dint", "begin", "a:=3", "if", "a>5", "then", "b:=a/2", "else", "b:=0", "end."},
        {"var", "a:dint", "begin", "a:=a/0", "end."},
    };
    for (const Lines& program : programs) {
        fresh.Host.Program = program;
        fresh.Host.Output.clear();
        fresh.State.Reset();
        ExecuteProgram(fresh.State);
        Lines run = fresh.Host.Output;
        // The walk writes its header as the second log line, right behind START OF LOG, so the
        // run's log gets it there before the two are compared.
        run.insert(run.begin() + 1, "STEP-BY-STEP -> -1");
        fresh.Host.Output.clear();
        fresh.State.Reset();
        WalkToTheEnd();
        EXPECT_EQ(fresh.Host.Output, run) << "program line 3: " << program[3];
    }
}

TEST_F(StepWalkTest, OptionsAreReadOnlyAtTheFirstPress)
{
    fresh.Host.Program = FiveLines;
    Press();
    fresh.Host.LogOptions.fill(false);
    Press();
    EXPECT_EQ(fresh.Host.Output.back(), "vr[a] tp[dint] vl[0] -> 1");
}

struct TSelectionCase {
    int32_t Line;
    int64_t Offset;
    int64_t Length;
};

TEST(LineSelectionTest, CountsEveryLineBreakAsTwoCharacters)
{
    const TSelectionCase cases[] = {{0, 0, 5}, {1, 5, 8}, {2, 13, 7}, {3, 20, 6}, {4, 26, 6}, {5, 32, 2}};
    for (const TSelectionCase& c : cases) {
        const TLineSelection selection = LineSelection(FiveLines, c.Line);
        EXPECT_EQ(selection.Offset, c.Offset) << "line " << c.Line;
        EXPECT_EQ(selection.Length, c.Length) << "line " << c.Line;
    }
}

} // namespace
} // namespace kindra
