/*
 * Compares the about block and the printouts of both panes, line by line, with the texts expected
 * of them. The maker's lines are taken from the build's constants, not spelled out, so the
 * comparisons hold for whatever values the build was given. The printout cases are rows of a
 * table, and one test body adds the fixed lines around each row's body.
 */
#include "files/BuildSettings.h"
#include "files/FixedTexts.h"

#include <gtest/gtest.h>

namespace kindra {
namespace {

using TLines = std::vector<std::string>;

TEST(About, SixteenLinesWithTheMakersLinesInPlace)
{
    // Kept in a variable so that begin and end below belong to the same object.
    const auto about = AboutLines();
    const std::vector<std::string_view> expected{
        "START OF HELP -> about", "Program:", "Kindra (Sorrel Engine)", "Program Execute Engine:",
        "v.1.18 Halyard", "Syntax Check Engine:", "v.1.09 Drumlin", "Author:", build::MakerAuthor, "Copyright:",
        build::MakerCopyright, "E-mail:", build::MakerEmail, "Homepage:", build::MakerHomepage,
        "END OF HELP -> about"};
    EXPECT_EQ(std::vector<std::string_view>(about.begin(), about.end()), expected);
}

// A misspelt setting is replaced by nothing; a line left unconfigured keeps its marker.
TEST(About, MakersLinesAreFilledInByTheBuild)
{
    for (const std::string_view line :
         {build::MakerAuthor, build::MakerCopyright, build::MakerEmail, build::MakerHomepage}) {
        EXPECT_FALSE(line.empty());
        EXPECT_EQ(line.find("@KINDRA_"), std::string_view::npos) << line;
    }
}

struct TPrintCase {
    const char* Name;
    TPrintedPane Pane;
    TLines PaneLines;
    TLines Body; // the printed lines between the start and end lines
};

// GoogleTest finds this overload by argument-dependent lookup and prints the row's name in its
// messages instead of the raw bytes of the struct.
void PrintTo(const TPrintCase& row, std::ostream* out)
{
    *out << row.Name;
}

class Printout : public testing::TestWithParam<TPrintCase> {};

TEST_P(Printout, FixedLinesAroundThePanesExtent)
{
    const bool program = GetParam().Pane == TPrintedPane::Program;
    // Only the start and end lines depend on the pane. For the program {"var", "", "begin"} the
    // whole printout is five lines: these three, "var" and the end line.
    TLines expected{std::string(build::MakerCopyright), "Kindra (Sorrel Engine)",
                    program ? "START OF PRINTING OF PROGRAM" : "START OF PRINTING OF LOG"};
    expected.insert(expected.end(), GetParam().Body.begin(), GetParam().Body.end());
    expected.push_back(program ? "END OF PRINTING OF PROGRAM" : "END OF PRINTING OF LOG");
    EXPECT_EQ(PrintoutLines(GetParam().Pane, GetParam().PaneLines), expected);
}

// For either pane the body ends before the first empty line, and an empty first line leaves no
// body at all. In the log row this cuts off the log's own "END OF LOG" line too.
INSTANTIATE_TEST_SUITE_P(
    FixedTexts, Printout,
    testing::Values(
        TPrintCase{"Program", TPrintedPane::Program, {"var", "begin", "end."}, {"var", "begin", "end."}},
        TPrintCase{"ProgramStopsAtTheFirstEmptyLine", TPrintedPane::Program, {"var", "", "begin"}, {"var"}},
        TPrintCase{"EmptyProgramPrintsTheFixedLinesAlone", TPrintedPane::Program, {}, {}},
        TPrintCase{"ProgramWithEmptyFirstLine", TPrintedPane::Program, {"", "var"}, {}},
        TPrintCase{"LogAfterAHelpTextWithAnEmptyLine", TPrintedPane::Log,
                   {"START OF LOG -> -1", "help", "", "END OF LOG -> -1"}, {"START OF LOG -> -1", "help"}},
        TPrintCase{"EmptyLog", TPrintedPane::Log, {}, {}}),
    [](const testing::TestParamInfo<TPrintCase>& row) { return row.param.Name; });

TEST(FixedTexts, PrintoutsFirstLineIsTheAboutBlocksCopyrightLine)
{
    EXPECT_EQ(PrintoutLines(TPrintedPane::Log, {}).front(), AboutLines()[10]);
}

} // namespace
} // namespace kindra
