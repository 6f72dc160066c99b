#include "interpreter/Interpreter.h"
#include "interpreter/RunDriver.h"
#include "interpreter/StepWalk.h"
#include "interpreter/Trace.h"
#include "interpreter/TraceTable.h"
#include "tests/support/TestHost.h"

#include <gtest/gtest.h>

#include <optional>
#include <random>
#include <string>
#include <thread>
#include <tuple>

namespace kindra {
namespace {

using Lines = std::vector<std::string>;

// An entry as the tables below write it: its line, a colon, and its changes in order:
// "5: a=4", "6:".
Lines Describe(const TTrace& trace)
{
    Lines entries;
    for (uint64_t i = 0; i < trace.Size(); ++i) {
        std::string entry = std::to_string(trace.LineOf(i)) + ":";
        for (uint64_t c = trace.ChangesBegin(i); c < trace.ChangesBegin(i + 1); ++c)
            entry += std::string(" ") + LetterAt(trace.ChangeSlot(c)) + "=" + std::to_string(trace.ChangeValue(c));
        entries.push_back(entry);
    }
    return entries;
}

struct TTracedRun {
    test::TFreshState Fresh;
    TTrace Trace;

    explicit TTracedRun(Lines program)
    {
        Fresh.Host.Program = std::move(program);
        Fresh.State.Trace = &Trace;
    }
};

class NoSteps : public TStepView {
public:
    void LockControls() override {}
    void UnlockControls() override {}
    void HighlightLine(int32_t) override {}
    void RestoreLineColour(int32_t) override {}
};

const Lines WorkedExample {"var", "a,b:dint", "begin", "a:=5", "repeat", "a:=a-1", "until", "a=0", "end."};

struct TTraceCase {
    const char* Name;
    Lines Program;
    Lines Entries;
    // A walk's, where it differs from the run's.
    std::optional<Lines> WalkEntries = std::nullopt;
};

class TraceEntries : public testing::TestWithParam<TTraceCase> {};

// The run's entries; a walk of the same program records the same ones.
TEST_P(TraceEntries, OfTheRunAndOfTheWalk)
{
    const TTraceCase& c = GetParam();
    TTracedRun run(c.Program);
    ExecuteProgram(run.Fresh.State);
    EXPECT_EQ(Describe(run.Trace), c.Entries);
    EXPECT_FALSE(run.Trace.IsCut());

    TTracedRun walk(c.Program);
    NoSteps view;
    int presses = 0;
    do {
        StepPress(walk.Fresh.State, view);
    } while (walk.Fresh.State.StepPos != 0 && ++presses < 1000);
    EXPECT_EQ(Describe(walk.Trace), c.WalkEntries.value_or(c.Entries));
}

INSTANTIATE_TEST_SUITE_P(Programs, TraceEntries,
    testing::Values(
        TTraceCase {"WorkedExample", WorkedExample,
            {"1: a=0 b=0", "3: a=5", "4:", "5: a=4", "6:", "5: a=3", "6:", "5: a=2", "6:", "5: a=1", "6:", "5: a=0",
                "6:"}},
        // The "if" and its then-statement are two entries of one pass; "else" and the
        // line two below it too, where nothing runs: one entry.
        TTraceCase {"IfThen", {"var", "a,b:dint", "begin", "a:=7", "if", "a>5", "then", "b:=a/2", "else", "b:=0", "end."},
            {"1: a=0 b=0", "3: a=7", "4:", "7: b=3", "8:"}},
        TTraceCase {"IfElse", {"var", "a,b:dint", "begin", "a:=3", "if", "a>5", "then", "b:=a/2", "else", "b:=1", "end."},
            {"1: a=0 b=0", "3: a=3", "4:", "9: b=1"}},
        // "else" lands on an "if", which lands on its branch: three entries of one pass.
        TTraceCase {"ElseLandsOnIf",
            {"var", "a:dint", "begin", "if", "0=0", "then", "a:=1", "else", "a:=9", "if", "a=1", "then", "a:=2", "else",
                "a:=3", "end."},
            {"1: a=0", "3:", "6: a=1", "7:", "9:", "12: a=2", "13:"}},
        // The loop's first line runs in the pass of the "until" that jumps back to it.
        TTraceCase {"UntilLandsOnAssignment",
            {"var", "i:dint", "begin", "repeat", "i:=i+1", "until", "i=2", "end."},
            {"1: i=0", "3:", "4: i=1", "5:", "4: i=2", "5:"}},
        // An assignment that leaves the value as it was changes nothing.
        TTraceCase {"SameValue", {"var", "a:dint", "begin", "a:=0", "a:=a*1", "a:=4", "a:=2+2", "end."},
            {"1: a=0", "3:", "4:", "5: a=4", "6:"}},
        TTraceCase {"LetterNamedTwice", {"var", "a,a:dint", "b:dint", "begin", "a:=1", "end."},
            {"1: a=0", "2: b=0", "4: a=1"}},
        // The failing assignment is an entry without a change: its result reaches
        // neither the log nor the grid.
        TTraceCase {"DivisionByZero", {"var", "a:dint", "begin", "a:=9", "a:=a/0", "a:=1", "end."},
            {"1: a=0", "3: a=9", "4:"}},
        // Without "begin" every line up to "end." is a body line; the undeclared
        // letter's change is kept, though no column shows it.
        TTraceCase {"NoBegin", {"var", "a:dint", "a:=2", "end."}, {"0:", "1:", "2: a=2"}},
        // The walk closes in its first press, before any declaration.
        TTraceCase {"NoEnd", {"var", "a:dint", "begin", "a:=1"}, {"1: a=0"}, Lines {}},
        TTraceCase {"EmptyProgram", {}, {}}),
    [](const testing::TestParamInfo<TTraceCase>& param) { return std::string(param.param.Name); });

struct TLogCase {
    const char* Name;
    Lines Program;
};

class TraceLeavesTheLog : public testing::TestWithParam<std::tuple<TLogCase, int>> {};

// With a trace the run takes another loop: its log and grid must be the same line for
// line, under every set of options that chooses a loop of its own.
TEST_P(TraceLeavesTheLog, AsItIsWithout)
{
    // Two references rather than a structured binding: Clang before 16 lets no lambda
    // capture a binding, which C++20 allows.
    const TLogCase& c = std::get<0>(GetParam());
    const int options = std::get<1>(GetParam());
    const auto run = [&](bool traced) {
        TTracedRun r(c.Program);
        for (int i = 0; i < LogCategoryCount; ++i)
            r.Fresh.Host.LogOptions[static_cast<std::size_t>(i)] = (options >> i & 1) != 0;
        if (!traced)
            r.Fresh.State.Trace = nullptr;
        ExecuteProgram(r.Fresh.State);
        return std::pair(r.Fresh.Host.Output, r.Fresh.Host.Grid);
    };
    const auto [plainLog, plainGrid] = run(false);
    const auto [tracedLog, tracedGrid] = run(true);
    EXPECT_EQ(tracedLog, plainLog);
    EXPECT_EQ(tracedGrid, plainGrid);
}

INSTANTIATE_TEST_SUITE_P(Programs, TraceLeavesTheLog,
    testing::Combine(testing::Values(TLogCase {"WorkedExample", WorkedExample},
                         TLogCase {"DivisionByZero", {"var", "a:dint", "begin", "a:=9", "a:=a/0", "end."}},
                         TLogCase {"ElseLandsOnIf",
                             {"var", "a:dint", "begin", "if", "0=0", "then", "a:=1", "else", "a:=9", "if", "a=1",
                                 "then", "a:=2", "else", "a:=3", "end."}}),
        // all on, all off, assignments and structures off (the loop without log tests)
        testing::Values(0b11111, 0b00000, 0b10011)),
    [](const testing::TestParamInfo<std::tuple<TLogCase, int>>& param) {
        return std::string(std::get<0>(param.param).Name) + "_options" + std::to_string(std::get<1>(param.param));
    });

TEST(Trace, SlicesOfOneStepRecordWhatOneGoRecords)
{
    // A slice may end inside a declaration line: the line stays one entry.
    const Lines program {"var", "a,b,c:dint", "d:dint", "begin", "a:=1", "repeat", "a:=a+1", "until", "a=4", "end."};
    TTracedRun whole(program);
    ExecuteProgram(whole.Fresh.State);
    TTracedRun sliced(program);
    TRun run(sliced.Fresh.State);
    run.Begin();
    RunInSlices(run, [] { return uint64_t {1}; });
    EXPECT_EQ(Describe(sliced.Trace), Describe(whole.Trace));
    EXPECT_EQ(Describe(whole.Trace).front(), "1: a=0 b=0 c=0");
}

TEST(Trace, ANewRunStartsANewTrace)
{
    TTracedRun r(WorkedExample);
    ExecuteProgram(r.Fresh.State);
    r.Fresh.Host.Program = {"var", "z:dint", "begin", "z:=3", "end."};
    ExecuteProgram(r.Fresh.State);
    EXPECT_EQ(Describe(r.Trace), (Lines {"1: z=0", "3: z=3"}));
    EXPECT_EQ(r.Trace.Columns(), std::vector<int> {LetterIndex('z')});
    EXPECT_EQ(r.Trace.Texts, r.Fresh.Host.Program);
}

// The values after any entry, found from the nearest checkpoint, are those of a replay
// from the start; so are the cursor's, in order and out of it.
TEST(Trace, ValuesAfterAnEntryMatchAReplayFromTheStart)
{
    TTracedRun r({"var", "a,b:dint", "begin", "repeat", "a:=a+1", "b:=b-a", "until", "a=30000", "end."});
    ExecuteProgram(r.Fresh.State);
    const TTrace& trace = r.Trace;
    ASSERT_GT(trace.Size(), 3 * TTrace::CheckpointEvery);
    std::vector<TTrace::TValues> replay;
    TTrace::TValues now {};
    for (uint64_t i = 0; i < trace.Size(); ++i) {
        for (uint64_t c = trace.ChangesBegin(i); c < trace.ChangesBegin(i + 1); ++c)
            now[static_cast<std::size_t>(trace.ChangeSlot(c))] = trace.ChangeValue(c);
        replay.push_back(now);
    }
    EXPECT_EQ(replay.back()[0], 30000);
    EXPECT_EQ(replay.back(), (TTrace::TValues {r.Fresh.State.VariableTable.Values}));
    TTraceCursor cursor(trace);
    std::mt19937 random(7);
    for (int k = 0; k < 2000; ++k) {
        const uint64_t i = k < 1000 ? static_cast<uint64_t>(k) * 97 : random() % trace.Size();
        ASSERT_EQ(trace.ValuesAfter(i), replay[i]) << "entry " << i;
        ASSERT_EQ(cursor.ValuesAfter(i), replay[i]) << "entry " << i;
    }
}

TEST(Trace, ALimitKeepsTheFirstPartAndSaysSo)
{
    TTracedRun r({"var", "a:dint", "begin", "repeat", "a:=a+1", "until", "a=300000", "end."});
    r.Trace.SetLimitBytes(1 << 20);
    EXPECT_EQ(ExecuteProgram(r.Fresh.State), TRunStatus::Ended); // the run goes on to its end
    EXPECT_EQ(r.Fresh.State.VariableTable.Values[0], 300000);
    ASSERT_TRUE(r.Trace.IsCut());
    const uint64_t kept = r.Trace.Size();
    EXPECT_GT(kept, 1000u);
    EXPECT_LT(kept, 600000u);
    // The part kept is the run's first part, entry for entry.
    const Lines entries = Describe(r.Trace);
    EXPECT_EQ(entries[0], "1: a=0");
    EXPECT_EQ(entries[1], "3:");
    EXPECT_EQ(entries[2], "4: a=1");
    EXPECT_EQ(entries[5], "5:");
    EXPECT_EQ(r.Trace.ValuesAfter(kept - 1)[0], static_cast<int32_t>((kept - 1) / 2));
    // The changes may pass the limit by what one block of entries brings.
    EXPECT_LE(r.Trace.MemoryBytes(), (uint64_t {1} << 20) + (uint64_t {1} << 17));
    std::string grouped = std::to_string(kept);
    for (std::size_t at = grouped.size(); at > 3;) {
        at -= 3;
        grouped.insert(at, 1, ',');
    }
    EXPECT_EQ(r.Trace.CutMessage(), "The trace holds the first " + grouped + " steps only: it reached its limit of 1 MB.");

    r.Trace.SetLimitBytes(TTrace::DefaultLimitBytes);
    ExecuteProgram(r.Fresh.State);
    EXPECT_FALSE(r.Trace.IsCut());
    EXPECT_EQ(r.Trace.CutMessage(), "");
    EXPECT_EQ(r.Trace.Size(), 1u + 1u + 2u * 300000u);

    r.Trace.SetLimitBytes(std::size_t {512} << 10);
    ExecuteProgram(r.Fresh.State);
    EXPECT_TRUE(r.Trace.IsCut());
    EXPECT_LT(r.Trace.Size(), kept);
    EXPECT_NE(r.Trace.CutMessage().find("limit of 512 KB."), std::string::npos);
}

// var / a,b:dint / begin / repeat / a:=a+1 / b:=a*2 / until / a=rounds / end.: its trace
// is line 1 {a=0, b=0}, line 3 {}, then a round of (4 {a=r}, 5 {b=2r}, 6 {}) for r from
// 1 to `rounds`. Empty when the trace holds that, else the first entry that differs.
Lines CountingLoop(int rounds)
{
    return {"var", "a,b:dint", "begin", "repeat", "a:=a+1", "b:=a*2", "until", "a=" + std::to_string(rounds), "end."};
}

std::string CountingTraceFault(const TTrace& trace, int rounds)
{
    const uint64_t size = 2 + 3 * static_cast<uint64_t>(rounds);
    if (trace.Size() != size || trace.IsCut())
        return std::to_string(trace.Size()) + " entries" + (trace.IsCut() ? " (cut)" : "") + " for " +
               std::to_string(size);
    // The entry as Describe writes it, up to its fourth change.
    const auto entry = [&trace](uint64_t i) {
        std::string said = std::to_string(trace.LineOf(i)) + ":";
        const uint64_t end = trace.ChangesBegin(i + 1);
        for (uint64_t c = trace.ChangesBegin(i); c < end && c < trace.ChangesBegin(i) + 4; ++c)
            said += std::string(" ") + LetterAt(trace.ChangeSlot(c)) + "=" + std::to_string(trace.ChangeValue(c));
        return said;
    };
    for (uint64_t i = 0; i < size; ++i) {
        const uint64_t round = i < 2 ? 0 : (i - 2) / 3 + 1;
        const std::string expected = i == 0   ? "1: a=0 b=0"
                                     : i == 1 ? "3:"
                                     : (i - 2) % 3 == 0 ? "4: a=" + std::to_string(round)
                                     : (i - 2) % 3 == 1 ? "5: b=" + std::to_string(2 * round)
                                                        : "6:";
        if (entry(i) != expected)
            return "entry " + std::to_string(i) + " is \"" + entry(i) + "\", not \"" + expected + "\"";
    }
    const TTrace::TValues last = trace.ValuesAfter(size - 1);
    if (last[0] != rounds || last[1] != 2 * rounds)
        return "the values after the last entry";
    return {};
}

// Traces of many chunks each, recorded at the same time by runs on threads of their own,
// and then one after another in one trace that keeps its memory and in fresh ones: the
// chunks a trace grows into, made ready beforehand or had when it needs them, are its
// own, and every entry is as the run made it.
TEST(Trace, TracesOfManyChunksSideBySideAndOneAfterAnotherHoldEveryEntry)
{
    constexpr int Rounds = 300'000; // some 10 MB of trace, past several chunks
    const auto traced = [](TTrace& trace) {
        TTracedRun r(CountingLoop(Rounds));
        r.Fresh.State.Trace = &trace;
        r.Fresh.Host.LogOptions.fill(false);
        ExecuteProgram(r.Fresh.State);
        return CountingTraceFault(trace, Rounds);
    };
    std::array<TTrace, 3> side;
    std::array<std::string, 3> faults;
    std::vector<std::thread> runs;
    for (std::size_t k = 0; k < side.size(); ++k)
        runs.emplace_back([&, k] { faults[k] = traced(side[k]); });
    for (std::thread& run : runs)
        run.join();
    for (std::size_t k = 0; k < side.size(); ++k)
        EXPECT_EQ(faults[k], "") << "trace " << k << " of those side by side";
    ASSERT_GT(side[0].MemoryBytes(), 4 * TBlockMemory::ChunkBytes);

    TTrace kept;
    for (int press = 0; press < 3; ++press) {
        EXPECT_EQ(traced(kept), "") << "press " << press << " of one trace";
        TTrace fresh;
        EXPECT_EQ(traced(fresh), "") << "fresh trace " << press;
    }
}

// A cut trace records nothing after its cut: the changes of the steps the run takes on
// do not join the last entry kept.
TEST(Trace, NoChangeJoinsTheLastEntryAfterTheCut)
{
    TTracedRun r(CountingLoop(200'000));
    r.Trace.SetLimitBytes(1 << 20);
    ExecuteProgram(r.Fresh.State);
    ASSERT_TRUE(r.Trace.IsCut());
    const uint64_t last = r.Trace.Size() - 1;
    const uint64_t changes = r.Trace.ChangesBegin(last + 1) - r.Trace.ChangesBegin(last);
    const int32_t line = r.Trace.LineOf(last);
    EXPECT_EQ(changes, line == 6 ? 0u : 1u) << "the last entry kept, of line " << line;
    const uint64_t rounds = (last - 2) / 3 + 1;
    const TTrace::TValues values = r.Trace.ValuesAfter(last);
    EXPECT_EQ(values[0], static_cast<int32_t>(rounds));
    EXPECT_EQ(values[1], static_cast<int32_t>(line == 4 ? 2 * (rounds - 1) : 2 * rounds));
    EXPECT_EQ(r.Fresh.State.VariableTable.Values[0], 200'000);
}

TEST(TraceTable, CsvQuotesFieldsAsTheRfcHasIt)
{
    std::string row;
    for (const char* field : {"plain", "a,b", "say \"hi\"", "cr\rhere", "lf\nhere", "", "\xd0\x96"}) {
        AppendCsvField(row, field);
        row += '|';
    }
    EXPECT_EQ(row, "plain|\"a,b\"|\"say \"\"hi\"\"\"|\"cr\rhere\"|\"lf\nhere\"||\xd0\x96|");
}

// A text field a spreadsheet would read as a formula (=, +, -, @ first, or a tab or a
// CR, behind which it looks further) is guarded by a leading apostrophe, which the
// spreadsheet shows as text; raw, it stands as it is. The RFC's quoting comes after
// the guard, so the guard is inside the quotes.
struct TCsvCellCase {
    const char* Name;
    std::string Field;
    std::string Guarded;
    std::string Raw;
};

void PrintTo(const TCsvCellCase& row, std::ostream* out)
{
    *out << row.Name;
}

class CsvTextCell : public testing::TestWithParam<TCsvCellCase> {};

TEST_P(CsvTextCell, IsWrittenSo)
{
    std::string guarded = "x,";
    AppendCsvTextField(guarded, GetParam().Field, TCsvText::Guarded);
    EXPECT_EQ(guarded, "x," + GetParam().Guarded);
    std::string raw = "x,";
    AppendCsvTextField(raw, GetParam().Field, TCsvText::Raw);
    EXPECT_EQ(raw, "x," + GetParam().Raw);
}

INSTANTIATE_TEST_SUITE_P(
    TraceTable, CsvTextCell,
    testing::Values(
        TCsvCellCase{"Formula", "=1+1", "'=1+1", "=1+1"},
        TCsvCellCase{"LinkFormulaWithQuotesAndCommas", "=HYPERLINK(\"http://x.invalid\",\"y\")",
                     "\"'=HYPERLINK(\"\"http://x.invalid\"\",\"\"y\"\")\"",
                     "\"=HYPERLINK(\"\"http://x.invalid\"\",\"\"y\"\")\""},
        TCsvCellCase{"Plus", "+1", "'+1", "+1"},
        TCsvCellCase{"Minus", "-1+a", "'-1+a", "-1+a"},
        TCsvCellCase{"At", "@SUM(A1)", "'@SUM(A1)", "@SUM(A1)"},
        TCsvCellCase{"Tab", "\t=1", "'\t=1", "\t=1"},
        TCsvCellCase{"CrIsQuotedAfterTheGuard", "\r=1", "\"'\r=1\"", "\"\r=1\""},
        TCsvCellCase{"ALoneSign", "=", "'=", "="},
        // Only the first character counts.
        TCsvCellCase{"SignsFurtherOnStay", "a:=a-1", "a:=a-1", "a:=a-1"},
        TCsvCellCase{"BlankFirst", " =1", " =1", " =1"},
        TCsvCellCase{"ApostropheFirst", "'=1", "'=1", "'=1"},
        TCsvCellCase{"Empty", "", "", ""},
        TCsvCellCase{"QuotedAsEver", "no, \"thing\"", "\"no, \"\"thing\"\"\"", "\"no, \"\"thing\"\"\""}),
    [](const testing::TestParamInfo<TCsvCellCase>& row) { return row.param.Name; });

// Only the text column is guarded: a negative value is a number and stays one.
TEST(TraceTable, CsvGuardsTheProgramsLinesButNotTheValues)
{
    TTracedRun r({"var", "a:dint", "begin", "a:=0-12", "=1+1", "@A1", "-a", "end."});
    ExecuteProgram(r.Fresh.State);
    Lines guarded;
    WriteTraceCsv(r.Trace, [&guarded](std::string_view row) { guarded.emplace_back(row); });
    EXPECT_EQ(guarded, (Lines {
                           "step,line,text,a",
                           "1,1,a:dint,0",
                           "2,3,a:=0-12,-12",
                           "3,4,'=1+1,-12",
                           "4,5,'@A1,-12",
                           "5,6,'-a,-12",
                       }));
    Lines raw;
    WriteTraceCsv(r.Trace, [&raw](std::string_view row) { raw.emplace_back(row); }, TCsvText::Raw);
    EXPECT_EQ(raw, (Lines {
                       "step,line,text,a",
                       "1,1,a:dint,0",
                       "2,3,a:=0-12,-12",
                       "3,4,=1+1,-12",
                       "4,5,@A1,-12",
                       "5,6,-a,-12",
                   }));
    // The rows one at a time, as the Trace window's Save CSV... writes them.
    TTraceRows rows(r.Trace);
    std::string row;
    rows.CsvRow(4, row);
    EXPECT_EQ(row, "4,5,'@A1,-12");
    rows.CsvRow(4, row, TCsvText::Raw);
    EXPECT_EQ(row, "4,5,@A1,-12");
}

TEST(TraceTable, CsvOfASmallProgram)
{
    // A type text with a double quote and a line the run passes over with a comma.
    TTracedRun r({"var", "a,b:d\"int", "begin", "a:=2", "no, \"thing\"", "b:=a*3", "end."});
    ExecuteProgram(r.Fresh.State);
    Lines rows;
    WriteTraceCsv(r.Trace, [&rows](std::string_view row) { rows.emplace_back(row); });
    EXPECT_EQ(rows, (Lines {
                        "step,line,text,a,b",
                        "1,1,\"a,b:d\"\"int\",0,0",
                        "2,3,a:=2,2,0",
                        "3,4,\"no, \"\"thing\"\"\",2,0",
                        "4,5,b:=a*3,2,6",
                    }));
}

TEST(TraceTable, AlignedTableOfASmallProgram)
{
    TTracedRun r({"var", "a:dint", "begin", "a:=0-12", "b:dint", "a:=a*a", "end."});
    ExecuteProgram(r.Fresh.State);
    Lines rows;
    WriteTraceTable(r.Trace, [&rows](std::string_view row) { rows.emplace_back(row); });
    EXPECT_EQ(rows, (Lines {
                        "step  line  text       a",
                        "   1     1  a:dint     0",
                        "   2     3  a:=0-12  -12",
                        "   3     4  b:dint   -12",
                        "   4     5  a:=a*a   144",
                    }));
}

TEST(TraceTable, ALetterDeclaredLaterHasEmptyCellsAbove)
{
    TTracedRun r({"var", "b:dint", "a:dint", "begin", "end."});
    ExecuteProgram(r.Fresh.State);
    Lines rows;
    WriteTraceCsv(r.Trace, [&rows](std::string_view row) { rows.emplace_back(row); });
    EXPECT_EQ(rows, (Lines {"step,line,text,a,b", "1,1,b:dint,,0", "2,2,a:dint,0,0"}));
}

} // namespace
} // namespace kindra
