#include "interpreter/Dispatch.h"
#include "tests/interpreter/ReferenceRun.h"
#include "tests/interpreter/RunSequence.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

// Programs run one after another in one interpreter, as a window runs them all day:
// the control cells (RepeatStart above all) carry over from one program to the next,
// so an "until" before any "repeat" jumps behind a line of the program before, which
// may lie anywhere around the end of this one. After every command the interpreter's
// log, walk view, watch grid and cells are compared with the reference interpreter's
// (tests/interpreter/ReferenceRun.h), and with those of the other dispatch where this
// build has it.

namespace kindra::test {
namespace {

using Lines = std::vector<std::string>;

TCommand Execute(Lines program)
{
    TCommand c;
    c.Program = std::move(program);
    return c;
}

TCommand Walk(Lines program)
{
    TCommand c = Execute(std::move(program));
    c.Kind = TCommandKind::Walk;
    return c;
}

TCommand WalkThenStop(Lines program, int presses)
{
    TCommand c = Execute(std::move(program));
    c.Kind = TCommandKind::WalkThenStop;
    c.Presses = presses;
    return c;
}

TCommand WithOptions(TCommand c, std::array<bool, 5> options, bool watch = true)
{
    c.LogOptions = options;
    c.Watch = watch;
    return c;
}

TCommand Traced(TCommand c)
{
    c.Traced = true;
    return c;
}

TCommand Sliced(TCommand c, uint64_t slice)
{
    c.Slice = slice;
    return c;
}

TCommand InRoom(TCommand c)
{
    c.OfferRoom = true;
    return c;
}

TCommand InBlocks(TCommand c, std::size_t size)
{
    c.Block = size;
    return c;
}

TCommand Bounded(TCommand c, uint64_t bound)
{
    c.Bound = bound;
    return c;
}

constexpr std::array<bool, 5> NoAppropriations{true, true, false, true, true};
constexpr std::array<bool, 5> NoStructures{true, true, true, false, true};
constexpr std::array<bool, 5> BodyUnlogged{true, true, false, false, true}; // the run loop without log tests
constexpr std::array<bool, 5> OnlyBodyLines{false, false, true, true, false};

// A program whose latest "repeat" stands on line r and that ends by itself: a body of
// lines that do nothing, "repeat", an "until" whose condition holds at once, "end.".
// Below line 3 there is no room for "var", a declaration and "begin": without "begin"
// the body starts at line 0.
Lines RepeatOnLine(int32_t r)
{
    Lines program;
    if (r >= 3)
        program = {"var", "a:dint", "begin"};
    else if (r >= 1)
        program = {"var"};
    while (static_cast<int32_t>(program.size()) < r)
        program.push_back("x");
    for (const char* line : {"repeat", "until", "a=a", "end."})
        program.push_back(line);
    return program;
}

const Lines Countdown{"var", "a,b:dint", "begin", "a:=5", "repeat", "a:=a-1", "until", "a=0", "end."};

// The "repeat" on line 9 of a longer program, then a program of six lines whose "until"
// stands right after "begin": its jump lands on line 10, four lines below the program's
// last, where nothing runs, and the body ends.
const Lines RepeatOnNine{"var",    "a:dint", "begin", "a:=0", "a:=0", "a:=0",  "a:=0",
                         "a:=0",   "a:=0",   "repeat", "a:=a+1", "until", "a>0", "end."};
const Lines UntilAfterBegin{"var", "a:dint", "begin", "until", "a=1", "end."};

// ---------------------------------------------------------------------------------------
// The reference against the language's own worked examples, so that what the sequences
// are compared with is itself pinned down.

struct TReferenceCase {
    const char* Name;
    Lines Program;
    Lines Log;
};

class ReferenceRunTest : public testing::TestWithParam<TReferenceCase> {};

TEST_P(ReferenceRunTest, WritesTheLogOfTheWorkedExample)
{
    TReferenceRun reference;
    reference.Window.Program = GetParam().Program;
    reference.Execute();
    EXPECT_EQ(reference.Window.Output, GetParam().Log);
}

INSTANTIATE_TEST_SUITE_P(Examples, ReferenceRunTest,
    testing::Values(
        TReferenceCase{"Countdown", Countdown,
            {"START OF LOG -> -1", "VAR-Section -> 0", "vr[a] tp[dint] vl[0] -> 1", "vr[b] tp[dint] vl[0] -> 1",
                "START OF PROGRAM BODY -> 2", "vr[a] tp[dint] vl[5] -> 3", "start of repeat -> 4",
                "vr[a] tp[dint] vl[4] -> 5", "jump to start of repeat -> 5", "vr[a] tp[dint] vl[3] -> 5",
                "jump to start of repeat -> 5", "vr[a] tp[dint] vl[2] -> 5", "jump to start of repeat -> 5",
                "vr[a] tp[dint] vl[1] -> 5", "jump to start of repeat -> 5", "vr[a] tp[dint] vl[0] -> 5",
                "end of repeat -> 7", "END OF PROGRAM BODY -> 8", "OUTPUT-Section -> -1",
                "vr[a] tp[dint] vl[0] -> -1", "vr[b] tp[dint] vl[0] -> -1", "END OF LOG -> -1"}},
        TReferenceCase{"IfThen",
            {"var", "a,b:dint", "begin", "a:=7", "if", "a>5", "then", "b:=a/2", "else", "b:=0", "end."},
            {"START OF LOG -> -1", "VAR-Section -> 0", "vr[a] tp[dint] vl[0] -> 1", "vr[b] tp[dint] vl[0] -> 1",
                "START OF PROGRAM BODY -> 2", "vr[a] tp[dint] vl[7] -> 3", "start of if-construction -> 4",
                "end of if -> then -> 7", "vr[b] tp[dint] vl[3] -> 7", "END OF PROGRAM BODY -> 10",
                "OUTPUT-Section -> -1", "vr[a] tp[dint] vl[7] -> -1", "vr[b] tp[dint] vl[3] -> -1",
                "END OF LOG -> -1"}},
        TReferenceCase{"IfElse",
            {"var", "a,b:dint", "begin", "a:=3", "if", "a>5", "then", "b:=a/2", "else", "b:=0", "end."},
            {"START OF LOG -> -1", "VAR-Section -> 0", "vr[a] tp[dint] vl[0] -> 1", "vr[b] tp[dint] vl[0] -> 1",
                "START OF PROGRAM BODY -> 2", "vr[a] tp[dint] vl[3] -> 3", "start of if-construction -> 4",
                "end of if -> else -> 9", "vr[b] tp[dint] vl[0] -> 9", "END OF PROGRAM BODY -> 10",
                "OUTPUT-Section -> -1", "vr[a] tp[dint] vl[3] -> -1", "vr[b] tp[dint] vl[0] -> -1",
                "END OF LOG -> -1"}},
        TReferenceCase{"DivisionByZero", {"var", "a:dint", "begin", "a:=a/0", "end."},
            {"START OF LOG -> -1", "VAR-Section -> 0", "vr[a] tp[dint] vl[0] -> 1", "START OF PROGRAM BODY -> 2",
                "#34 -> 3", "#X05 - process stopped -> 3", "END OF LOG -> -1"}},
        TReferenceCase{"NeitherBeginNorEnd", {"a:=1"},
            {"START OF LOG -> -1", "VAR-Section -> 0", "START OF PROGRAM BODY -> -1", "END OF PROGRAM BODY -> -1",
                "OUTPUT-Section -> -1", "END OF LOG -> -1"}},
        TReferenceCase{"NoBeginMakesLineZeroABodyLine", {"var", "a:dint", "a:=2", "end."},
            {"START OF LOG -> -1", "VAR-Section -> 0", "START OF PROGRAM BODY -> -1", "vr[a] tp[No] vl[2] -> 2",
                "END OF PROGRAM BODY -> 3", "OUTPUT-Section -> -1", "END OF LOG -> -1"}},
        // An "until" before any "repeat" of a fresh program jumps behind line 0: line 1.
        TReferenceCase{"UntilBeforeAnyRepeat", {"var", "a:dint", "begin", "a:=a+1", "until", "a>1", "end."},
            {"START OF LOG -> -1", "VAR-Section -> 0", "vr[a] tp[dint] vl[0] -> 1", "START OF PROGRAM BODY -> 2",
                "vr[a] tp[dint] vl[1] -> 3", "jump to start of repeat -> 1", "vr[a] tp[dint] vl[2] -> 3",
                "end of repeat -> 5", "END OF PROGRAM BODY -> 6", "OUTPUT-Section -> -1",
                "vr[a] tp[dint] vl[2] -> -1", "END OF LOG -> -1"}}),
    [](const auto& row) { return std::string(row.param.Name); });

TEST(ReferenceRunTest, WalksTheFiveLineProgramPressByPress)
{
    TReferenceRun reference;
    reference.Window.Program = {"var", "a:dint", "begin", "a:=5", "end."};
    for (int press = 0; press < 6; ++press)
        reference.StepPress();
    EXPECT_EQ(reference.Window.Output,
        (Lines{"START OF LOG -> -1", "STEP-BY-STEP -> -1", "VAR-Section -> 0", "vr[a] tp[dint] vl[0] -> 1",
            "START OF PROGRAM BODY -> 2", "vr[a] tp[dint] vl[5] -> 3", "END OF PROGRAM BODY -> 4",
            "OUTPUT-Section -> -1", "vr[a] tp[dint] vl[5] -> -1", "END OF LOG -> -1"}));
    EXPECT_EQ(reference.Window.ViewEvents,
        (Lines{"lock", "green 0", "restore 0", "green 1", "restore 1", "green 2", "restore 2", "green 3", "restore 3",
            "green 4", "restore 4", "unlock"}));
    EXPECT_EQ(reference.Cells.StepPos, 0);
}

// The sequence that brought the window down, as the rules have it: the "until" jumps
// behind line 9, to line 10, where nothing stands; the body ends there.
TEST(ReferenceRunTest, AnUntilBehindTheRepeatOfALongerProgramEndsTheBody)
{
    TReferenceRun reference;
    reference.Window.Program = RepeatOnNine;
    reference.Execute();
    ASSERT_EQ(reference.Cells.RepeatStart, 9);
    reference.Window.Output.clear();
    reference.Window.Program = UntilAfterBegin;
    EXPECT_EQ(reference.Execute(), TReferenceStatus::Ended);
    EXPECT_EQ(reference.Window.Output,
        (Lines{"START OF LOG -> -1", "VAR-Section -> 0", "vr[a] tp[dint] vl[0] -> 1", "START OF PROGRAM BODY -> 2",
            "jump to start of repeat -> 10", "END OF PROGRAM BODY -> 5", "OUTPUT-Section -> -1",
            "vr[a] tp[dint] vl[0] -> -1", "END OF LOG -> -1"}));
    EXPECT_EQ(reference.Cells.RepeatStart, 9);
    EXPECT_FALSE(reference.Cells.UntilResult);
}

TEST(ReferenceRunTest, ABoundedRunEndsAsAnInterruptedOne)
{
    TReferenceRun reference;
    reference.Window.Program = {"var", "a:dint", "begin", "repeat", "a:=a+1", "until", "a<0", "end."};
    EXPECT_EQ(reference.Execute(7), TReferenceStatus::Stopped);
    const Lines& out = reference.Window.Output;
    ASSERT_GE(out.size(), 2u);
    EXPECT_EQ(out[out.size() - 2], "#X05 - process stopped -> 5");
    EXPECT_EQ(out.back(), "END OF LOG -> -1");
    EXPECT_EQ(reference.Window.Grid, (std::vector<std::array<std::string, 3>>{{"Name", "Type", "Value"}, {"a", "dint", "6"}}));
}

// ---------------------------------------------------------------------------------------
// The sequences.

struct TSequenceCase {
    std::string Name;
    std::vector<TCommand> Commands;
    // When 0 or more, the commands begin with Execute of RepeatOnLine(RepeatLine), made
    // when the row runs, since a far row's program is long.
    int32_t RepeatLine = -1;
};

void PrintTo(const TSequenceCase& row, std::ostream* out) { *out << row.Name; }

std::string DispatchName(TDispatch dispatch) { return dispatch == TDispatch::Threaded ? "Threaded" : "Switch"; }

// Runs the commands in one interpreter of the dispatch and in one reference, comparing
// after each; with the switch, also against an interpreter with the threaded code.
// Stops at the first command after which they differ: the later ones would start from
// states that already differ.
void RunAndCompare(const TSequenceCase& row, TDispatch dispatch)
{
    std::vector<TCommand> commands;
    if (row.RepeatLine >= 0)
        commands.push_back(Bounded(WithOptions(Execute(RepeatOnLine(row.RepeatLine)), BodyUnlogged), 50000));
    commands.insert(commands.end(), row.Commands.begin(), row.Commands.end());
    TInterpreterSide interpreter(dispatch);
    TReferenceSide reference;
    std::unique_ptr<TInterpreterSide> threaded;
    if (dispatch != TDispatch::Threaded && DispatchBuilt(TDispatch::Threaded))
        threaded = std::make_unique<TInterpreterSide>(TDispatch::Threaded);
    for (std::size_t i = 0; i < commands.size(); ++i) {
        const TCommand& command = commands[i];
        interpreter.Apply(command);
        reference.Apply(command);
        const TObserved seen = interpreter.Observe();
        std::string differences = Differences(reference.Observe(), seen, "reference", DispatchName(dispatch));
        if (threaded) {
            threaded->Apply(command);
            differences += Differences(threaded->Observe(), seen, "threaded", DispatchName(dispatch));
        }
        if (!differences.empty()) {
            ADD_FAILURE() << row.Name << ", " << DispatchName(dispatch) << ", after command " << i << " ("
                          << Describe(command) << "):\n"
                          << differences;
            return;
        }
    }
}

const auto Dispatches = testing::Values(TDispatch::Threaded, TDispatch::Switch);

// Hand-made sequences: the one that made the run read past its program (a "repeat" on
// line 9, then an "until" right after "begin"), and the ways a window interleaves runs,
// walks, stopped walks and options.
std::vector<TSequenceCase> NamedSequences()
{
    const Lines ifBelowEnd{"var", "a:dint", "begin", "until", "a=1", "end.", "if"};
    const Lines elseAboveEnd{"var", "a:dint", "begin", "if", "a=0", "then", "a:=1", "else", "end."};
    const Lines untilBeforeRepeat{"var", "a:dint", "begin", "a:=a+1", "a:=a+1", "until", "a>2", "end."};
    const Lines neverEnds{"var", "a:dint", "begin", "repeat", "a:=a+1", "until", "a<0", "end."};
    const Lines divides{"var", "a,b:dint", "begin", "a:=6", "repeat", "a:=a-2", "b:=b/a", "until", "a<0", "end."};
    // The "until" jumps behind line 7, onto line 8, which is below the first empty line:
    // the run does not see it, so the assignment there does not run.
    const Lines landingBelowEmptyLine{"var", "a:dint", "begin", "until", "a=1", "end.", "", "x", "a:=9"};
    const Lines repeatOnSeven{"var", "a:dint", "begin", "x", "x", "x", "x", "repeat", "until", "a=a", "end."};
    // "begin" on line 3 of a program whose "until" jumps behind a "repeat" on line 0: the
    // run passes lines 1 to 3 over as body lines, while the walk's next presses take them
    // for declaration lines and "begin" again (declaring b once more).
    const Lines untilIntoDeclarations{"var", "a:dint", "b:dint", "begin", "a:=a+1", "until", "a>2", "end."};
    return {
        {"RepeatOnNineThenUntilAfterBegin", {Execute(RepeatOnNine), Execute(UntilAfterBegin)}},
        {"RepeatOnNineThenUntilAfterBeginWalked", {Walk(RepeatOnNine), Walk(UntilAfterBegin)}},
        {"RepeatOnNineThenUntilAfterBeginTwice",
            {Execute(RepeatOnNine), Execute(UntilAfterBegin), Walk(UntilAfterBegin), Execute(UntilAfterBegin)}},
        {"IfBelowEndWithAFailingCondition", {Execute(RepeatOnLine(5)), Execute(ifBelowEnd), Walk(ifBelowEnd)}},
        {"ElseAboveEndRunAndWalked", {Execute(elseAboveEnd), Walk(elseAboveEnd), Execute(elseAboveEnd)}},
        {"CountdownTwiceThenWalked", {Execute(Countdown), Execute(Countdown), Walk(Countdown)}},
        {"UntilBeforeRepeatAfterALoop", {Execute(Countdown), Execute(untilBeforeRepeat), Walk(untilBeforeRepeat)}},
        {"WalkStoppedInsideTheLoopThenAnUntilBeforeRepeat",
            {WalkThenStop(Countdown, 9), Execute(untilBeforeRepeat), WalkThenStop(untilBeforeRepeat, 6),
                Walk(untilBeforeRepeat)}},
        {"WalkStoppedAfterTheFirstPress", {WalkThenStop(Countdown, 1), Walk(Countdown)}},
        {"PressesPastTheEndOpenAFreshWalk", {WalkThenStop({"var", "a:dint", "begin", "a:=5", "end."}, 9)}},
        {"LongerProgramThenShorterWalk", {Execute(repeatOnSeven), Walk(UntilAfterBegin), Walk(ifBelowEnd)}},
        {"NeverEndingLoopIsInterrupted", {Bounded(Execute(neverEnds), 300), Bounded(Walk(neverEnds), 300),
                                             Execute(UntilAfterBegin)}},
        {"DivisionByZeroInsideTheLoop", {Execute(divides), Walk(divides), Execute(UntilAfterBegin)}},
        {"LandingBelowTheFirstEmptyLine", {Execute(repeatOnSeven), Execute(landingBelowEmptyLine),
                                              Walk(landingBelowEmptyLine)}},
        {"UntilIntoTheDeclarations", {Execute(RepeatOnLine(0)), Bounded(Execute(untilIntoDeclarations), 200),
                                         Bounded(Walk(untilIntoDeclarations), 200)}},
        {"EmptyAndUnfinishedPrograms", {Execute(RepeatOnNine), Execute({}), Walk({}), Execute({"var", "a:dint", "begin"}),
                                           Walk({"", "begin", "until", "a=1", "end."}), Execute(UntilAfterBegin)}},
        {"AppropriationsOff", {WithOptions(Execute(RepeatOnNine), NoAppropriations),
                                  WithOptions(Execute(UntilAfterBegin), NoAppropriations),
                                  WithOptions(Walk(Countdown), NoAppropriations)}},
        {"StructuresOff", {WithOptions(Execute(Countdown), NoStructures),
                              WithOptions(Execute(ifBelowEnd), NoStructures),
                              WithOptions(Walk(elseAboveEnd), NoStructures)}},
        {"BodyUnlogged", {WithOptions(Execute(RepeatOnNine), BodyUnlogged),
                             WithOptions(Execute(UntilAfterBegin), BodyUnlogged),
                             WithOptions(Bounded(Execute(neverEnds), 300), BodyUnlogged),
                             WithOptions(Execute(divides), BodyUnlogged)}},
        {"OnlyBodyLinesAndNoWatch", {WithOptions(Execute(Countdown), OnlyBodyLines, false),
                                        WithOptions(Walk(ifBelowEnd), OnlyBodyLines, false),
                                        Execute(Countdown)}},
        {"TracedRunsAndWalks", {Traced(Execute(RepeatOnNine)), Traced(Execute(UntilAfterBegin)),
                                   Traced(Walk(Countdown)), Traced(Bounded(Execute(neverEnds), 300)),
                                   Traced(Execute(divides))}},
        {"RunsInSlices", {Sliced(Execute(RepeatOnNine), 1), Sliced(Execute(UntilAfterBegin), 1),
                             Sliced(Execute(Countdown), 2), Sliced(Bounded(Execute(neverEnds), 301), 3),
                             Sliced(Execute(divides), 2)}},
        {"LinesBuiltInTheHostsRoom", {InRoom(Execute(RepeatOnNine)), InRoom(Execute(UntilAfterBegin)),
                                         InRoom(Walk(divides))}},
        // Blocks that end inside every kind of step, and ones too small for a line
        // ("jump to start of repeat -> 9" is 28 bytes): a stop by the bound and by an
        // error with lines not yet handed over, slices of one step, and a walk.
        {"LinesWrittenInBlocks", {InBlocks(Execute(Countdown), 64), InBlocks(Sliced(Execute(Countdown), 1), 40),
                                     InBlocks(Execute(RepeatOnNine), 24),
                                     InBlocks(Sliced(Bounded(Execute(neverEnds), 301), 7), 48),
                                     InBlocks(Execute(divides), 32), InBlocks(Walk(divides), 64),
                                     InBlocks(WalkThenStop(Countdown, 9), 36), Execute(UntilAfterBegin),
                                     InBlocks(InRoom(Execute(Countdown)), 4096)}},
    };
}

class SequenceTest : public testing::TestWithParam<std::tuple<TSequenceCase, TDispatch>> {};

TEST_P(SequenceTest, AgreesWithTheReferenceAfterEveryCommand)
{
    const auto& [row, dispatch] = GetParam();
    if (!DispatchBuilt(dispatch))
        GTEST_SKIP() << DispatchName(dispatch) << " dispatch is not built";
    RunAndCompare(row, dispatch);
}

INSTANTIATE_TEST_SUITE_P(Named, SequenceTest, testing::Combine(testing::ValuesIn(NamedSequences()), Dispatches),
    [](const testing::TestParamInfo<std::tuple<TSequenceCase, TDispatch>>& row) {
        return std::get<0>(row.param).Name + "_" + DispatchName(std::get<1>(row.param));
    });

// The kept RepeatStart at every distance around the end of each program below: from line
// 0 to eight lines past "end.", and far below. A program whose "repeat" stands on that
// line sets it; then the program runs in one of four ways, and once more the other way
// round (a walk after Execute, Execute after a walk), each way in an interpreter of its
// own.
struct TProbe {
    const char* Name;
    Lines Program;
};

const TProbe Probes[] = {
    {"UntilAfterBegin", UntilAfterBegin},
    // The landing on line 6 is an "if" whose condition (the empty line) fails: five lines
    // on, past the program.
    {"IfAsTheLastLineBelowEnd", {"var", "a:dint", "begin", "until", "a=1", "end.", "if"}},
    {"IfConstructionBelowEnd", {"var", "a:dint", "begin", "until", "a=1", "end.", "if", "a=1", "then", "a:=2", "else",
                                   "a:=3"}},
    {"ElseAboveEnd", {"var", "a:dint", "begin", "until", "a>0", "if", "a=0", "then", "a:=1", "else", "end."}},
    {"RepeatBelowEnd", {"var", "a:dint", "begin", "until", "a=1", "end.", "repeat", "a:=a+1"}},
    // Lines run as fused pairs (an assignment above its "until" or "else"), landed on from
    // the kept "repeat" at every distance: on line 2 the "until" loops on the pair alone.
    {"FusedUntilAfterBegin", {"var", "a:dint", "begin", "a:=a+1", "until", "a>3", "end."}},
    {"FusedElseAfterBegin", {"var", "a:dint", "begin", "if", "a>0", "then", "a:=a-1", "else", "a:=5", "a:=a-1",
                                "until", "a<2", "end."}},
    // Two "end." lines: the later counts, so the "repeat" below the first is a body line.
    {"RepeatBetweenTwoEnds", {"var", "a:dint", "begin", "until", "a=1", "end.", "repeat", "a:=a+1", "until", "a>2",
                                 "end."}},
};

struct TBoundaryCase {
    const TProbe* Probe;
    int32_t RepeatStart;
};

void PrintTo(const TBoundaryCase& row, std::ostream* out) { *out << row.Probe->Name << " " << row.RepeatStart; }

class RepeatStartTest : public testing::TestWithParam<std::tuple<TBoundaryCase, TDispatch>> {};

TEST_P(RepeatStartTest, AgreesWithTheReferenceWhereverTheKeptRepeatLies)
{
    const auto& [row, dispatch] = GetParam();
    if (!DispatchBuilt(dispatch))
        GTEST_SKIP() << DispatchName(dispatch) << " dispatch is not built";
    const std::string name = std::string(row.Probe->Name) + " after a repeat on line " + std::to_string(row.RepeatStart);
    const Lines& program = row.Probe->Program;
    // A probe whose jump lands above its "until" loops for ever: 400 body lines or presses.
    const TSequenceCase ways[] = {
        {name + ", Execute", {Bounded(Execute(program), 400), Bounded(Walk(program), 400)}, row.RepeatStart},
        {name + ", Walk", {Bounded(Walk(program), 400), Bounded(Execute(program), 400)}, row.RepeatStart},
        {name + ", body unlogged",
            {Bounded(WithOptions(Execute(program), BodyUnlogged), 400), Bounded(Walk(program), 400)}, row.RepeatStart},
        {name + ", traced", {Traced(Bounded(Execute(program), 400)), Traced(Bounded(Walk(program), 400))},
            row.RepeatStart},
    };
    for (const TSequenceCase& way : ways)
        RunAndCompare(way, dispatch);
}

std::vector<TBoundaryCase> RepeatStartBoundaries()
{
    std::vector<TBoundaryCase> rows;
    for (const TProbe& probe : Probes) {
        int32_t endLine = -1;
        for (std::size_t n = 1; n < probe.Program.size(); ++n) {
            if (probe.Program[n] == "end.")
                endLine = static_cast<int32_t>(n);
        }
        for (int32_t r = 0; r <= endLine + 8; ++r)
            rows.push_back({&probe, r});
        rows.push_back({&probe, 40000});
    }
    return rows;
}

INSTANTIATE_TEST_SUITE_P(Table, RepeatStartTest,
    testing::Combine(testing::ValuesIn(RepeatStartBoundaries()), Dispatches),
    [](const testing::TestParamInfo<std::tuple<TBoundaryCase, TDispatch>>& param) {
        const TBoundaryCase& row = std::get<0>(param.param);
        return std::string(row.Probe->Name) + "_RepeatStart" + std::to_string(row.RepeatStart) + "_" +
               DispatchName(std::get<1>(param.param));
    });

// Every fused pair (an assignment above the "until" of its loop, or above the "else"
// behind a then-statement) against the reference: each assignment form with each
// condition form, in a loop of that one assignment (which the unlogged run keeps in a
// register where its operands allow), in a loop of two lines, and as the then-statement
// of an if construction. Each runs unlogged, with the full log, in slices of one and of
// seven body lines (a slice ends between the pair's two lines or inside the loop),
// traced, and walked press by press, one program after another in one interpreter.
struct TFusedCase {
    std::string Name;
    Lines Program;
};

void PrintTo(const TFusedCase& row, std::ostream* out) { *out << row.Name; }

std::vector<TFusedCase> FusedPrograms()
{
    // The assignment forms that fuse (a copy of a variable and of a constant, "+", "-"
    // and "*" on a variable and a variable or a constant, "/" by a positive and by a
    // negative constant), and those whose operands keep the loop out of a register:
    // the target on both sides, or as the operation's right operand only.
    const char* const assignments[] = {"a:=b", "a:=7", "a:=a+b", "a:=a+3", "a:=a-b", "a:=a-2", "a:=a*b", "a:=a*2",
        "a:=a/2", "a:=a/-3", "a:=a+a", "a:=b-a", "a:=a*a", "b:=b-1"};
    // Each comparison on a variable and on a constant, the target on the right, and a
    // condition that does not read the target at all.
    const char* const conditions[] = {"a>b", "a>40", "a<b", "a<-40", "a=b", "a=0", "b=a", "b<0"};
    std::vector<TFusedCase> rows;
    const auto name = [](std::string text) {
        std::string out;
        for (const char c : text)
            out += std::isalnum(static_cast<unsigned char>(c)) != 0 ? std::string(1, c)
                   : c == '-'                                     ? std::string("Minus")
                   : c == '+'                                     ? std::string("Plus")
                   : c == '*'                                     ? std::string("Times")
                   : c == '/'                                     ? std::string("By")
                   : c == '>'                                     ? std::string("Gt")
                   : c == '<'                                     ? std::string("Lt")
                   : c == '='                                     ? std::string("Eq")
                                                                  : std::string();
        return out;
    };
    for (const char* assignment : assignments) {
        for (const char* condition : conditions)
            rows.push_back({"Alone_" + name(assignment) + "_Until_" + name(condition),
                {"var", "a,b:dint", "begin", "a:=10", "b:=3", "repeat", assignment, "until", condition, "end."}});
        rows.push_back({"AfterAnother_" + name(assignment),
            {"var", "a,b:dint", "begin", "a:=10", "b:=3", "repeat", "b:=b+1", assignment, "until", "b>9", "end."}});
        rows.push_back({"Then_" + name(assignment),
            {"var", "a,b:dint", "begin", "a:=10", "b:=3", "repeat", "if", "a>5", "then", assignment, "else", "a:=a+4",
                "b:=b+1", "until", "b>12", "end."}});
    }
    // A pair right above "end." does not fuse; one whose "else" is the last body line does.
    rows.push_back({"AssignmentAboveEnd", {"var", "a:dint", "begin", "a:=a+1", "end."}});
    rows.push_back({"ElseAboveEnd", {"var", "a:dint", "begin", "if", "a=0", "then", "a:=1", "else", "end."}});
    return rows;
}

class FusedPairTest : public testing::TestWithParam<std::tuple<TFusedCase, TDispatch>> {};

TEST_P(FusedPairTest, RunsAsItsTwoLines)
{
    const auto& [row, dispatch] = GetParam();
    if (!DispatchBuilt(dispatch))
        GTEST_SKIP() << DispatchName(dispatch) << " dispatch is not built";
    const Lines& p = row.Program;
    TSequenceCase sequence{row.Name,
        {Bounded(WithOptions(Execute(p), BodyUnlogged), 3000), Sliced(Bounded(WithOptions(Execute(p), BodyUnlogged), 3000), 7),
            Bounded(Execute(p), 300), Sliced(Bounded(Execute(p), 300), 1), Traced(Bounded(Execute(p), 300)),
            Traced(Sliced(Bounded(WithOptions(Execute(p), BodyUnlogged), 300), 2)), WalkThenStop(p, 7),
            Bounded(Walk(p), 80), Bounded(WithOptions(Execute(p), BodyUnlogged), 3000)}};
    // Slices just above the count of lines the loop may run without testing its budget
    // ("end." + 1 of them between two jumps back), which hand their rest on to the loop
    // that tests it on every line at a jump back or inside a loop of one assignment.
    const auto end = static_cast<uint64_t>(std::find(p.begin(), p.end(), "end.") - p.begin());
    for (const uint64_t slice : {end + 2, end + 3, end + 5, 2 * end + 3}) {
        sequence.Commands.push_back(Sliced(Bounded(WithOptions(Execute(p), BodyUnlogged), 500), slice));
        sequence.Commands.push_back(Sliced(Bounded(Execute(p), 200), slice));
    }
    RunAndCompare(sequence, dispatch);
}

INSTANTIATE_TEST_SUITE_P(Table, FusedPairTest, testing::Combine(testing::ValuesIn(FusedPrograms()), Dispatches),
    [](const testing::TestParamInfo<std::tuple<TFusedCase, TDispatch>>& param) {
        return std::get<0>(param.param).Name + "_" + DispatchName(std::get<1>(param.param));
    });

// A loop whose body logs nothing and keeps no trace runs its rounds laid out, every path
// from the landing behind its "repeat" down to its "until" as a list of steps, two at a
// time where they pair, the budget spent and tested where a round jumps back. Each
// program below runs unlogged with a bound at every line of two rounds some rounds in
// (so that the stop falls on each line of a laid-out round), in slices that end inside
// the rounds, with the full log, traced and walked, and then with one of its lines
// edited, all in one interpreter.
struct TRoundsCase {
    std::string Name;
    Lines Program;
    // A line of the program that the second run has in another form.
    std::size_t Edited;
    std::string EditedTo;
    int32_t RepeatLine = -1; // as in TSequenceCase
};

void PrintTo(const TRoundsCase& row, std::ostream* out) { *out << row.Name; }

std::vector<TRoundsCase> RoundsPrograms()
{
    const Lines head{"var", "a,b,c,d,e:dint", "begin"};
    const auto program = [&head](std::initializer_list<const char*> body) {
        Lines lines = head;
        lines.insert(lines.end(), body.begin(), body.end());
        lines.push_back("end.");
        return lines;
    };
    return {
        // Three assignments, an if construction whose then-statement divides and an
        // assignment fused with the "until".
        {"HeavierBody", program({"a:=40", "repeat", "b:=a*3", "c:=b/3", "d:=c*7", "if", "d>5", "then", "e:=d/7",
                            "else", "e:=0", "a:=a-1", "until", "a=0"}),
            9, "d<5"},
        // Every form that pairs, each after each of several others, and a loop that does
        // not end by itself ("b" keeps up with "a").
        {"EveryPairingForm", program({"a:=1", "repeat", "b:=a", "c:=7", "d:=b+c", "d:=d-a", "e:=d*b", "e:=e/-3",
                                 "c:=c*3", "b:=b+a", "b:=b-3", "c:=e/5", "if", "e<a", "then", "c:=c+1", "else",
                                 "c:=a", "if", "c=d", "then", "d:=a-b", "else", "d:=d*a", "if", "a>b", "then",
                                 "e:=e+4", "else", "a:=a+1", "until", "a>b"}),
            5, "b:=a+1"},
        // The divisor reaches 0 in the fifth round, on a plain step and then on the
        // then-statement of the edited program.
        {"DivisionByZero", program({"a:=5", "repeat", "a:=a-1", "b:=b+1", "c:=b/a", "until", "a<-3"}), 7,
            "c:=a/1"},
        {"DivisionByZeroInTheThenStatement",
            program({"a:=6", "repeat", "a:=a-1", "if", "b<9", "then", "c:=9/a", "else", "c:=0", "b:=b+1", "until",
                "a<-3"}),
            9, "c:=9/b"},
        // Forms that run alone: a constant on the left, "/" on a variable divisor, a
        // comparison with a constant on its left and one that never holds.
        {"FormsThatDoNotPair", program({"a:=3", "b:=2", "repeat", "c:=10-a", "d:=c/b", "e:=2*d", "if", "5<e", "then",
                                   "a:=a+1", "else", "a:=0-a", "b:=b+1", "until", "a#b"}),
            8, "e:=e/d"},
        // Lines that do nothing, a then-statement that is no assignment, an "if" passed
        // over on a landing.
        {"LinesPassedOver", program({"repeat", "x", "if", "a<3", "then", "if", "else", "b:=b+1", "a:=a+1", "then",
                                "until", "b>60"}),
            7, "b:=b+2"},
        // An inner loop runs laid out, the outer one (which holds a "repeat") line by
        // line; then two loops one after the other.
        {"NestedLoops", program({"repeat", "b:=0", "repeat", "b:=b+1", "c:=c+b", "until", "b>5", "a:=a+1", "until",
                            "a>9"}),
            9, "c:=c-b"},
        {"TwoLoopsInTurn", program({"repeat", "a:=a+1", "b:=b+a", "until", "a>20", "repeat", "a:=a-1", "c:=c+a",
                               "until", "a<1"}),
            10, "c:=c+b"},
        // No "repeat" in the program: the "until" jumps back behind the one of the program
        // before, on line 2.
        {"LoopOfTheProgramBefore", program({"a:=a+1", "b:=b+a", "c:=b/4", "until", "a>30"}), 5, "c:=a*b", 2},
    };
}

class LoopRoundsTest : public testing::TestWithParam<std::tuple<TRoundsCase, TDispatch>> {};

TEST_P(LoopRoundsTest, RunAsTheirLines)
{
    const auto& [row, dispatch] = GetParam();
    if (!DispatchBuilt(dispatch))
        GTEST_SKIP() << DispatchName(dispatch) << " dispatch is not built";
    const Lines& p = row.Program;
    Lines edited = p;
    edited.at(row.Edited) = row.EditedTo;
    const auto end = static_cast<uint64_t>(std::find(p.begin(), p.end(), "end.") - p.begin());
    TSequenceCase sequence{row.Name, {}, row.RepeatLine};
    std::vector<TCommand>& commands = sequence.Commands;
    for (const Lines& lines : {p, edited}) {
        // Rounds are laid out at a loop's second jump back while twice "end." + 1 body
        // lines are left: from four times that on, every stop falls inside them.
        for (uint64_t bound = 4 * (end + 1); bound < 6 * (end + 1); ++bound)
            commands.push_back(Bounded(WithOptions(Execute(lines), BodyUnlogged), bound));
        for (const uint64_t slice : {2 * end + 2, 2 * end + 5, 3 * end + 1, 7 * end})
            commands.push_back(Sliced(Bounded(WithOptions(Execute(lines), BodyUnlogged, false), 3000), slice));
        commands.push_back(Bounded(WithOptions(Execute(lines), BodyUnlogged), 3000));
        commands.push_back(Bounded(Execute(lines), 400));
        commands.push_back(Traced(Bounded(WithOptions(Execute(lines), BodyUnlogged), 400)));
        commands.push_back(Bounded(Walk(lines), 120));
        commands.push_back(Bounded(WithOptions(Execute(lines), BodyUnlogged), 3000));
    }
    RunAndCompare(sequence, dispatch);
}

INSTANTIATE_TEST_SUITE_P(Table, LoopRoundsTest, testing::Combine(testing::ValuesIn(RoundsPrograms()), Dispatches),
    [](const testing::TestParamInfo<std::tuple<TRoundsCase, TDispatch>>& param) {
        return std::get<0>(param.param).Name + "_" + DispatchName(std::get<1>(param.param));
    });

} // namespace
} // namespace kindra::test
