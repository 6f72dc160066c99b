// "begin" and "end." are found by one scan, which the run's TProgram::Load and the
// flowchart both use; these rows hold the scan and the run's loading to the same lines.
#include "interpreter/Program.h"
#include "interpreter/ProgramText.h"
#include "tests/support/TestHost.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace kindra {
namespace {

using Lines = std::vector<std::string>;

struct TBeginEndCase {
    const char* Name;
    Lines Program;
    int32_t Begin;
    int32_t End;
};

void PrintTo(const TBeginEndCase& row, std::ostream* out) { *out << row.Name; }

class BeginEndTable : public testing::TestWithParam<TBeginEndCase> {};

TEST_P(BeginEndTable, TheScanAndTheRunFindTheSameLines)
{
    const TBeginEndCase& row = GetParam();
    const TBeginEnd found = FindBeginEnd(row.Program);
    EXPECT_EQ(found.Begin, row.Begin);
    EXPECT_EQ(found.End, row.End);

    test::TTestHost host;
    host.Program = row.Program;
    TProgram program;
    program.Load(host);
    EXPECT_EQ(program.BeginLine(), row.Begin);
    EXPECT_EQ(program.EndLine(), row.End);
}

INSTANTIATE_TEST_SUITE_P(Programs, BeginEndTable,
    testing::Values(TBeginEndCase {"Plain", {"var", "a:dint", "begin", "a:=1", "end."}, 2, 4},
        TBeginEndCase {"ALaterOneReplacesAnEarlierOne", {"var", "begin", "a:=1", "begin", "end.", "end."}, 3, 5},
        // Line 0 is where "var" stands: a keyword there is not looked at.
        TBeginEndCase {"LineZeroIsPassedOver", {"begin", "var", "end."}, -1, 2},
        TBeginEndCase {"LineOneIsTheFirstLooked", {"end.", "begin", "a:=1"}, 1, -1},
        // Nothing below the first empty line counts, however much follows it.
        TBeginEndCase {"TheFirstEmptyLineEndsTheScan", {"var", "begin", "", "end.", "begin"}, 1, -1},
        TBeginEndCase {"EndAboveBegin", {"var", "end.", "begin"}, 2, 1},
        TBeginEndCase {"NeitherFound", {"var", "a:=1", "Begin", "end"}, -1, -1},
        // Whole lines, exactly: nothing is trimmed.
        TBeginEndCase {"BlanksAreNoKeyword", {"var", "begin ", " end."}, -1, -1},
        TBeginEndCase {"Empty", {}, -1, -1}),
    [](const testing::TestParamInfo<TBeginEndCase>& row) { return std::string(row.param.Name); });

} // namespace
} // namespace kindra
