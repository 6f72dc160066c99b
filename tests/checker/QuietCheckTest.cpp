/*
 * Runs two forms of the check over the same golden programs and compares their findings and mark
 * lines. The program names are collected from the golden folder when the suite is instantiated,
 * and each test then reads its program again by name. Two smaller tests use programs written out
 * here, one for the lines that unused letters are marked on and one for the stop flag.
 */
#include "checker/QuietCheck.h"
#include "checker/SyntaxCheck.h"
#include "interpreter/Interpreter.h"
#include "files/TextFile.h"
#include "tests/support/TestHost.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <filesystem>

namespace kindra {
namespace {

namespace fs = std::filesystem;

// The findings a Syntax check hands its host, beside the log it writes.
class TRecordingHost final : public test::TTestHost {
public:
    void ReportFinding(const TFinding& finding) override { Findings.push_back(finding); }
    std::vector<TFinding> Findings;
};

std::vector<std::string> GoldenPrograms()
{
    std::vector<std::string> paths;
    for (const fs::directory_entry& entry : fs::directory_iterator(KINDRA_CHECKER_GOLDEN_DIR)) {
        // The list holds bare names without folder or extension; the test puts ".kdf" back when it
        // reads the program.
        if (entry.path().extension() == ".kdf")
            paths.push_back(entry.path().stem().string());
    }
    // Directory iteration has no fixed order, so sorting keeps the order of the tests the same on
    // every machine.
    std::sort(paths.begin(), paths.end());
    return paths;
}

class QuietCheckGoldenTest : public testing::TestWithParam<std::string> {};

// The quiet check finds what the Syntax check finds, in its order, marks the lines the
// window marks, writes nothing, and leaves the interpreter's cells alone.
TEST_P(QuietCheckGoldenTest, FindsWhatTheSyntaxCheckFinds)
{
    const TTextReadResult read
        = ReadTextFile((fs::path(KINDRA_CHECKER_GOLDEN_DIR) / (GetParam() + ".kdf")).string());
    ASSERT_TRUE(read.Ok);
    TRecordingHost host;
    host.Program = read.Lines;
    TSectionLines sections;
    TError error;
    RunSyntaxCheck(host, sections, error);

    const TQuietCheck quiet = RunQuietCheck(read.Lines);
    EXPECT_FALSE(quiet.Dropped);
    EXPECT_EQ(quiet.Findings, host.Findings);
    // The loop below indexes MarkLines by finding, so a different size has to end the test here.
    ASSERT_EQ(quiet.MarkLines.size(), quiet.Findings.size());
    // The expected marks need the "begin" line that RunSyntaxCheck stored in sections, so this
    // comes after that call.
    const std::array<int32_t, LetterCount> declaring
        = FirstDeclaringLines([&host](int32_t n) { return host.ProgramLine(n); }, sections.BeginLine);
    for (std::size_t i = 0; i < quiet.Findings.size(); ++i)
        EXPECT_EQ(quiet.MarkLines[i], MarkLineOf(host.Findings[i], declaring)) << i;
}

INSTANTIATE_TEST_SUITE_P(Golden, QuietCheckGoldenTest, testing::ValuesIn(GoldenPrograms()),
    [](const testing::TestParamInfo<std::string>& param) {
        std::string name = param.param;
        // GoogleTest takes only letters, digits and underscores in a parameter name, so "A-1"
        // becomes "A_1". The cast is needed because isalnum is undefined for negative char values.
        std::replace_if(name.begin(), name.end(), [](char c) { return !std::isalnum(static_cast<unsigned char>(c)); }, '_');
        return name;
    });

TEST(QuietCheckTest, UnusedLetterIsMarkedOnItsFirstDeclaringLine)
{
    const TQuietCheck unused = RunQuietCheck(std::vector<std::string> {"var", "a,b:dint", "c:dint", "begin", "b:=1", "end."});
    ASSERT_EQ(unused.Findings.size(), 2u);
    EXPECT_EQ(unused.Findings[0].Code, TErrorCode::Unused);
    EXPECT_EQ(unused.Findings[0].Letter, 'a');
    EXPECT_EQ(unused.Findings[1].Letter, 'c');
    EXPECT_EQ(unused.MarkLines, (std::vector<int32_t> {1, 2}));
}

TEST(QuietCheckTest, StopMakesItReadNoFurtherAndDropsItsFindings)
{
    const std::vector<std::string> program {"var", "a:dint", "begin", "until", "end."};
    // Set before the call, so the outcome does not depend on the timing of a second thread.
    std::atomic<bool> stop {true};
    const TQuietCheck dropped = RunQuietCheck(program, &stop);
    EXPECT_TRUE(dropped.Dropped);
    EXPECT_TRUE(dropped.Findings.empty());
    EXPECT_TRUE(dropped.MarkLines.empty());

    // The same program with the flag cleared does give findings, which shows that the empty result
    // above came from the stop.
    stop = false;
    const TQuietCheck checked = RunQuietCheck(program, &stop);
    EXPECT_FALSE(checked.Dropped);
    EXPECT_FALSE(checked.Findings.empty());
}

} // namespace
} // namespace kindra
