/*
 * Holds the table of error codes to its numbering, its texts and the stages that record them. Most
 * tests walk ErrorCodeTable row by row; the others go through FindErrorCode, which turns a code as
 * the output shows it into its row, or into nullptr.
 */
#include "interpreter/SystemTexts.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace kindra {
namespace {

// Pads a number below 10 with a zero: 7 gives "#07" and 34 gives "#34".
std::string TwoDigits(int n) { return (n < 10 ? "#0" : "#") + std::to_string(n); }

TEST(ErrorCodeTableTest, HoldsEveryCodeOnceInOrder)
{
    // The list is built from the numbers alone, 34 plain codes and then 5 stop codes, so a
    // missing, doubled or misplaced row makes the two differ.
    std::vector<std::string> expected;
    for (int n = 1; n <= 34; ++n)
        expected.push_back(TwoDigits(n));
    for (int n = 1; n <= 5; ++n)
        expected.push_back("#X0" + std::to_string(n));

    std::vector<std::string> codes;
    for (const TErrorCodeInfo& row : ErrorCodeTable())
        codes.emplace_back(row.Code);
    EXPECT_EQ(codes, expected);
}

TEST(ErrorCodeTableTest, EveryRowIsComplete)
{
    const std::set<std::string_view> lineForms{"line", "-1", "statement line", "none"};
    for (const TErrorCodeInfo& row : ErrorCodeTable()) {
        EXPECT_FALSE(row.RecordedBy.empty()) << row.Code;
        EXPECT_FALSE(row.Condition.empty()) << row.Code;
        EXPECT_TRUE(lineForms.contains(row.Line)) << row.Code << ": " << row.Line;
    }
}

TEST(ErrorCodeTableTest, OnlyTheWarningDoesNotStop)
{
    // Tested both ways: #33 must not stop, and every other code must.
    for (const TErrorCodeInfo& row : ErrorCodeTable())
        EXPECT_EQ(row.Stops, row.Code != "#33") << row.Code;
}

// A stage's or a run's stop is written with " - process stopped" behind its code; every
// other code stands as it is.
TEST(ErrorCodeTableTest, StopCodesAreWrittenAsProcessStopped)
{
    for (const TErrorCodeInfo& row : ErrorCodeTable()) {
        const bool stop = row.Code.starts_with("#X");
        EXPECT_EQ(row.Written, stop ? std::string(row.Code) + " - process stopped" : std::string(row.Code))
            << row.Code;
    }
}

// Which stage records a code follows from its number: #01-#10 stage 1, #11-#19 stage 2,
// #20-#30 stage 3, #31-#33 stage 4.
TEST(ErrorCodeTableTest, StageCodesNameTheirStage)
{
    // Each stage runs from its own entry up to, but not including, the next one: stage 2 covers 11
    // to 19. The last entry, 34, only ends stage 4, so #34 itself is not looked up here.
    const int firstOfStage[] = {1, 11, 20, 31, 34};
    for (int stage = 1; stage <= 4; ++stage) {
        for (int n = firstOfStage[stage - 1]; n < firstOfStage[stage]; ++n) {
            const TErrorCodeInfo* row = FindErrorCode(TwoDigits(n));
            // An assertion rather than an expectation, because the next line reads through the
            // pointer.
            ASSERT_NE(row, nullptr) << n;
            EXPECT_EQ(row->RecordedBy, "stage " + std::to_string(stage)) << row->Code;
        }
    }
}

struct TLookup {
    const char* Text;
    const char* Found; // the row's code, or nullptr for none
};

class FindErrorCodeTest : public testing::TestWithParam<TLookup> {};

TEST_P(FindErrorCodeTest, FindsTheRowOfAnOutputCode)
{
    const TErrorCodeInfo* row = FindErrorCode(GetParam().Text);
    if (GetParam().Found == nullptr) {
        EXPECT_EQ(row, nullptr);
    } else {
        ASSERT_NE(row, nullptr);
        EXPECT_EQ(row->Code, GetParam().Found);
    }
}

// The warning is written with its letter, so "#33[q]" leads to the row "#33", but only with
// exactly one small letter in the brackets. A stop code is found by its bare form, not by its
// whole output line.
INSTANTIATE_TEST_SUITE_P(Texts, FindErrorCodeTest,
                         testing::Values(TLookup{"#01", "#01"}, TLookup{"#34", "#34"}, TLookup{"#X05", "#X05"},
                                         TLookup{"#33", "#33"}, TLookup{"#33[q]", "#33"}, TLookup{"#33[z]", "#33"},
                                         TLookup{"#33[Q]", nullptr}, TLookup{"#33[]", nullptr},
                                         TLookup{"#33[ab]", nullptr}, TLookup{"#35", nullptr},
                                         TLookup{"#1", nullptr}, TLookup{"", nullptr},
                                         TLookup{"#X01 - process stopped", nullptr}));

} // namespace
} // namespace kindra
