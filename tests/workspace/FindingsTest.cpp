#include "tests/workspace/WorkspaceFixture.h"

#include "files/TextFile.h"
#include "interpreter/SystemTexts.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>

namespace kindra {
namespace {

using test::Lines;
namespace fs = std::filesystem;

Lines ReadLines(const fs::path& path)
{
    const TTextReadResult read = ReadTextFile(path.string());
    EXPECT_TRUE(read.Ok) << path;
    return read.Lines;
}

std::vector<std::string> GoldenNames(const char* folder)
{
    std::vector<std::string> names;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder)) {
        if (entry.path().extension() == ".kdf")
            names.push_back(entry.path().stem().string());
    }
    std::sort(names.begin(), names.end());
    return names;
}

// The findings a log's lines name, read back from their text: what the workspace must
// hold without reading any. Each is about the line its log line names.
std::vector<TFinding> FindingsOfLog(const Lines& log)
{
    std::vector<TFinding> findings;
    for (const std::string& line : log) {
        if (!line.starts_with("#"))
            continue;
        const std::size_t arrow = line.rfind(" -> ");
        const std::string code = line.substr(0, std::min(line.find(' '), arrow));
        const TErrorCodeInfo* row = FindErrorCode(code);
        EXPECT_NE(row, nullptr) << line;
        if (row == nullptr)
            continue;
        TFinding finding {row->Id, -1, '\0', row->Stops};
        if (arrow != std::string::npos)
            finding.Line = finding.About = std::stoi(line.substr(arrow + 4));
        if (row->Id == TErrorCode::Unused)
            finding.Letter = code[4];
        findings.push_back(finding);
    }
    return findings;
}

// A finding as far as its log line tells: the line a check's finding is about where its
// log line names none ("#19 -> -1" is about the "repeat" left open) is the checker's
// own knowledge, tested with the checker.
std::vector<TFinding> AsLogged(std::span<const TFinding> findings)
{
    std::vector<TFinding> logged(findings.begin(), findings.end());
    for (TFinding& finding : logged) {
        if (finding.Line < 0)
            finding.About = -1;
    }
    return logged;
}

class CheckGoldenTest : public testing::TestWithParam<std::string> {};

// The check's findings as the workspace keeps them are the log's, one for one, in order;
// a stage's verdict among them says that the check stopped.
TEST_P(CheckGoldenTest, KeepsTheChecksFindingsAsItsLogNamesThem)
{
    test::TFreshWorkspace fresh;
    const fs::path path = fs::path(KINDRA_CHECKER_GOLDEN_DIR) / GetParam();
    fresh.Host.Program = ReadLines(path.string() + ".kdf");
    fresh.Workspace.Check();
    const Lines log = ReadLines(path.string() + ".log");
    ASSERT_EQ(fresh.Host.Output, log);
    const std::vector<TFinding> expected = FindingsOfLog(log);
    const std::span<const TFinding> kept = fresh.Workspace.CheckFindings();
    EXPECT_EQ(AsLogged(kept), expected);
    EXPECT_TRUE(fresh.Workspace.RunFindings().empty());
    const bool verdict = std::any_of(log.begin(), log.end(),
        [](const std::string& line) { return line.ends_with(" - process stopped"); });
    EXPECT_EQ(fresh.Workspace.CheckStopped(), verdict);
    for (const TFinding& finding : kept) {
        if (finding.Code != TErrorCode::Unused) {
            EXPECT_EQ(fresh.Workspace.MarkLine(finding), finding.Line);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Workspace, CheckGoldenTest, testing::ValuesIn(GoldenNames(KINDRA_CHECKER_GOLDEN_DIR)),
    [](const testing::TestParamInfo<std::string>& row) {
        std::string name = row.param;
        std::replace(name.begin(), name.end(), '-', '_');
        return name;
    });

// A "#33" warning names no line in its log line; it marks the first declaration line
// that names its letter.
struct TUnusedCase {
    const char* Name;
    Lines Program;
    std::map<char, int32_t> Marks;
};

class UnusedLetterTest : public testing::TestWithParam<TUnusedCase> {};

TEST_P(UnusedLetterTest, MarksTheLineThatDeclaresIt)
{
    test::TFreshWorkspace fresh;
    fresh.Host.Program = GetParam().Program;
    fresh.Workspace.Check();
    std::map<char, int32_t> marks;
    for (const TFinding& finding : fresh.Workspace.CheckFindings()) {
        if (finding.Code != TErrorCode::Unused)
            continue;
        EXPECT_EQ(finding.Line, -1);
        marks[finding.Letter] = fresh.Workspace.MarkLine(finding);
    }
    EXPECT_EQ(marks, GetParam().Marks);
    const auto warning = std::find_if(fresh.Host.Output.begin(), fresh.Host.Output.end(),
        [](const std::string& line) { return line.starts_with("#33["); });
    if (warning != fresh.Host.Output.end()) {
        EXPECT_TRUE(warning->ends_with("] -> -1")) << *warning;
    }
}

INSTANTIATE_TEST_SUITE_P(Workspace, UnusedLetterTest,
    testing::Values(TUnusedCase {"OnTheOnlyDeclarationLine", {"var", "a,b:dint", "begin", "a:=1", "end."}, {{'b', 1}}},
        TUnusedCase {"OnALaterDeclarationLine", {"var", "a:dint", "b,c:dint", "x:dint", "begin", "a:=b", "end."},
            {{'c', 2}, {'x', 3}}},
        TUnusedCase {"DeclaredTwiceMarksTheFirst", {"var", "a,b:dint", "b,c:dint", "begin", "a:=1", "end."},
            {{'b', 1}, {'c', 2}}},
        TUnusedCase {"TheLastLetterBeforeTheColon", {"var", "a,b,c,d,e,f,g,h:dint", "begin", "a:=b+c", "d:=e*f", "g:=1",
                                                        "end."},
            {{'h', 1}}},
        TUnusedCase {"NoWarningNoMark", {"var", "a:dint", "begin", "a:=1", "end."}, {}},
        TUnusedCase {"AStoppedStageBeforeStageFourWarnsOfNothing", {"var", "a,b:dint", "begin", "if", "a:=1", "end."},
            {}}),
    [](const testing::TestParamInfo<TUnusedCase>& row) { return std::string(row.param.Name); });

TEST(FindingsTest, TheGoldenWarningsMarkTheirDeclaringLines)
{
    const std::map<std::string, std::map<char, int32_t>> expected {
        {"J-undeclared-letter", {{'b', 1}}},
        {"K-declared-twice", {{'b', 1}, {'c', 2}}},
        {"L-only-warnings", {{'b', 1}}},
    };
    for (const auto& [name, marks] : expected) {
        test::TFreshWorkspace fresh;
        fresh.Host.Program = ReadLines(fs::path(KINDRA_CHECKER_GOLDEN_DIR) / (name + ".kdf"));
        fresh.Workspace.Check();
        std::map<char, int32_t> found;
        for (const TFinding& finding : fresh.Workspace.CheckFindings()) {
            if (finding.Code == TErrorCode::Unused)
                found[finding.Letter] = fresh.Workspace.MarkLine(finding);
        }
        EXPECT_EQ(found, marks) << name;
    }
}

// The step bound a golden case's arguments give, as kindra-cli reads "--max-steps N".
uint64_t MaxSteps(const fs::path& args)
{
    std::ifstream file(args);
    std::string word;
    while (file >> word) {
        if (word == "--max-steps" && file >> word)
            return std::stoull(word);
    }
    return UINT64_MAX;
}

class RunGoldenTest : public testing::TestWithParam<std::string> {};

// A run's findings (a division by zero, the stop) are the log's, one for one, each
// marking the line it names.
TEST_P(RunGoldenTest, KeepsTheRunsFindingsAsItsLogNamesThem)
{
    const fs::path path = fs::path(KINDRA_RUN_GOLDEN_DIR) / GetParam();
    test::TFreshWorkspace fresh;
    fresh.Host.Program = ReadLines(path.string() + ".kdf");
    fresh.Workspace.SetTraceKept(false);
    const uint64_t limit = MaxSteps(path.string() + ".args");
    TWorkspace& workspace = fresh.Workspace;
    workspace.BeginRun();
    workspace.RunInSlices([&]() -> uint64_t {
        const TRun& run = workspace.Run();
        return std::min<uint64_t>(limit - (run.InDeclarations() ? run.LettersDeclared() : run.BodyLinesExecuted()), 1 << 20);
    });
    const std::vector<TFinding> expected = FindingsOfLog(ReadLines(path.string() + ".log"));
    const std::span<const TFinding> kept = workspace.RunFindings();
    EXPECT_EQ(std::vector<TFinding>(kept.begin(), kept.end()), expected);
    EXPECT_EQ(workspace.Run().Status() == TRunStatus::Stopped, !expected.empty());
    for (const TFinding& finding : kept)
        EXPECT_EQ(workspace.MarkLine(finding), finding.Line);
}

INSTANTIATE_TEST_SUITE_P(Workspace, RunGoldenTest, testing::ValuesIn(GoldenNames(KINDRA_RUN_GOLDEN_DIR)));

// Each command keeps its own findings: a check replaces the check's and leaves the
// run's, a run or a walk replaces the run's and leaves the check's.
TEST(FindingsTest, EachCommandReplacesItsOwnFindings)
{
    test::TFreshWorkspace fresh;
    TWorkspace& workspace = fresh.Workspace;
    fresh.Host.Program = {"var", "a,b:dint", "begin", "a:=4", "a:=a/0", "end."};
    workspace.Check();
    const std::vector<TFinding> warned {{TErrorCode::Unused, -1, 'b', false}};
    EXPECT_EQ(std::vector<TFinding>(workspace.CheckFindings().begin(), workspace.CheckFindings().end()), warned);
    EXPECT_FALSE(workspace.CheckStopped());

    const std::vector<TFinding> stopped {{TErrorCode::DivisionByZero, 4, '\0', true, 4}, {TErrorCode::RunStopped, 4, '\0', true, 4}};
    fresh.WalkToTheEnd();
    EXPECT_EQ(std::vector<TFinding>(workspace.RunFindings().begin(), workspace.RunFindings().end()), stopped);
    EXPECT_EQ(workspace.CheckFindings().size(), 1u);
    fresh.Press();
    EXPECT_TRUE(workspace.RunFindings().empty());
    workspace.InterruptWalk(fresh.View);
    const std::vector<TFinding> interrupted {{TErrorCode::RunStopped, 1, '\0', true, 1}};
    EXPECT_EQ(std::vector<TFinding>(workspace.RunFindings().begin(), workspace.RunFindings().end()), interrupted);

    fresh.Execute();
    EXPECT_EQ(std::vector<TFinding>(workspace.RunFindings().begin(), workspace.RunFindings().end()), stopped);
    fresh.Host.Program = {"var", "a:dint", "begin", "a:=1", "end."};
    workspace.Check();
    EXPECT_TRUE(workspace.CheckFindings().empty());
    EXPECT_EQ(workspace.RunFindings().size(), 2u);
    fresh.Execute();
    EXPECT_TRUE(workspace.RunFindings().empty());
}

TEST(FindingsTest, AFindingsCodeIsWrittenAsItsLogLineBegins)
{
    EXPECT_EQ(WrittenCode({TErrorCode::UnknownBodyLine, 3, '\0', true}), "#22");
    EXPECT_EQ(WrittenCode({TErrorCode::Unused, -1, 'q', false}), "#33[q]");
    EXPECT_EQ(WrittenCode({TErrorCode::RunStopped, 7, '\0', true}), "#X05");
    EXPECT_EQ(WrittenCode({TErrorCode::SectionStageStopped, -1, '\0', true}), "#X01");
}

// A command asked for out of turn does nothing: no check and no Execute while a walk
// is open, no press and no check while a run goes on.
TEST(FindingsTest, ACommandOutOfTurnDoesNothing)
{
    test::TFreshWorkspace fresh;
    TWorkspace& workspace = fresh.Workspace;
    fresh.Host.Program = {"var", "a:dint", "begin", "a:=1", "end."};
    fresh.Press();
    fresh.Press();
    const Lines log = fresh.Host.Output;
    workspace.Check();
    workspace.BeginRun();
    EXPECT_EQ(fresh.Host.Output, log);
    EXPECT_FALSE(workspace.Running());
    EXPECT_EQ(workspace.Interpreter().StepPos, 2);
    EXPECT_EQ(workspace.Interpreter().SectionLines.BeginLine, 2);
    workspace.Stop(fresh.View);

    workspace.BeginRun();
    const Lines begun = fresh.Host.Output;
    fresh.Press();
    workspace.Check();
    workspace.Stop(fresh.View);
    EXPECT_EQ(fresh.Host.Output, begun);
    EXPECT_FALSE(workspace.WalkOpen());
    EXPECT_TRUE(workspace.Running());
    workspace.RunInSlices([] { return uint64_t {100}; });
    EXPECT_EQ(fresh.Host.Output.back(), "END OF LOG -> -1");
}

} // namespace
} // namespace kindra
