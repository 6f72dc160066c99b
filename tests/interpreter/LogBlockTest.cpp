#include "interpreter/Interpreter.h"
#include "interpreter/RunDriver.h"
#include "tests/support/TestHost.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace kindra {
namespace {

using test::TTestHost;
using Lines = std::vector<std::string>;

// What a host sees of a run that it drives in slices: every line, how many there were
// at each slice's end (where the window shows them), and each finding with the number
// of lines before it (its own log line is the last of them).
struct TSeen {
    Lines Output;
    std::vector<std::size_t> AtSliceEnds;
    std::vector<std::pair<TFinding, std::size_t>> Findings;
    int BlocksTaken = 0;
};

// Runs `program` in slices of `slice` steps, interrupting it once `bound` steps are
// taken, on a host that lends blocks of `block` bytes (0: none), twice over on one
// interpreter, as the window runs a program again.
TSeen RunInBlocks(const Lines& program, std::size_t block, uint64_t slice, uint64_t bound)
{
    TTestHost host;
    host.Program = program;
    if (block > 0)
        host.LendBlock(block);
    TInterpreter in(host);
    TSeen seen;
    for (int pass = 0; pass < 2; ++pass) {
        TRun run(in);
        run.Begin();
        uint64_t taken = 0;
        RunInSlices(run, [&]() -> uint64_t {
            seen.AtSliceEnds.push_back(host.Output.size());
            const uint64_t budget = std::min(slice, bound - taken);
            taken += budget;
            return budget;
        });
        seen.AtSliceEnds.push_back(host.Output.size());
    }
    seen.Output = host.Output;
    seen.Findings = host.Findings;
    seen.BlocksTaken = host.BlocksTaken;
    return seen;
}

struct TBlockCase {
    const char* Name;
    Lines Program;
    std::size_t Block;
    uint64_t Slice;
    uint64_t Bound;
    // The run's lines fill more than one block: the block was handed over mid-run.
    bool ManyBlocks;
};

class LogBlockTest : public testing::TestWithParam<TBlockCase> {};

// The lines written into blocks reach the host as they reach a host that takes them one
// by one: the same bytes, the same lines by the end of every slice, and each finding
// right behind its own line.
TEST_P(LogBlockTest, HandsOverTheLinesAHostTakingThemOneByOneGets)
{
    const TBlockCase& row = GetParam();
    const TSeen expected = RunInBlocks(row.Program, 0, row.Slice, row.Bound);
    const TSeen actual = RunInBlocks(row.Program, row.Block, row.Slice, row.Bound);
    EXPECT_EQ(actual.Output, expected.Output);
    EXPECT_EQ(actual.AtSliceEnds, expected.AtSliceEnds);
    EXPECT_EQ(actual.Findings, expected.Findings);
    ASSERT_FALSE(expected.Output.empty());
    EXPECT_EQ(expected.BlocksTaken, 0);
    if (row.ManyBlocks)
        EXPECT_GT(actual.BlocksTaken, static_cast<int>(expected.AtSliceEnds.size()));
    else
        EXPECT_GT(actual.BlocksTaken, 0);
}

const Lines Countdown{"var", "a:dint", "begin", "a:=300", "repeat", "a:=a-1", "until", "a=0", "end."};

INSTANTIATE_TEST_SUITE_P(Table, LogBlockTest,
    testing::Values(
        // A record of a type name longer than the block goes around it, between lines
        // that go into it.
        TBlockCase{"ALineLongerThanABlock",
            {"var", "a:" + std::string(90, 't'), "b:dint", "begin", "a:=1", "b:=2", "end."}, 64, UINT64_MAX,
            UINT64_MAX, false},
        // Blocks that end inside lines of every length, in one slice and in slices of
        // one step.
        TBlockCase{"BlockBoundariesMidRun", Countdown, 100, UINT64_MAX, UINT64_MAX, true},
        TBlockCase{"BlockBoundariesInShortSlices", Countdown, 40, 3, UINT64_MAX, true},
        // Interrupted by the bound while the block holds the slice's lines.
        TBlockCase{"StoppedByTheBound", {"var", "a:dint", "begin", "repeat", "a:=a+1", "until", "a<0", "end."}, 4096,
            7, 60, false},
        // "#34" and the stop's "#X05" found with lines before them in the block.
        TBlockCase{"StoppedByAnError",
            {"var", "a,b:dint", "begin", "a:=5", "repeat", "a:=a-1", "b:=10/a", "until", "a<0", "end."}, 4096, 4,
            UINT64_MAX, false},
        TBlockCase{"StoppedByAnErrorAtABlocksEnd",
            {"var", "a,b:dint", "begin", "a:=5", "repeat", "a:=a-1", "b:=10/a", "until", "a<0", "end."}, 64,
            UINT64_MAX, UINT64_MAX, true},
        // A record reserves room for the longest number and ending: a block of 30 bytes
        // takes the short fixed lines, and every record goes around it.
        TBlockCase{"ABlockTooSmallForARecord", Countdown, 30, 5, UINT64_MAX, false}),
    [](const testing::TestParamInfo<TBlockCase>& row) { return std::string(row.param.Name); });

} // namespace
} // namespace kindra
