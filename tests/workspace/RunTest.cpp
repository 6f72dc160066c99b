#include "tests/support/TestHost.h"
#include "tests/workspace/WorkspaceFixture.h"

#include "checker/SyntaxCheck.h"
#include "files/TextFile.h"
#include "interpreter/RunDriver.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace kindra {
namespace {

using test::GridRows;
using test::Lines;
namespace fs = std::filesystem;

const Lines Countdown {"var", "a,b:dint", "begin", "a:=5", "repeat", "a:=a-1", "until", "a=0", "end."};
const Lines RepeatAtThree {"var", "a:dint", "begin", "repeat", "a:=a+1", "until", "a>2", "end."};
// Its "until" comes before any "repeat": it jumps behind the "repeat" of the run before.
const Lines UntilFirst {"var", "a:dint", "begin", "a:=a+1", "until", "a>2", "end."};
const Lines DivisionByZero {"var", "a,b:dint", "begin", "a:=7", "b:=a/0", "b:=1", "end."};

// One command of a sequence: Execute, a walk pressed `Presses` times (to its end when
// 0) and then stopped or interrupted if still open, or a Syntax check.
struct TCommand {
    enum { Execute, Walk, WalkStopped, WalkInterrupted, Check } Kind;
    Lines Program;
    int Presses = 0;
};

// The same commands on a bare interpreter, as the core alone runs them.
class TReference {
public:
    test::TTestHost Host;
    TInterpreter In {Host};
    test::TViewRecord View;

    void Do(const TCommand& command)
    {
        Host.Program = command.Program;
        if (command.Kind == TCommand::Execute) {
            ExecuteProgram(In);
        } else if (command.Kind == TCommand::Check) {
            RunSyntaxCheck(Host, In.SectionLines, In.LastError);
        } else {
            for (int press = 0; press < command.Presses || (command.Presses == 0 && (press == 0 || In.StepPos != 0)); ++press)
                StepPress(In, View);
            if (command.Kind == TCommand::WalkStopped)
                StepStop(In, View);
            if (command.Kind == TCommand::WalkInterrupted)
                StepInterrupt(In, View);
        }
    }
};

void Do(test::TFreshWorkspace& fresh, const TCommand& command)
{
    fresh.Host.Program = command.Program;
    TWorkspace& workspace = fresh.Workspace;
    if (command.Kind == TCommand::Execute) {
        fresh.Execute();
    } else if (command.Kind == TCommand::Check) {
        workspace.Check();
    } else {
        if (command.Presses == 0)
            fresh.WalkToTheEnd();
        for (int press = 0; press < command.Presses; ++press)
            workspace.Press(fresh.View);
        if (command.Kind == TCommand::WalkStopped)
            workspace.Stop(fresh.View);
        if (command.Kind == TCommand::WalkInterrupted)
            workspace.InterruptWalk(fresh.View);
    }
}

struct TSequence {
    const char* Name;
    std::vector<TCommand> Commands;
};

class SequenceTest : public testing::TestWithParam<TSequence> {};

// Runs, walks and checks in one workspace write the log a bare interpreter writes for
// the same commands, and leave the same grid: the workspace adds nothing to either, and
// its one interpreter keeps its cells from one command to the next.
TEST_P(SequenceTest, WritesTheCoresLogAndGrid)
{
    test::TFreshWorkspace fresh;
    TReference reference;
    for (const TCommand& command : GetParam().Commands) {
        Do(fresh, command);
        reference.Do(command);
        ASSERT_EQ(fresh.Host.Output, reference.Host.Output);
        EXPECT_EQ(fresh.Workspace.Watch(), TWatchRows(reference.Host.Grid.begin(), reference.Host.Grid.end()));
        EXPECT_EQ(fresh.Workspace.Interpreter().StepPos, reference.In.StepPos);
        EXPECT_EQ(fresh.Workspace.Interpreter().RepeatStart, reference.In.RepeatStart);
    }
    EXPECT_FALSE(fresh.Workspace.WalkOpen());
}

INSTANTIATE_TEST_SUITE_P(Workspace, SequenceTest,
    testing::Values(
        TSequence {"ExecuteWalkExecute",
            {{TCommand::Execute, Countdown}, {TCommand::Walk, Countdown}, {TCommand::Execute, Countdown}}},
        TSequence {"UntilBeforeRepeatJumpsBehindTheRunBefore",
            {{TCommand::Execute, RepeatAtThree}, {TCommand::Execute, UntilFirst}, {TCommand::Walk, UntilFirst},
                {TCommand::Execute, UntilFirst}}},
        TSequence {"StoppedAndInterruptedWalksBetweenRuns",
            {{TCommand::WalkStopped, Countdown, 3}, {TCommand::Execute, DivisionByZero},
                {TCommand::WalkInterrupted, Countdown, 6}, {TCommand::Walk, DivisionByZero},
                {TCommand::Execute, Countdown}}},
        TSequence {"ChecksBetweenRunsChangeNoRun",
            {{TCommand::Check, UntilFirst}, {TCommand::Execute, UntilFirst}, {TCommand::Check, DivisionByZero},
                {TCommand::Walk, UntilFirst}, {TCommand::Check, Countdown}, {TCommand::Execute, Countdown}}}),
    [](const testing::TestParamInfo<TSequence>& row) { return std::string(row.param.Name); });

// The letters marked after Execute: those whose value differs from the start of the
// body, where every value is 0. The same with a trace, without one and with one cut at
// its limit, which no longer holds the last values.
struct TRunChanges {
    const char* Name;
    Lines Program;
    bool Watch;
    Lines Grid;
};

class RunChangesTest : public testing::TestWithParam<std::tuple<TRunChanges, int>> {};

std::string RunChangesName(const testing::TestParamInfo<std::tuple<TRunChanges, int>>& row)
{
    static const char* const Modes[] = {"WithTrace", "WithoutTrace", "WithACutTrace"};
    return std::string(std::get<0>(row.param).Name) + Modes[std::get<1>(row.param)];
}

TEST_P(RunChangesTest, MarkWhatDiffersFromTheStartOfTheBody)
{
    const auto& [run, traceMode] = GetParam();
    test::TFreshWorkspace fresh;
    fresh.Workspace.SetTraceKept(traceMode != 1);
    if (traceMode == 2)
        fresh.Workspace.SetTraceLimitBytes(1);
    fresh.Host.Watch = run.Watch;
    fresh.Host.Program = run.Program;
    fresh.Execute();
    EXPECT_EQ(fresh.Workspace.Trace().IsCut(), traceMode == 2);
    EXPECT_EQ(GridRows(fresh.Workspace), run.Grid);
    // A second run compares with its own start.
    fresh.Execute();
    EXPECT_EQ(GridRows(fresh.Workspace), run.Grid);
}

INSTANTIATE_TEST_SUITE_P(Workspace, RunChangesTest,
    testing::Combine(testing::Values(
                         TRunChanges {"BackToZeroIsNoChange", {"var", "a,b,c:dint", "begin", "a:=5", "b:=1", "b:=b-1", "end."},
                             true, {"Name|Type|Value", "a|dint|5*", "b|dint|0", "c|dint|0"}},
                         TRunChanges {"WatchOff", {"var", "a:dint", "begin", "a:=5", "end."}, false, {"Name|Type|Value"}},
                         TRunChanges {"ADivisionByZeroStopsBeforeItsResult", DivisionByZero, true,
                             {"Name|Type|Value", "a|dint|7*", "b|dint|0"}},
                         TRunChanges {"AnUndeclaredLetterHasNoRow", {"var", "a:dint", "begin", "z:=4", "a:=z", "end."}, true,
                             {"Name|Type|Value", "a|dint|4*"}}),
        testing::Values(0, 1, 2)),
    RunChangesName);

// A run interrupted halfway marks what it changed so far; a run begins with no marks.
TEST(RunTest, AnInterruptedRunMarksWhatItChangedSoFar)
{
    test::TFreshWorkspace fresh;
    fresh.Host.Program = {"var", "a,b:dint", "begin", "a:=0", "repeat", "a:=a+1", "until", "0=1", "end."};
    TWorkspace& workspace = fresh.Workspace;
    workspace.BeginRun();
    EXPECT_TRUE(workspace.Running());
    workspace.ContinueRun(2); // the two declared letters
    // a:=0, repeat, a:=a+1, then 97 times the "until" with the a:=a+1 it jumps back to.
    workspace.ContinueRun(100);
    workspace.FlushWatch();
    EXPECT_EQ(GridRows(workspace), (Lines {"Name|Type|Value", "a|dint|98", "b|dint|0"}));
    workspace.InterruptRun();
    EXPECT_FALSE(workspace.Running());
    EXPECT_EQ(workspace.Run().Status(), TRunStatus::Stopped);
    EXPECT_EQ(GridRows(workspace), (Lines {"Name|Type|Value", "a|dint|98*", "b|dint|0"}));
    EXPECT_EQ(fresh.Host.Output.end()[-2], "#X05 - process stopped -> 6");

    // The next run takes the marks away as it begins.
    workspace.BeginRun();
    EXPECT_EQ(GridRows(workspace)[1], "a|dint|98");
    workspace.InterruptRun();
}

// The visit counts of the latest Execute, per line it read; none while a walk has
// begun since, nor for a run whose trace was not kept or was cut.
TEST(RunTest, VisitsCountTheLatestExecutesPasses)
{
    test::TFreshWorkspace fresh;
    fresh.Host.Program = Countdown;
    TWorkspace& workspace = fresh.Workspace;
    EXPECT_TRUE(workspace.Visits().empty());
    fresh.Execute();
    const std::vector<uint64_t> visits(workspace.Visits().begin(), workspace.Visits().end());
    EXPECT_EQ(visits, (std::vector<uint64_t> {0, 1, 0, 1, 1, 5, 5, 0, 0}));
    EXPECT_TRUE(workspace.VisitedLines() == std::span<const std::string>(Countdown));

    fresh.Press();
    EXPECT_TRUE(workspace.Visits().empty());
    workspace.Stop(fresh.View);
    EXPECT_TRUE(workspace.Visits().empty());
    fresh.Execute();
    EXPECT_EQ(workspace.Visits().size(), Countdown.size());

    workspace.SetTraceKept(false);
    EXPECT_TRUE(workspace.Visits().empty());
    fresh.Execute();
    EXPECT_TRUE(workspace.Visits().empty());
    EXPECT_TRUE(workspace.Trace().Empty());
    workspace.SetTraceKept(true);
    workspace.SetTraceLimitBytes(1);
    fresh.Execute();
    EXPECT_TRUE(workspace.Trace().IsCut());
    EXPECT_TRUE(workspace.Visits().empty());
}

// The lines each step of a run writes, one step at a time with every log option on; the
// run's tail after its last step is left out ("END OF PROGRAM BODY" on when it ended,
// "END OF LOG" when it stopped). A run still going after `maxSteps` is interrupted.
std::vector<Lines> LinesPerStep(const Lines& program, TDispatch dispatch, std::size_t maxSteps = 20000)
{
    test::TTestHost host;
    host.Program = program;
    TInterpreter in(host);
    in.Dispatch = dispatch;
    TRun run(in);
    run.Begin();
    std::vector<Lines> steps;
    while (run.Status() == TRunStatus::Running && steps.size() < maxSteps) {
        const auto before = static_cast<std::ptrdiff_t>(host.Output.size());
        run.Continue(1);
        auto end = host.Output.end();
        if (run.Status() == TRunStatus::Ended)
            end = std::find_if(host.Output.begin() + before, host.Output.end(),
                [](const std::string& line) { return line.starts_with("END OF PROGRAM BODY -> "); });
        else if (run.Status() == TRunStatus::Stopped)
            --end;
        steps.emplace_back(host.Output.begin() + before, end);
    }
    run.Interrupt();
    return steps;
}

std::vector<TDispatch> BuiltDispatches()
{
    std::vector<TDispatch> built;
    for (const TDispatch dispatch : {TDispatch::Threaded, TDispatch::Switch}) {
        if (DispatchBuilt(dispatch))
            built.push_back(dispatch);
    }
    return built;
}

// 3 repeat, 4 if: the first pass takes the else-branch (b:=1); then the "until" jumps
// back onto the "if", whose then-branch divides by zero. Reached directly, or from an
// "else" two lines above the "until".
const Lines WorstThroughUntil {"var", "a,b:dint", "begin", "repeat", "if", "b=1", "then", "a:=a/0", "else", "b:=1",
    "until", "a=1", "end."};
const Lines WorstThroughElse {"var", "a,b:dint", "begin", "repeat", "if", "b=1", "then", "a:=a/0", "else", "b:=1",
    "else", "x", "until", "a=1", "end."};

TEST(MaxLogLinesTest, AProgramBuiltForTheWorstCaseWritesExactlyTheBoundInOneStep)
{
    for (const TDispatch dispatch : BuiltDispatches()) {
        for (const Lines& program : {WorstThroughUntil, WorstThroughElse}) {
            const std::vector<Lines> steps = LinesPerStep(program, dispatch);
            ASSERT_FALSE(steps.empty());
            EXPECT_EQ(steps.back(), (Lines {"jump to start of repeat -> 4", "start of if-construction -> 4",
                                        "end of if -> then -> 7", "#34 -> 7", "#X05 - process stopped -> 7"}));
            EXPECT_EQ(static_cast<int64_t>(steps.back().size()), MaxLogLinesPerBodyLine);
        }
    }
}

std::vector<Lines> GoldenPrograms()
{
    std::vector<Lines> programs {WorstThroughUntil, WorstThroughElse};
    for (const char* folder : {KINDRA_RUN_GOLDEN_DIR, KINDRA_CHECKER_GOLDEN_DIR}) {
        for (const fs::directory_entry& entry : fs::directory_iterator(folder)) {
            if (entry.path().extension() != ".kdf")
                continue;
            const TTextReadResult read = ReadTextFile(entry.path().string());
            EXPECT_TRUE(read.Ok) << entry.path();
            programs.push_back(read.Lines);
        }
    }
    return programs;
}

// No step of any golden program writes more, declarations included.
TEST(MaxLogLinesTest, NoStepOfAGoldenProgramWritesMore)
{
    const std::vector<Lines> programs = GoldenPrograms();
    ASSERT_GT(programs.size(), 40u);
    for (const TDispatch dispatch : BuiltDispatches()) {
        for (const Lines& program : programs) {
            for (const Lines& step : LinesPerStep(program, dispatch))
                ASSERT_LE(static_cast<int64_t>(step.size()), MaxLogLinesPerBodyLine) << testing::PrintToString(step);
        }
    }
}

} // namespace
} // namespace kindra
