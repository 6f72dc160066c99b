/*
 * Checks two readers of a log line: NamedLine, which takes the number behind the last " -> ", and
 * LeadingCode, which takes the first word of a line that begins with a hash. The first runs over a
 * table of inputs and expected numbers, the second through direct calls.
 */
#include "files/LogLine.h"

#include <gtest/gtest.h>

#include <optional>

namespace kindra {
namespace {

struct TNamedLineCase {
    // Becomes part of the test's name, so GoogleTest needs it unique in the table and free of
    // blanks and punctuation.
    const char* Name;
    const char* Line;
    // Zero is a real result, as in "VAR-Section -> 0", so a line that names no number is nullopt,
    // not 0.
    std::optional<int32_t> Named;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of the row
// type.
void PrintTo(const TNamedLineCase& row, std::ostream* out) { *out << row.Name; }

class NamedLineRule : public testing::TestWithParam<TNamedLineCase> {};

TEST_P(NamedLineRule, ReadsTheNumberBehindTheLastArrow)
{
    EXPECT_EQ(NamedLine(GetParam().Line), GetParam().Named);
}

// Only plain decimal digits running to the line's end count: "a -> 1 -> 2" gives 2, but "x -> 3 "
// gives nullopt for its trailing blank. 2147483648 is one past the int32_t maximum and must give
// nullopt, not wrap round to a negative number.
INSTANTIATE_TEST_SUITE_P(
    LogLine, NamedLineRule,
    testing::Values(
        TNamedLineCase{"Assignment", "vr[a] tp[dint] vl[5] -> 3", 3},
        TNamedLineCase{"LineZero", "VAR-Section -> 0", 0},
        TNamedLineCase{"Finding", "#22 -> 4", 4},
        TNamedLineCase{"RunStop", "#X05 - process stopped -> 13", 13},
        TNamedLineCase{"LastArrowCounts", "a -> 1 -> 2", 2},
        TNamedLineCase{"LargestLine", "x -> 2147483647", 2147483647},
        TNamedLineCase{"NoLine", "START OF LOG -> -1", std::nullopt},
        TNamedLineCase{"MinusZero", "x -> -0", std::nullopt},
        TNamedLineCase{"NoArrow", "#X01 - process stopped", std::nullopt},
        TNamedLineCase{"HelpTextTopic", "START OF HELP -> about", std::nullopt},
        TNamedLineCase{"TextAfterTheNumber", "x -> 3a", std::nullopt},
        TNamedLineCase{"BlankAfterTheNumber", "x -> 3 ", std::nullopt},
        TNamedLineCase{"LeadingZero", "x -> 03", std::nullopt},
        TNamedLineCase{"PlusSign", "x -> +3", std::nullopt},
        TNamedLineCase{"NothingBehindTheArrow", "x -> ", std::nullopt},
        TNamedLineCase{"ArrowWithoutBlanks", "x->3", std::nullopt},
        TNamedLineCase{"PastThirtyTwoBits", "x -> 2147483648", std::nullopt},
        TNamedLineCase{"FarPastThirtyTwoBits", "x -> 99999999999999999999999", std::nullopt},
        TNamedLineCase{"EmptyLine", "", std::nullopt}),
    [](const testing::TestParamInfo<TNamedLineCase>& row) { return row.param.Name; });

TEST(LogLine, LeadingCodeIsTheFirstWordOfALineThatBeginsWithAHash)
{
    EXPECT_EQ(LeadingCode("#22 -> 4"), "#22");
    // The word ends at the first blank, so the bracketed letter stays part of the code.
    EXPECT_EQ(LeadingCode("#33[b] -> -1"), "#33[b]");
    EXPECT_EQ(LeadingCode("#X05 - process stopped -> 3"), "#X05");
    EXPECT_EQ(LeadingCode("#X01 - process stopped"), "#X01");
    EXPECT_EQ(LeadingCode("#"), "#");
    // The help text's examples are indented; a variable record is no finding.
    EXPECT_EQ(LeadingCode("  #01 -> 2"), "");
    EXPECT_EQ(LeadingCode("vr[a] tp[dint] vl[5] -> 3"), "");
    EXPECT_EQ(LeadingCode(""), "");
}

} // namespace
} // namespace kindra
