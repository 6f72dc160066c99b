/*
 * Tests whole runs of the interpreter: in slices, interrupted, stopped by an error, and one after
 * another with control cells carried over. Each test puts a program into a test host, runs it with
 * ExecuteProgram or drives a TRun by hand, and checks the log, the grid or the cells afterwards. A
 * TRun needs Begin first, then Continue until it no longer reports Running, or Interrupt to end it
 * early. Log lines end in the number of a program line counted from 0, or in -1 where they belong
 * to none.
 */
#include "interpreter/Interpreter.h"
#include "interpreter/RunDriver.h"
#include "tests/support/TestHost.h"

#include <gtest/gtest.h>

namespace kindra {
namespace {

using test::TFreshState;
using Lines = std::vector<std::string>;
using Row = std::array<std::string, 3>;

const Lines Countdown{"var", "a,b:dint", "begin", "a:=5", "repeat", "a:=a-1", "until", "a=0", "end."};

// The state is new for each call, so no RepeatStart or log from another program can colour the
// result.
Lines RunOnce(const Lines& program)
{
    TFreshState fresh;
    fresh.Host.Program = program;
    ExecuteProgram(fresh.State);
    return fresh.Host.Output;
}

TEST(RunSlicesTest, ABodyRunInSlicesWritesTheSameLogAsOneGo)
{
    const Lines programs[] = {
        Countdown,
        {"var", "a,b:dint", "begin", "a:=7", "if", "a>5", "then", "b:=a/2", "else", "b:=0", "end."},
        {"var", "a:dint", "begin", "a:=3", "a:=a/0", "end."},
        {"var", "a,b,c:dint", "x", "d,a:dint", "begin", "a:=d+1", "end."},
    };
    for (const Lines& program : programs) {
        const Lines whole = RunOnce(program);
        for (const uint64_t slice : {1u, 2u, 3u}) {
            TFreshState fresh;
            fresh.Host.Program = program;
            TRun run(fresh.State);
            run.Begin();
            int slices = 0;
            // Counts the calls that left the run unfinished; the one that ends it is not among
            // them.
            while (run.Continue(slice) == TRunStatus::Running)
                ++slices;
            EXPECT_EQ(fresh.Host.Output, whole) << "slice " << slice << ", program line 3: " << program[3];
            // Shows that the run really was split: a Continue that ignored its budget would still
            // write the right log.
            if (slice == 1) {
                EXPECT_GT(slices, 0) << "every program here has more than one body line";
            }
        }
    }
}

TEST(RunSlicesTest, AnInterruptedRunEndsLikeAStoppedOne)
{
    TFreshState fresh;
    // The variable counts up from 0, so "a<0" cannot hold within the few calls made here and the
    // run ends by the interruption alone.
    fresh.Host.Program = {"var", "a:dint", "begin", "repeat", "a:=a+1", "until", "a<0", "end."};
    TRun run(fresh.State);
    run.Begin();
    ASSERT_EQ(run.Continue(1), TRunStatus::Running); // the declaration of a
    ASSERT_FALSE(run.InDeclarations());
    ASSERT_EQ(run.Continue(7), TRunStatus::Running);
    run.Interrupt();
    EXPECT_EQ(run.Status(), TRunStatus::Stopped);
    EXPECT_TRUE(fresh.State.LastError.Stopped);
    const Lines& out = fresh.Host.Output;
    ASSERT_GE(out.size(), 2u);
    // Seven calls: "repeat", "a:=a+1", then five times "until" with the jump and the
    // increment in the same call. The next call would start at line 5, the "until".
    EXPECT_EQ(out[out.size() - 2], "#X05 - process stopped -> 5");
    EXPECT_EQ(out.back(), "END OF LOG -> -1");
    EXPECT_EQ(fresh.Host.Grid, (std::vector<Row>{{"Name", "Type", "Value"}, {"a", "dint", "6"}}));
    EXPECT_EQ(run.BodyLinesExecuted(), 7u);
}

// A declaration line that repeats its letters writes a record per letter, so a run can
// be interrupted inside the line: the stop names that line, and the grid shows the
// letters declared so far.
TEST(RunSlicesTest, ARunInterruptedInsideADeclarationLineStopsAtThatLine)
{
    TFreshState fresh;
    fresh.Host.Program = {"var", "a:dint", "a,b,a,c:dint", "begin", "a:=1", "end."};
    TRun run(fresh.State);
    run.Begin();
    ASSERT_EQ(run.Continue(3), TRunStatus::Running);
    EXPECT_TRUE(run.InDeclarations());
    // Counts records, not different letters: a was declared twice.
    EXPECT_EQ(run.LettersDeclared(), 3u);
    run.Interrupt();
    // An interrupted run goes from the stop straight to the end of the log, without the body's
    // lines or the output section.
    const Lines expected{"START OF LOG -> -1",        "VAR-Section -> 0",
                         "vr[a] tp[dint] vl[0] -> 1", "vr[a] tp[dint] vl[0] -> 2",
                         "vr[b] tp[dint] vl[0] -> 2", "#X05 - process stopped -> 2",
                         "END OF LOG -> -1"};
    EXPECT_EQ(fresh.Host.Output, expected);
    EXPECT_EQ(fresh.Host.Grid, (std::vector<Row>{{"Name", "Type", "Value"}, {"a", "dint", "0"}, {"b", "dint", "0"}}));
}

TEST(RunTest, TheGridAfterADivisionByZeroShowsTheValuesBeforeIt)
{
    TFreshState fresh;
    // The failing line assigns to a itself, so a grid with 6 shows the value from before the
    // division and not its result.
    fresh.Host.Program = {"var", "a,b:dint", "begin", "a:=6", "b:=2", "a:=a/0", "end."};
    ExecuteProgram(fresh.State);
    EXPECT_EQ(fresh.Host.Grid, (std::vector<Row>{{"Name", "Type", "Value"}, {"a", "dint", "6"}, {"b", "dint", "2"}}));
    EXPECT_TRUE(fresh.State.LastError.Stopped);
}

TEST(RunTest, AnUntilBeforeAnyRepeatJumpsBehindTheRepeatOfTheRunBefore)
{
    TFreshState fresh;
    fresh.Host.Program = {"var", "a:dint", "begin", "repeat", "a:=a+1", "until", "a>1", "end."};
    ExecuteProgram(fresh.State);
    EXPECT_EQ(fresh.State.RepeatStart, 3);
    // Runs append to the log, so the first run's lines have to go before the second log is
    // compared whole.
    fresh.Host.Output.clear();
    fresh.Host.Program = {"var", "a:dint", "begin", "a:=a+1", "a:=a+1", "until", "a>2", "end."};
    ExecuteProgram(fresh.State);
    const Lines expected{"START OF LOG -> -1",
                         "VAR-Section -> 0",
                         "vr[a] tp[dint] vl[0] -> 1",
                         "START OF PROGRAM BODY -> 2",
                         "vr[a] tp[dint] vl[1] -> 3",
                         "vr[a] tp[dint] vl[2] -> 4",
                         "jump to start of repeat -> 4",
                         "vr[a] tp[dint] vl[3] -> 4",
                         "end of repeat -> 6",
                         "END OF PROGRAM BODY -> 7",
                         "OUTPUT-Section -> -1",
                         "vr[a] tp[dint] vl[3] -> -1",
                         "END OF LOG -> -1"};
    EXPECT_EQ(fresh.Host.Output, expected);
}

// An "until" before any "repeat" jumps behind the latest "repeat" of an earlier run,
// which may lie on "end." (4), on the line behind the program (5) or any distance below
// it: there is nothing to run there and the body ends.
TEST(RunTest, AnUntilJumpingBehindTheProgramEndsTheBody)
{
    // The last value is the largest whose successor still fits in 32 bits; the expected jump line
    // below adds 1 to it.
    for (const int32_t repeatStart : {4, 5, 6, 7, 8, 9, 10, 11, 12, 40000, INT32_MAX - 1}) {
        TFreshState fresh;
        // Setting the cell directly replaces an earlier run with a "repeat" on that line, which
        // for the far values would need a huge program. It works because a run keeps the cell when
        // it begins.
        fresh.State.RepeatStart = repeatStart;
        fresh.Host.Program = {"var", "a:dint", "begin", "until", "a>2", "end."};
        EXPECT_EQ(ExecuteProgram(fresh.State), TRunStatus::Ended) << repeatStart;
        // The end of the body is logged with the line of "end.", 5, however far below it the jump
        // landed.
        const Lines expected{"START OF LOG -> -1", "VAR-Section -> 0", "vr[a] tp[dint] vl[0] -> 1",
            "START OF PROGRAM BODY -> 2", "jump to start of repeat -> " + std::to_string(repeatStart + 1),
            "END OF PROGRAM BODY -> 5", "OUTPUT-Section -> -1", "vr[a] tp[dint] vl[0] -> -1", "END OF LOG -> -1"};
        EXPECT_EQ(fresh.Host.Output, expected) << repeatStart;
    }
}

// A run hands its findings to the host as data, each right after its log line, whatever
// the log options: the division's "#34" and the stop, an interruption's stop, and none
// for a run that ends normally.
TEST(RunTest, FindingsAreHandedOverAsDataAfterTheirLines)
{
    // Stores the latest log line with each finding, so a finding handed over before its line was
    // written shows up as a wrong pair. At least one line must have been written by then.
    class TFindingHost : public test::TTestHost {
    public:
        std::vector<std::pair<std::string, TFinding>> Findings; // the line written before each
        void ReportFinding(const TFinding& finding) override { Findings.emplace_back(Output.back(), finding); }
    };
    struct TCase {
        const char* Name;
        Lines Program;
        bool LogOff;
        uint64_t Budget; // 0: unbounded
        std::vector<std::pair<std::string, TFinding>> Expected;
    };
    const TFinding divides{TErrorCode::DivisionByZero, 4, '\0', true, 4};
    const TCase cases[] = {
        {"DivisionByZero", {"var", "a:dint", "begin", "a:=3", "a:=a/0", "end."}, false, 0,
            {{"#34 -> 4", divides}, {"#X05 - process stopped -> 4", {TErrorCode::RunStopped, 4, '\0', true, 4}}}},
        {"DivisionByZeroLogOff", {"var", "a:dint", "begin", "a:=3", "a:=a/0", "end."}, true, 0,
            {{"#34 -> 4", divides}, {"#X05 - process stopped -> 4", {TErrorCode::RunStopped, 4, '\0', true, 4}}}},
        {"Interrupted", {"var", "a:dint", "begin", "repeat", "a:=a+1", "until", "a<0", "end."}, false, 8,
            {{"#X05 - process stopped -> 5", {TErrorCode::RunStopped, 5, '\0', true, 5}}}},
        {"EndsNormally", Countdown, false, 0, {}},
    };
    for (const TCase& row : cases) {
        TFindingHost host;
        TInterpreter interpreter(host);
        host.Program = row.Program;
        // Must come before Begin, which is when the run reads the options.
        if (row.LogOff)
            host.LogOptions.fill(false);
        TRun run(interpreter);
        run.Begin();
        uint64_t slices = 0;
        // With a budget of 8 the first eight calls grant one step and the ninth returns 0, which
        // interrupts the run. A budget of 0 grants steps until the run ends by itself.
        RunInSlices(run, [&] { return row.Budget == 0 || slices++ < row.Budget ? 1 : 0; });
        EXPECT_EQ(host.Findings, row.Expected) << row.Name;
    }
}

TEST(RunTest, TwoRunsAppendTwoCompleteLogs)
{
    TFreshState fresh;
    fresh.Host.Program = Countdown;
    ExecuteProgram(fresh.State);
    const Lines first = fresh.Host.Output;
    ExecuteProgram(fresh.State);
    // Has to hold before the comparison below, which would otherwise read past the end of a
    // shorter log.
    ASSERT_EQ(fresh.Host.Output.size(), 2 * first.size());
    EXPECT_TRUE(std::equal(first.begin(), first.end(), fresh.Host.Output.begin() + first.size()));
}

TEST(RunTest, OptionsAreReadOnceWhenTheRunBegins)
{
    class TFlippingHost : public test::TTestHost {
    public:
        int Reads = 0;
        bool LogOptionTicked(int item) override
        {
            ++Reads;
            return test::TTestHost::LogOptionTicked(item);
        }
    };
    TFlippingHost host;
    TInterpreter interpreter(host);
    host.Program = Countdown;
    ExecuteProgram(interpreter);
    // Five options read once each. The loop has five rounds, so reading them again for the lines
    // of the body would give a higher count.
    EXPECT_EQ(host.Reads, 5);
}

} // namespace
} // namespace kindra
