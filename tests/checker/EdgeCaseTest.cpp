/*
 * Runs small programs at the edges of the syntax rules through the Syntax check and compares the
 * whole log. Each table holds programs for one of the four stages, in stage order, and some rows
 * pass the whole check to show what is still allowed. A row gives only the last stage, its
 * findings and the verdict; CheckLog builds the lines around them, so a finding from an earlier
 * stage fails the row too.
 */
#include "tests/checker/CheckLog.h"

#include <gtest/gtest.h>

namespace kindra {
namespace {

using test::CheckLog;
using test::CheckOnce;
using test::Lines;

// The number behind "->" is the program line counted from 0, or -1 for a finding tied to no line.
// Findings are compared in order. A row with Passes set can still have findings, because #33 only
// warns.
struct TEdgeCase {
    const char* Name;
    Lines Program;
    int Stage;      // the last stage that ran
    Lines Findings; // what that stage wrote
    bool Passes = false;
};

// GoogleTest finds this through the argument's namespace, so it has to stay beside TEdgeCase; a
// failing row is then printed by its name.
void PrintTo(const TEdgeCase& row, std::ostream* out) { *out << row.Name; }

class CheckEdgeCaseTest : public testing::TestWithParam<TEdgeCase> {};

TEST_P(CheckEdgeCaseTest, WritesItsFindingsAndVerdict)
{
    const TEdgeCase& row = GetParam();
    EXPECT_EQ(CheckOnce(row.Program), CheckLog(row.Stage, row.Findings, row.Passes));
}

// clang-format off
const TEdgeCase SectionCases[] = {
    {"EmptyFirstLineHidesTheWholeProgram",
     {"", "var", "a:dint", "begin", "a:=1", "end."},
     1, {"#04 -> -1", "#05 -> -1", "#06 -> -1"}},
    {"SectionLinesAlonePassEveryStage",
     {"var", "begin", "end."},
     4, {}, true},
    {"BlanksOnlyLineInTheBodyIsAnUnknownBodyLine",
     {"var", "a:dint", "begin", "a:=1", "   ", "end."},
     3, {"#22 -> 4"}},
    {"BlanksOnlyLineBelowEndIsANonEmptyLine",
     {"var", "a:dint", "begin", "a:=1", "end.", " "},
     1, {"#10 -> -1"}},
    {"EmptyLineInsideTheBodyHidesEnd",
     {"var", "a:dint", "begin", "a:=1", "", "a:=2", "end."},
     1, {"#06 -> -1"}},
    {"LinesBelowAnEmptyLineAfterEndAreIgnored",
     {"var", "a:dint", "begin", "a:=1", "end.", "", "begin", "x", "end."},
     4, {}, true},
    {"SecondEndIsReportedBeforeTheLineBelowEnd",
     {"var", "a:dint", "begin", "a:=1", "end.", "end."},
     1, {"#03 -> 5", "#10 -> -1"}},
    {"EveryFurtherVarIsReportedWithItsLine",
     {"var", "var", "a:dint", "var", "begin", "a:=1", "end."},
     1, {"#01 -> 1", "#01 -> 3"}},
    {"EndAboveBegin",
     {"var", "a:dint", "end.", "begin"},
     1, {"#08 -> -1", "#10 -> -1"}},
    {"CapitalVarIsNoSectionLine",
     {"Var", "a:dint", "begin", "a:=1", "end."},
     1, {"#04 -> -1"}},
    {"CapitalBeginIsNoSectionLine",
     {"var", "a:dint", "Begin", "a:=1", "end."},
     1, {"#05 -> -1"}},
    {"EndWithoutItsPointIsNoSectionLine",
     {"var", "a:dint", "begin", "a:=1", "end"},
     1, {"#06 -> -1"}},
    {"BlankBehindBeginMakesItNoKeyword",
     {"var", "a:dint", "begin ", "a:=1", "end."},
     1, {"#05 -> -1"}},
};

const TEdgeCase BlockCases[] = {
    {"CapitalIfOpensNothing",
     {"var", "a:dint", "begin", "If", "a=1", "then", "a:=1", "else", "a:=2", "end."},
     2, {"#15 -> 5"}},
    {"NestedIfRightAfterThen",
     {"var", "a:dint", "begin", "if", "a=1", "then", "if", "a=2", "then", "a:=1", "else", "a:=2", "end."},
     2, {"#12 -> 6", "#13 -> 8", "#16 -> 10"}},
    {"ThenRightBelowIfLacksItsCondition",
     {"var", "a:dint", "begin", "if", "then", "a:=1", "else", "a:=2", "end."},
     2, {"#15 -> 4"}},
    {"TwoStatementsBetweenThenAndElse",
     {"var", "a:dint", "begin", "if", "a=1", "then", "a:=1", "a:=2", "else", "a:=3", "end."},
     2, {"#16 -> 8"}},
    {"ThenWithNoIfOpen",
     {"var", "a:dint", "begin", "then", "a:=1", "else", "a:=2", "end."},
     2, {"#15 -> 3"}},
    {"ElseWithNoThenSeen",
     {"var", "a:dint", "begin", "a:=1", "else", "a:=2", "end."},
     2, {"#16 -> 4"}},
    {"ReportedElseStillClosesTheIf",
     {"var", "a:dint", "begin", "if", "a=1", "else", "if", "a=1", "then", "a:=1", "else", "a:=2", "end."},
     2, {"#16 -> 5"}},
    {"IfWithThenButNoElse",
     {"var", "a:dint", "begin", "if", "a=1", "then", "a:=1", "end."},
     2, {"#18 -> -1"}},
    {"IfInsideARepeatLoop",
     {"var", "a:dint", "begin", "repeat", "if", "a=1", "then", "a:=1", "else", "a:=2", "until", "a>1", "end."},
     4, {}, true},
};

const TEdgeCase LineKindCases[] = {
    {"DeclarationInTheBody",
     {"var", "a:dint", "begin", "a:dint", "end."},
     3, {"#23 -> 3"}},
    {"RepeatRightAfterThen",
     {"var", "a:dint", "begin", "if", "a=1", "then", "repeat", "else", "a:=2", "until", "a>1", "end."},
     3, {"#24 -> 6"}},
    {"IfRightAfterElse",
     {"var", "a:dint", "begin", "if", "a=1", "then", "a:=1", "else", "if", "a=2", "then", "a:=1", "else",
      "a:=2", "end."},
     3, {"#25 -> 8"}},
    {"ConditionRightAfterThenIsNoStrayCondition",
     {"var", "a:dint", "begin", "if", "a=1", "then", "a<1", "else", "a:=1", "end."},
     3, {"#24 -> 6"}},
    {"AssignmentRightAfterUntil",
     {"var", "a:dint", "begin", "repeat", "a:=1", "until", "a:=2", "end."},
     3, {"#27 -> 6"}},
    {"UnknownLineCollectsEveryCodeOfItsPlace",
     {"var", "a:dint", "begin", "if", "a<=1", "then", "a:=1", "else", "a:=2", "end."},
     3, {"#22 -> 4", "#26 -> 4"}},
};

// Stage 4 compares the declared letters with the used ones. A line with undeclared letters gives
// one #32 however many it holds, while #33 comes once for each unused letter, in alphabetical
// order and after the errors. So "z,a:dint", "a:dint" and "q:=1" give #31, #32 -> 4, #33[a] and
// #33[z].
const TEdgeCase VariableCases[] = {
    {"BeginOnLineOneLeavesEveryLetterUndeclared",
     {"var", "begin", "a:=1", "b:=a+c", "end."},
     4, {"#32 -> 2", "#32 -> 3"}},
    {"EmptyBodyWarnsForEachLetterInAlphabeticalOrder",
     {"var", "c,a:dint", "begin", "end."},
     4, {"#33[a] -> -1", "#33[c] -> -1"}, true},
    {"WarningsFollowEveryErrorOfTheStage",
     {"var", "z,a:dint", "a:dint", "begin", "q:=1", "end."},
     4, {"#31 -> -1", "#32 -> 4", "#33[a] -> -1", "#33[z] -> -1"}},
    {"LetterRepeatedInOneLineYieldsOneFinding",
     {"var", "a,a,a:dint", "begin", "a:=1", "end."},
     4, {"#31 -> -1"}},
    {"TwoUndeclaredLettersInOneLineYieldOneFinding",
     {"var", "a:dint", "begin", "a:=b+c", "b:=b", "end."},
     4, {"#32 -> 3", "#32 -> 4"}},
    {"LetterOfAnUntilConditionIsAUse",
     {"var", "a,b:dint", "begin", "repeat", "a:=1", "until", "a<b", "end."},
     4, {}, true},
    {"KeywordLinesHoldNoLetters",
     {"var", "a:dint", "begin", "repeat", "until", "a>1", "end."},
     4, {}, true},
};
// clang-format on

auto CaseName = [](const testing::TestParamInfo<TEdgeCase>& info) { return std::string(info.param.Name); };

// A table runs only if it is instantiated here. CaseName puts the row's name into the test's name,
// so names must be unique within a table and hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Sections, CheckEdgeCaseTest, testing::ValuesIn(SectionCases), CaseName);
INSTANTIATE_TEST_SUITE_P(Blocks, CheckEdgeCaseTest, testing::ValuesIn(BlockCases), CaseName);
INSTANTIATE_TEST_SUITE_P(LineKinds, CheckEdgeCaseTest, testing::ValuesIn(LineKindCases), CaseName);
INSTANTIATE_TEST_SUITE_P(Variables, CheckEdgeCaseTest, testing::ValuesIn(VariableCases), CaseName);

} // namespace
} // namespace kindra
