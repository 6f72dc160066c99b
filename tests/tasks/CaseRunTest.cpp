#include "tasks/Grade.h"

#include "tests/support/TestHost.h"

#include "interpreter/Letters.h"
#include "interpreter/RunDriver.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>

namespace kindra {
namespace {

using Lines = std::vector<std::string>;

const Lines Factorial {"var", "n,f,i:dint", "begin", "f:=1", "i:=1", "repeat", "f:=f*i", "i:=i+1", "until", "i>n", "end."};
const Lines Maximum {"var", "a,b,c,m:dint", "begin", "m:=a", "if", "b>m", "then", "m:=b", "else", "m:=m",
                     "if", "c>m", "then", "m:=c", "else", "m:=m", "end."};
// Divides by its given b: stops with #34 when it is 0.
const Lines Quotient {"var", "a,b,q:dint", "begin", "q:=a/b", "end."};
// Its "until" comes first: it jumps behind the "repeat" a fresh interpreter has never
// run (line 0), so to line 1, and loops over the declarations as body lines.
const Lines UntilFirst {"var", "a:dint", "begin", "a:=a+1", "until", "a>3", "end."};
// Gives to a letter it does not declare, and one declared twice.
const Lines Undeclared {"var", "a,a:dint", "begin", "a:=a+z", "z:=z*2", "end."};
// Counts down from its given value; never ends for a value below 1.
const Lines Countdown {"var", "a,s:dint", "begin", "repeat", "s:=s+a", "a:=a-1", "until", "a=0", "end."};

// The lines that put `value` into `letter` by hand, as a learner would write them: the
// language has no negative number, so a negative one is a subtraction from 0.
Lines Assignments(const TLetterValue& given)
{
    const std::string target = std::string(1, given.Letter) + ":=";
    if (given.Value >= 0)
        return {target + std::to_string(given.Value)};
    if (given.Value == std::numeric_limits<int32_t>::min())
        return {target + "0-2147483647", target + std::string(1, given.Letter) + "-1"};
    return {target + "0-" + std::to_string(-static_cast<int64_t>(given.Value))};
}

// The program with the case's values written in by hand right behind "begin".
Lines WithValuesByHand(const Lines& program, const std::vector<TLetterValue>& given, std::size_t& added)
{
    Lines lines = program;
    const auto begin = std::find(lines.begin(), lines.end(), "begin");
    Lines assignments;
    for (const TLetterValue& value : given) {
        const Lines more = Assignments(value);
        assignments.insert(assignments.end(), more.begin(), more.end());
    }
    added = assignments.size();
    lines.insert(begin + 1, assignments.begin(), assignments.end());
    return lines;
}

struct TByHand {
    const char* Name;
    Lines Program;
    std::vector<TLetterValue> Given;
    uint64_t MaxSteps = 10000;
};

void PrintTo(const TByHand& row, std::ostream* out) { *out << row.Name; }

class ValuesByHand : public testing::TestWithParam<TByHand> {};

// A case's end values, steps and ending are those of an Execute of the program with
// the case's values assigned by hand right behind "begin": the hook puts them where the
// body's first lines would have.
TEST_P(ValuesByHand, EndAsTheProgramWithTheValuesAssignedByHand)
{
    const TByHand& row = GetParam();
    TTaskCase taskCase;
    taskCase.Given = row.Given;
    taskCase.MaxSteps = row.MaxSteps;
    for (int slot = 0; slot < LetterCount; ++slot)
        taskCase.Expect.push_back({LetterAt(slot), 0}); // every letter, to read them all back
    const TCaseResult result = RunCase(row.Program, taskCase);

    std::size_t added = 0;
    test::TTestHost host;
    host.Program = WithValuesByHand(row.Program, row.Given, added);
    TInterpreter in(host);
    TRun run(in);
    run.Begin();
    // The hand-written lines are steps of their own: the bound grows by them.
    const uint64_t limit = row.MaxSteps + added;
    bool bound = false;
    RunInSlices(run, [&]() -> uint64_t {
        const uint64_t left = StepsLeftWithin(run, limit);
        bound = left == 0;
        return left;
    });

    ASSERT_EQ(result.Letters.size(), static_cast<std::size_t>(LetterCount));
    for (int slot = 0; slot < LetterCount; ++slot) {
        EXPECT_EQ(result.Letters[slot].Actual, in.VariableTable.Values[slot]) << "letter " << LetterAt(slot);
        EXPECT_EQ(result.Letters[slot].Declared, in.VariableTable.Declared[slot]) << "letter " << LetterAt(slot);
    }
    const TCaseEnd end = run.Status() == TRunStatus::Ended ? TCaseEnd::Ended
                         : bound                          ? TCaseEnd::StepBound
                                                          : TCaseEnd::Stopped;
    EXPECT_EQ(result.End, end);
    EXPECT_EQ(result.Steps + added, run.BodyLinesExecuted());
    if (end != TCaseEnd::Ended) {
        // "#X05 - process stopped -> N" of the hand-written program, N behind its added lines.
        const std::string stop = host.Output.at(host.Output.size() - 2);
        EXPECT_EQ(stop, "#X05 - process stopped -> " + std::to_string(result.StopLine + static_cast<int32_t>(added)));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Programs, ValuesByHand,
    testing::Values(TByHand {"FactorialOfFive", Factorial, {{'n', 5}}},
                    TByHand {"FactorialOfZero", Factorial, {{'n', 0}}},
                    TByHand {"FactorialOverflowing", Factorial, {{'n', 13}}},
                    TByHand {"FactorialGivenItsResultToo", Factorial, {{'f', 7}, {'n', 3}, {'i', -4}}},
                    TByHand {"MaximumLast", Maximum, {{'a', 4}, {'b', 6}, {'c', 8}}},
                    TByHand {"MaximumOfNegatives", Maximum, {{'a', -5}, {'b', -2}, {'c', -9}}},
                    TByHand {"MaximumAtTheRangesEnds", Maximum, {{'a', INT32_MIN}, {'b', INT32_MAX}, {'c', 0}}},
                    TByHand {"QuotientEnds", Quotient, {{'a', 17}, {'b', -5}}},
                    TByHand {"QuotientStopsAtZero", Quotient, {{'a', 17}, {'b', 0}}},
                    TByHand {"UndeclaredLetterGiven", Undeclared, {{'z', 21}, {'a', 2}}},
                    TByHand {"NothingGiven", Countdown, {}, 50},
                    TByHand {"CountdownEnds", Countdown, {{'a', 6}}},
                    TByHand {"CountdownReachesItsBound", Countdown, {{'a', -1}}, 1000}),
    [](const testing::TestParamInfo<TByHand>& row) { return std::string(row.param.Name); });

TEST(CaseRun, PassesOnlyARunThatEndsWithEveryExpectedValue)
{
    TTaskCase five {"five", {{'n', 5}}, {{'f', 120}}, 10000, false, 1};
    TCaseResult result = RunCase(Factorial, five);
    EXPECT_TRUE(result.Passed);
    EXPECT_EQ(result.End, TCaseEnd::Ended);
    EXPECT_EQ(result.StopLine, -1);
    // f:=1, i:=1, repeat, the first round's two lines; then each "until" that jumps back
    // runs the round's first line in the same step (four rounds of two steps), and the
    // last "until" ends the loop: 2n + 4.
    EXPECT_EQ(result.Steps, 14u);
    ASSERT_EQ(result.Letters.size(), 1u);
    EXPECT_EQ(result.Letters[0].Expected, 120);
    EXPECT_EQ(result.Letters[0].Actual, 120);
    EXPECT_TRUE(result.Letters[0].Declared);

    // One expected letter of two off: the case fails, each letter says which.
    five.Expect = {{'f', 120}, {'i', 5}};
    result = RunCase(Factorial, five);
    EXPECT_FALSE(result.Passed);
    EXPECT_TRUE(result.Letters[0].Matches());
    EXPECT_FALSE(result.Letters[1].Matches());
    EXPECT_EQ(result.Letters[1].Actual, 6);

    // Stopped by #34: it fails though q holds what it expects (nothing was assigned).
    const TTaskCase byZero {"zero", {{'a', 1}, {'b', 0}}, {{'q', 0}}, 100, false, 1};
    result = RunCase(Quotient, byZero);
    EXPECT_FALSE(result.Passed);
    EXPECT_EQ(result.End, TCaseEnd::Stopped);
    EXPECT_EQ(result.StopLine, 3);

    // Stopped by the bound with the right value in s already.
    const TTaskCase endless {"endless", {{'a', -1}}, {{'s', -1}}, 3, false, 1};
    result = RunCase(Countdown, endless);
    EXPECT_FALSE(result.Passed);
    EXPECT_EQ(result.End, TCaseEnd::StepBound);
    EXPECT_EQ(result.Steps, 3u);
    EXPECT_EQ(result.Letters[0].Actual, -1);
}

// The bound counts the declared letters apart, as --max-steps does: a bound below the
// declarations' letters stops the run at the declaration line it reached, before the
// given values are put in.
TEST(CaseRun, BoundsTheDeclarationsAsMaxStepsDoes)
{
    for (const uint64_t bound : {0u, 1u, 2u}) {
        const TTaskCase taskCase {"c", {{'a', 3}}, {{'a', 3}}, bound, false, 1};
        const TCaseResult result = RunCase(Countdown, taskCase);
        EXPECT_EQ(result.End, TCaseEnd::StepBound) << bound;
        // Line 1 declares two letters; with both, "repeat" and "s:=s+a" run.
        EXPECT_EQ(result.StopLine, bound < 2 ? 1 : 5) << bound;
        EXPECT_EQ(result.Steps, bound < 2 ? 0u : 2u) << bound;
        EXPECT_EQ(result.Letters[0].Actual, bound < 2 ? 0 : 3) << bound;
        EXPECT_EQ(result.Letters[0].Declared, bound >= 1) << bound;
    }
}

struct THookRow {
    const char* Name;
    Lines Program;
    int Declared; // letters declared when the hook is called
};

void PrintTo(const THookRow& row, std::ostream* out) { *out << row.Name; }

class BodyStartHook : public testing::TestWithParam<THookRow> {};

// The hook is called once a run, between the declarations and the body's first line,
// however the run is cut into slices, also where a program lacks "begin" or "end.".
TEST_P(BodyStartHook, IsCalledOnceWhenTheDeclarationsAreDone)
{
    const THookRow& row = GetParam();
    for (const uint64_t slice : {uint64_t {1}, uint64_t {1} << 20}) {
        test::TTestHost host;
        host.Program = row.Program;
        TInterpreter in(host);
        TRun run(in);
        int calls = 0;
        std::size_t logged = 0;
        run.SetAtBodyStart([&](TInterpreter& interpreter) {
            ++calls;
            EXPECT_FALSE(run.InDeclarations());
            EXPECT_EQ(run.BodyLinesExecuted(), 0u);
            EXPECT_EQ(std::count(interpreter.VariableTable.Declared.begin(), interpreter.VariableTable.Declared.end(), true),
                      row.Declared);
            logged = host.Output.size();
        });
        run.Begin();
        RunInSlices(run, [&] { return slice; });
        EXPECT_EQ(calls, 1) << row.Name << ", slices of " << slice;
        // Right behind "START OF PROGRAM BODY".
        ASSERT_GT(logged, 0u);
        EXPECT_EQ(host.Output[logged - 1].rfind("START OF PROGRAM BODY -> ", 0), 0u) << host.Output[logged - 1];
    }
}

INSTANTIATE_TEST_SUITE_P(
    Programs, BodyStartHook,
    testing::Values(THookRow {"Declarations", {"var", "a,b:dint", "c:dint", "begin", "a:=1", "end."}, 3},
                    THookRow {"NoDeclaration", {"var", "begin", "end."}, 0},
                    THookRow {"NoBegin", {"var", "a:dint", "a:=1", "end."}, 0},
                    THookRow {"NoEnd", {"var", "a:dint", "begin", "a:=1"}, 1}),
    [](const testing::TestParamInfo<THookRow>& row) { return std::string(row.param.Name); });

// Each case has an interpreter of its own: what one run leaves in the cells kept from
// run to run (the latest "repeat") never reaches the next, as it would in one window.
TEST(CaseRun, StartsEveryCaseAsAFreshWorkbench)
{
    const TTaskCase taskCase {"c", {}, {{'a', 4}}, 1000, false, 1};
    const TCaseResult first = RunCase(UntilFirst, taskCase);
    const TCaseResult again = RunCase(UntilFirst, taskCase);
    EXPECT_EQ(first.Steps, again.Steps);
    EXPECT_EQ(first.Letters[0].Actual, again.Letters[0].Actual);
    EXPECT_TRUE(first.Passed);
}

TEST(CaseRun, RunsOnlyTheLinesBeforeTheFirstEmptyOne)
{
    TTask task;
    task.Rules.MustNotContain = {"f:=99"};
    task.Cases = {{"five", {{'n', 5}}, {{'f', 120}}, 10000, false, 1}};
    Lines program = Factorial;
    program.insert(program.end(), {"", "f:=99"});
    const TProgramResult result = GradeProgram(task, program);
    EXPECT_TRUE(result.CheckPassed);
    EXPECT_TRUE(result.RulesBroken.empty());
    EXPECT_TRUE(result.AllPassed());
}

} // namespace
} // namespace kindra
