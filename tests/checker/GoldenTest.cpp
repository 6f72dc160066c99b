#include "tests/checker/CheckLog.h"
#include "interpreter/SystemTexts.h"
#include "interpreter/Interpreter.h"
#include "checker/SyntaxCheck.h"
#include "tests/support/TestHost.h"
#include "files/TextFile.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

namespace kindra {
namespace {

using test::Lines;
namespace fs = std::filesystem;

// Every program in the golden folder, by its name without ".kdf".
std::vector<std::string> GoldenNames()
{
    std::vector<std::string> names;
    for (const fs::directory_entry& entry : fs::directory_iterator(KINDRA_CHECKER_GOLDEN_DIR)) {
        if (entry.path().extension() == ".kdf")
            names.push_back(entry.path().stem().string());
    }
    std::sort(names.begin(), names.end());
    return names;
}

Lines ReadGolden(const std::string& name, const char* extension)
{
    const fs::path path = fs::path(KINDRA_CHECKER_GOLDEN_DIR) / (name + extension);
    TTextReadResult read = ReadTextFile(path.string());
    EXPECT_TRUE(read.Ok) << path;
    return read.Lines;
}

// A golden program with every log option ticked, as at start-up, or with every option
// off, on the window's list and in the copy a run takes: the check's lines are the same.
class GoldenCheckTest : public testing::TestWithParam<std::tuple<std::string, bool>> {};

TEST_P(GoldenCheckTest, WritesExactlyItsLog)
{
    const auto& [name, optionsTicked] = GetParam();
    test::TFreshState fresh;
    fresh.Host.Program = ReadGolden(name, ".kdf");
    fresh.Host.LogOptions.fill(optionsTicked);
    fresh.State.LogOptions.fill(optionsTicked);

    RunSyntaxCheck(fresh.Host, fresh.State.SectionLines, fresh.State.LastError);

    EXPECT_EQ(fresh.Host.Output, ReadGolden(name, ".log"));
}

// Each finding in a golden log is a code of the table, written by the stage the table
// names, with a line number where the table says it carries one.
class GoldenLogTest : public testing::TestWithParam<std::string> {};

TEST_P(GoldenLogTest, FindingsAgreeWithTheErrorCodeTable)
{
    static const std::string Announcements[] = {"first stage...", "second stage...", "third stage...",
                                                "fourth stage..."};
    int stage = 0;
    for (const std::string& line : ReadGolden(GetParam(), ".log")) {
        const auto announced = std::find(std::begin(Announcements), std::end(Announcements), line);
        if (announced != std::end(Announcements)) {
            stage = static_cast<int>(announced - std::begin(Announcements)) + 1;
            continue;
        }
        if (!line.starts_with("#"))
            continue;
        if (line.ends_with(" - process stopped")) {
            const TErrorCodeInfo* row = FindErrorCode(line.substr(0, line.find(' ')));
            ASSERT_NE(row, nullptr) << line;
            EXPECT_EQ(row->RecordedBy, "check driver") << line;
            EXPECT_EQ(row->Code, "#X0" + std::to_string(stage)) << line;
            continue;
        }
        const std::size_t arrow = line.find(" -> ");
        ASSERT_NE(arrow, std::string::npos) << line;
        const TErrorCodeInfo* row = FindErrorCode(line.substr(0, arrow));
        ASSERT_NE(row, nullptr) << line;
        EXPECT_EQ(row->RecordedBy, "stage " + std::to_string(stage)) << line;
        const std::string number = line.substr(arrow + 4);
        if (row->Line == "-1")
            EXPECT_EQ(number, "-1") << line;
        else
            EXPECT_EQ(row->Line, "line") << line;
    }
}

// A host that notes, with each finding the check hands over as data, the log line
// written last before it.
class TFindingHost : public test::TTestHost {
public:
    std::vector<std::pair<std::size_t, TFinding>> Findings;
    void ReportFinding(const TFinding& finding) override { Findings.emplace_back(Output.size(), finding); }
};

// The log line a finding stands for, as the check writes it.
std::string FindingLine(const TFinding& finding)
{
    switch (finding.Code) {
    case TErrorCode::SectionStageStopped:
    case TErrorCode::BlockStageStopped:
    case TErrorCode::LineKindStageStopped:
    case TErrorCode::VariableStageStopped: return std::string(WrittenText(finding.Code));
    case TErrorCode::Unused:
        return std::string(ErrorCodeText(finding.Code)) + "[" + finding.Letter + "] -> " + std::to_string(finding.Line);
    default: return std::string(ErrorCodeText(finding.Code)) + " -> " + std::to_string(finding.Line);
    }
}

// The findings handed over as data are the log's findings, one for one: each is the
// line written right before it, and every line of the log that names a code has one.
// Only "#33" warnings do not stop, and only they carry a letter.
TEST_P(GoldenLogTest, FindingsAsDataAreTheLogsFindingLines)
{
    TFindingHost host;
    TInterpreter interpreter(host);
    host.Program = ReadGolden(GetParam(), ".kdf");
    RunSyntaxCheck(host, interpreter.SectionLines, interpreter.LastError);

    std::vector<std::size_t> findingLines;
    for (const auto& [written, finding] : host.Findings) {
        ASSERT_GT(written, 0u);
        EXPECT_EQ(host.Output[written - 1], FindingLine(finding));
        EXPECT_EQ(finding.Stops, finding.Code != TErrorCode::Unused) << FindingLine(finding);
        EXPECT_EQ(finding.Letter != '\0', finding.Code == TErrorCode::Unused) << FindingLine(finding);
        // A finding whose log line names a line is about that line.
        if (finding.Line >= 0) {
            EXPECT_EQ(finding.About, finding.Line) << FindingLine(finding);
        }
        findingLines.push_back(written - 1);
    }
    std::vector<std::size_t> codeLines;
    for (std::size_t i = 0; i < host.Output.size(); ++i) {
        if (host.Output[i].starts_with("#"))
            codeLines.push_back(i);
    }
    EXPECT_EQ(findingLines, codeLines);
}

INSTANTIATE_TEST_SUITE_P(Programs, GoldenCheckTest, testing::Combine(testing::ValuesIn(GoldenNames()), testing::Bool()),
                         [](const testing::TestParamInfo<GoldenCheckTest::ParamType>& param) {
                             std::string name = std::get<0>(param.param);
                             std::replace(name.begin(), name.end(), '-', '_');
                             return name + (std::get<1>(param.param) ? "_OptionsTicked" : "_OptionsOff");
                         });

INSTANTIATE_TEST_SUITE_P(Programs, GoldenLogTest, testing::ValuesIn(GoldenNames()),
                         [](const testing::TestParamInfo<std::string>& param) {
                             std::string name = param.param;
                             std::replace(name.begin(), name.end(), '-', '_');
                             return name;
                         });

TEST(GoldenFolderTest, HoldsTheWorkedExamples)
{
    const std::vector<std::string> names = GoldenNames();
    for (const char* prefix : {"correct-program", "A-", "B-", "C-", "D-", "E-", "F-", "G-", "H-", "I-", "J-",
                               "K-", "L-", "empty-pane"}) {
        EXPECT_TRUE(std::any_of(names.begin(), names.end(), [&](const std::string& n) { return n.starts_with(prefix); }))
            << prefix;
    }
    for (const std::string& name : names)
        EXPECT_TRUE(fs::exists(fs::path(KINDRA_CHECKER_GOLDEN_DIR) / (name + ".log"))) << name;
}

} // namespace
} // namespace kindra
