#include "files/HelpEntry.h"
#include "files/HelpText.h"
#include "files/TextFile.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

namespace kindra {
namespace {

using TLines = std::vector<std::string>;

const TLines& ShippedErrorHelp()
{
    static const TLines lines
        = ReadTextFile((std::filesystem::path(KINDRA_DATA_DIR) / ErrorsHelpFile).string()).Lines;
    return lines;
}

bool IsRule(const std::string& line) { return line.find_first_not_of('=') == std::string::npos; }

struct TShippedCase {
    const char* Name;
    const char* Code;     // as the log writes it
    const char* Heading;  // the entry's first line
    const char* LastLine; // the line right above the next rule
};

void PrintTo(const TShippedCase& row, std::ostream* out) { *out << row.Name; }

class ErrorHelpEntryOfCode : public testing::TestWithParam<TShippedCase> {};

// One entry of the shipped text: its heading, its explanation with the wrong and the
// right example, and nothing of the entries around it or of the frame.
TEST_P(ErrorHelpEntryOfCode, GivesTheCodesEntryAlone)
{
    ASSERT_FALSE(ShippedErrorHelp().empty()) << "error.li was not read";
    const TLines entry = ErrorHelpEntry(ShippedErrorHelp(), GetParam().Code);
    ASSERT_FALSE(entry.empty());
    EXPECT_EQ(entry.front(), GetParam().Heading);
    EXPECT_EQ(entry.back(), GetParam().LastLine);
    EXPECT_NE(std::find(entry.begin(), entry.end(), "Wrong:"), entry.end());
    EXPECT_NE(std::find(entry.begin(), entry.end(), "Right:"), entry.end());
    EXPECT_EQ(std::count_if(entry.begin(), entry.end(), IsRule), 0);
    EXPECT_EQ(std::find(entry.begin(), entry.end(), "END OF HELP -> errors"), entry.end());
    // It is a run of the text's own lines, ended by a rule or the text's end.
    const auto at = std::search(ShippedErrorHelp().begin(), ShippedErrorHelp().end(), entry.begin(), entry.end());
    ASSERT_NE(at, ShippedErrorHelp().end());
    EXPECT_TRUE(IsRule(*(at - 1)));
    EXPECT_TRUE(IsRule(*(at + static_cast<std::ptrdiff_t>(entry.size()))));
}

INSTANTIATE_TEST_SUITE_P(
    ErrorHelpEntry, ErrorHelpEntryOfCode,
    testing::Values(
        TShippedCase{"FirstCode", "#01", "#01  A second \"var\" line", "   4  end."},
        TShippedCase{"BodyLineCode", "#22", "#22  A body line of no known form", "   4  end."},
        TShippedCase{"WarningWithItsLetter", "#33[b]", "#33[x]  A letter declared but never used", "   4  end."},
        TShippedCase{"WarningWithoutLetter", "#33", "#33[x]  A letter declared but never used", "   4  end."},
        // Its explanation holds a line that begins with "#20": that line is no heading.
        TShippedCase{"CheckStopAfterStage3", "#X03", "#X03  The check stopped after stage 3", "   4  end."},
        // The last entry ends at the rule above "END OF HELP".
        TShippedCase{"RunStop", "#X05", "#X05  The run stopped", "   4  end."}),
    [](const testing::TestParamInfo<TShippedCase>& row) { return row.param.Name; });

TEST(ErrorHelpEntry, ALineBeginningWithACodeInsideAnEntryIsNoHeading)
{
    const TLines entry = ErrorHelpEntry(ShippedErrorHelp(), "#X03");
    EXPECT_NE(std::find(entry.begin(), entry.end(), "#20 to #30, written above this line. Stage 4 does"), entry.end());
    const TLines twenty = ErrorHelpEntry(ShippedErrorHelp(), "#20");
    ASSERT_FALSE(twenty.empty());
    EXPECT_EQ(twenty.front(), "#20  A declaration line of no known form");
}

TEST(ErrorHelpEntry, NoEntryForATextThatIsNoCodeOfTheHelp)
{
    for (const char* code : {"#99", "#2", "#0", "#X0", "#X", "#", "", "22", "X05", "  #01", "#01  A"}) {
        SCOPED_TRACE(code);
        EXPECT_TRUE(ErrorHelpEntry(ShippedErrorHelp(), code).empty());
    }
}

TEST(ErrorHelpEntry, HeadingsCountOnlyBelowARuleAndTheFirstEntryWins)
{
    const TLines help {
        "#07  not below a rule",
        "=====",
        "#07  first",
        "one",
        "==========",
        "#07  second",
        "two",
        "=",
        "#08",
        "last, without a closing rule",
    };
    EXPECT_EQ(ErrorHelpEntry(help, "#07"), (TLines {"#07  first", "one"}));
    EXPECT_EQ(ErrorHelpEntry(help, "#08"), (TLines {"#08", "last, without a closing rule"}));
    EXPECT_TRUE(ErrorHelpEntry(TLines {"#07  alone"}, "#07").empty());
    EXPECT_TRUE(ErrorHelpEntry(TLines {}, "#07").empty());
    // A rule as the text's last line opens nothing.
    EXPECT_TRUE(ErrorHelpEntry(TLines {"#07", "==="}, "#07").empty());
}

} // namespace
} // namespace kindra
