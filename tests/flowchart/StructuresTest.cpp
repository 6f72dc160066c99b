#include "flowchart/Structures.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace kindra::flow {
namespace {

// A structure as one line of text: "loop 3-11 [10]", "if 4-9 [6 8] d1", "loop 3-9 open".
std::string Describe(const TStructure& structure)
{
    std::string text = structure.Kind == TStructure::TKind::Loop ? "loop " : "if ";
    text += std::to_string(structure.First) + "-" + std::to_string(structure.Last);
    if (!structure.Joints.empty()) {
        text += " [";
        for (std::size_t i = 0; i < structure.Joints.size(); ++i)
            text += (i == 0 ? "" : " ") + std::to_string(structure.Joints[i]);
        text += "]";
    }
    if (!structure.Closed)
        text += structure.OpenAbove ? " open above" : " open";
    if (structure.Depth != 0)
        text += " d" + std::to_string(structure.Depth);
    return text;
}

std::vector<std::string> Describe(const TStructures& structures)
{
    std::vector<std::string> texts;
    for (const TStructure& structure : structures.List)
        texts.push_back(Describe(structure));
    return texts;
}

struct TCase {
    const char* Name;
    std::vector<std::string> Lines;
    std::vector<std::string> Expected;
};

const TCase Cases[] = {
    {"LoopJoinsRepeatWithItsUntilAndCondition",
        {"var", "a:dint", "begin", "repeat", "a:=a-1", "until", "a=0", "end."}, {"loop 3-6 [5]"}},
    {"IfInRepeatIsOffsetInside",
        {"var", "a:dint", "begin", "repeat", "if", "a=1", "then", "a:=2", "else", "a:=3", "until", "a=2", "end."},
        {"loop 3-11 [10]", "if 4-9 [6 8] d1"}},
    // The "repeat" standing as the then-statement is never executed: both "until"s go
    // back behind the outer one, so the loops nest around the if construction.
    {"RepeatInIfInRepeatGoesBackBehindTheOuterRepeat",
        {"var", "a:dint", "begin", "repeat", "if", "a=1", "then", "repeat", "else", "a:=1", "until", "a=1",
            "until", "a=1", "end."},
        {"loop 3-13 [12]", "loop 3-11 [10] d1", "if 4-9 [6 8] d2"}},
    // The inner "repeat" is the latest one executed when either "until" is reached: the
    // outer one is never gone back behind and stays open down to the body's end.
    {"RepeatInRepeatLeavesTheOuterOneOpen",
        {"var", "a:dint", "begin", "repeat", "repeat", "a:=a+1", "until", "a=5", "until", "a=9", "end."},
        {"loop 3-9 open", "loop 4-9 [8] d1", "loop 4-7 [6] d2"}},
    {"RepeatNotClosedYetWithoutEnd", {"var", "a:dint", "begin", "repeat", "a:=1"}, {"loop 3-4 open"}},
    // From a fresh start an "until" before any "repeat" goes back to line 1.
    {"UntilWithoutRepeatIsOpenAtTheTop", {"var", "a:dint", "begin", "a:=1", "until", "a=1", "end."},
        {"loop 3-5 [4] open above"}},
    {"IfWithoutElseIsOpen", {"var", "a:dint", "begin", "if", "a=1", "then", "a:=1", "a:=2", "a:=3", "end."},
        {"if 3-8 [5] open"}},
    {"IfCutShortByEndIsOpenToTheBodysEnd", {"var", "a:dint", "begin", "if", "a=1", "then", "a:=1", "end."},
        {"if 3-6 [5] open"}},
    // Only the outer "if" runs: the inner one stands where a then-statement runs, which
    // executes assignments alone.
    {"IfAsThenStatementMakesNone",
        {"var", "a:dint", "begin", "if", "a=1", "then", "if", "a=2", "then", "a:=1", "else", "a:=2", "end."},
        {"if 3-8 [5] open"}},
    {"TwoIfsOneAfterTheOther",
        {"var", "a:dint", "begin", "if", "a=1", "then", "a:=1", "else", "a:=2", "if", "a=2", "then", "a:=3",
            "else", "a:=4", "end."},
        {"if 3-8 [5 7]", "if 9-14 [11 13]"}},
    // An "until" whose condition never holds loops for ever: nothing below it is reached.
    {"NothingBelowAnEndlessLoop",
        {"var", "a:dint", "begin", "repeat", "a:=1", "until", "a#1", "repeat", "a:=2", "end."},
        {"loop 3-6 [5]"}},
    {"NoBeginNoBody", {"var", "a:dint", "repeat", "a:=1", "until", "a=1", "end."}, {}},
    {"EndAboveBeginEmptyBody", {"var", "end.", "begin", "repeat", "until", "a=1"}, {}},
    // The first empty line ends the program: the "until" below it closes nothing.
    {"LinesBelowTheFirstEmptyLineAreNotRead", {"var", "a:dint", "begin", "repeat", "a:=1", "", "until", "a=1", "end."},
        {"loop 3-4 open"}},
};

class StructuresTest : public testing::TestWithParam<TCase> {};

TEST_P(StructuresTest, BracketsAreTheCursorsStructures)
{
    const TStructures found = FindStructures(GetParam().Lines);
    EXPECT_FALSE(found.TooMany);
    EXPECT_EQ(Describe(found), GetParam().Expected);
}

INSTANTIATE_TEST_SUITE_P(Programs, StructuresTest, testing::ValuesIn(Cases),
    [](const testing::TestParamInfo<TCase>& row) { return std::string(row.param.Name); });

TEST(InnermostStructureTest, TheDeepestStructureHoldingTheLine)
{
    const std::vector<std::string> lines {
        "var", "a:dint", "begin", "repeat", "if", "a=1", "then", "a:=2", "else", "a:=3", "until", "a=2", "end."};
    const std::vector<TStructure> list = FindStructures(lines).List;
    ASSERT_EQ(list.size(), 2u);
    const struct {
        int32_t Line;
        int32_t Expected;
    } rows[] = {{2, -1}, {3, 0}, {4, 1}, {7, 1}, {9, 1}, {10, 0}, {11, 0}, {12, -1}};
    for (const auto& row : rows)
        EXPECT_EQ(InnermostStructure(list, row.Line), row.Expected) << "line " << row.Line;
    EXPECT_EQ(InnermostStructure({}, 4), -1);
}

} // namespace
} // namespace kindra::flow
