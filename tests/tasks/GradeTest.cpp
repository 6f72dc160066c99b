/*
 * Grades small programs against tasks and checks both the results and the three reports made from
 * them. The rule tests call GradeProgram on one program; the class tests read example files and
 * let GradeFiles fill in each file's Result in place, on one or several threads. The report tests
 * grade a small class built in SetUp and compare the table, CSV and JSON texts made from it.
 * Grading has to come before reporting, because the writers are given the task and the already
 * graded files.
 */
#include "tasks/Grade.h"
#include "tasks/GradeReport.h"

#include "files/TextFile.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <random>

namespace kindra {
namespace {

using Lines = std::vector<std::string>;

// Computes f = n! and takes 2n + 4 steps for n of 1 or more, which is where the 14 (n = 5) and 28
// (n = 12) in the reports come from. Adding or removing a line here shifts those counts and the
// stop line.
const Lines Factorial {"var", "n,f,i:dint", "begin", "f:=1", "i:=1", "repeat", "f:=f*i", "i:=i+1", "until", "i>n", "end."};

// Throws when the task cannot be read, so the test fails with the reader's message instead of
// dereferencing an empty optional.
TTask ReadExample(const std::string& name)
{
    const TTaskReading reading = ReadTaskFile(std::string(KINDRA_EXAMPLE_TASKS_DIR) + "/" + name);
    if (!reading.Task)
        throw std::runtime_error(name + ": " + reading.Error.Message);
    return *reading.Task;
}

Lines ReadProgram(const std::string& name)
{
    const TTextReadResult file = ReadTextFile(std::string(KINDRA_EXAMPLE_TASKS_DIR) + "/" + name);
    if (!file.Ok)
        throw std::runtime_error(name + " cannot be read");
    return file.Lines;
}

struct TRuleRow {
    const char* Name;
    TTaskRules Rules;
    Lines Program;
    // Compared as a whole list, so the order of the messages counts too.
    std::vector<std::string> Broken; // as Describe gives them
    // Kept apart from Broken because a failing check breaks a rule only where the task asks for
    // the check.
    bool CheckPassed;
};

// GoogleTest finds this by argument-dependent lookup and prints the row's name in messages instead
// of its raw bytes.
void PrintTo(const TRuleRow& row, std::ostream* out) { *out << row.Name; }

class Rules : public testing::TestWithParam<TRuleRow> {};

TEST_P(Rules, AreBrokenByTheLinesAProgramHasOrLacks)
{
    const TRuleRow& row = GetParam();
    TTask task;
    task.Rules = row.Rules;
    // The same single case for every row, so the rows differ only in rules and program.
    task.Cases = {{"five", {{'n', 5}}, {{'f', 120}}, 10000, false, 1}};
    const TProgramResult result = GradeProgram(task, row.Program);
    std::vector<std::string> broken;
    for (const TBrokenRule& rule : result.RulesBroken)
        broken.push_back(rule.Describe());
    EXPECT_EQ(broken, row.Broken);
    EXPECT_EQ(result.CheckPassed, row.CheckPassed);
    // A failed check alone does not spoil AllPassed: with no broken rule, the case decides.
    // CasesPassed is read from the result, so a row need not say whether its altered program still
    // computes 120.
    EXPECT_EQ(result.AllPassed(), row.Broken.empty() && result.CasesPassed() == 1);
}

// Takes the program by value, so the shared Factorial stays unchanged. The index counts from 0 and
// may be at most the program's size: 4 puts the new line between "f:=1" and "i:=1".
Lines WithLine(Lines program, std::size_t at, const std::string& line)
{
    program.insert(program.begin() + static_cast<std::ptrdiff_t>(at), line);
    return program;
}

INSTANTIATE_TEST_SUITE_P(
    Programs, Rules,
    testing::Values(
        TRuleRow {"NoneAsked", {}, Factorial, {}, true},
        TRuleRow {"AllKept", {true, {"repeat", "until"}, {"f:=120"}}, Factorial, {}, true},
        TRuleRow {"LineMissing", {false, {"if", "repeat"}, {}}, Factorial, {"no line 'if'"}, true},
        // Whole lines only: a line with a blank behind it, or a part of a line, is no match.
        TRuleRow {"PartOfALineIsNoLine", {false, {"f:=f"}, {"i:=i"}}, Factorial, {"no line 'f:=f'"}, true},
        TRuleRow {"LineForbidden", {false, {}, {"f:=1", "f:=120"}}, Factorial, {"line 'f:=1'"}, true},
        // A line the check refuses (a blank): the check fails, and with the rule it is broken.
        TRuleRow {"CheckFails", {true, {}, {}}, WithLine(Factorial, 4, "f:=f "), {"check fails"}, false},
        TRuleRow {"CheckFailsWithoutTheRule", {false, {}, {}}, WithLine(Factorial, 4, "f:=f "), {}, false},
        TRuleRow {"EveryRuleInItsOrder", {true, {"if"}, {"repeat"}}, WithLine(Factorial, 4, "f:=f "),
                  {"check fails", "no line 'if'", "line 'repeat'"}, false}),
    [](const testing::TestParamInfo<TRuleRow>& row) { return std::string(row.param.Name); });

// Returns one file more than there are names: the last has a ReadError and no Program, as a file
// that could not be read. With four names it is therefore at index 4.
std::vector<TGradedFile> ExampleClass(const std::string& folder, const std::vector<std::string>& names)
{
    std::vector<TGradedFile> files;
    for (const std::string& name : names) {
        TGradedFile file;
        file.Name = folder + "/" + name;
        file.Program = ReadProgram(file.Name);
        files.push_back(std::move(file));
    }
    TGradedFile missing;
    missing.Name = folder + "/missing.kdf";
    missing.ReadError = "File not found.";
    files.push_back(std::move(missing));
    return files;
}

// The example class, graded as the README's section for teachers tells.
TEST(Grade, GradesTheExampleClass)
{
    const TTask factorial = ReadExample("factorial.kdt");
    std::vector<TGradedFile> files
        = ExampleClass("factorial", {"right.kdf", "copied.kdf", "wrong-zero.kdf", "wrong-bound.kdf"});
    GradeFiles(factorial, files, 2);
    // One word per case, each followed by a blank, hence the blank at the end of the expected
    // texts.
    const auto verdicts = [](const TGradedFile& file) {
        std::string text;
        for (const TCaseResult& result : file.Result.Cases)
            text += std::string(CaseVerdict(result)) + " ";
        return text;
    };
    EXPECT_TRUE(files[0].Result.AllPassed());
    EXPECT_TRUE(files[1].Result.AllPassed());
    EXPECT_EQ(verdicts(files[2]), "fail pass pass pass pass "); // 0! = 0 by its count down
    EXPECT_EQ(verdicts(files[3]), "limit limit fail fail fail "); // until i=n: endless below 2
    for (std::size_t f = 0; f < 4; ++f) {
        EXPECT_TRUE(files[f].Result.CheckPassed) << files[f].Name;
        EXPECT_TRUE(files[f].Result.RulesBroken.empty()) << files[f].Name;
    }
    EXPECT_FALSE(files[4].Program);
    EXPECT_TRUE(files[4].Result.Cases.empty());

    const TTask maximum = ReadExample("maximum.kdt");
    std::vector<TGradedFile> maxima = ExampleClass("maximum", {"right.kdf", "copied.kdf", "wrong.kdf"});
    GradeFiles(maximum, maxima, 0);
    EXPECT_TRUE(maxima[0].Result.AllPassed());
    EXPECT_TRUE(maxima[1].Result.AllPassed());
    EXPECT_EQ(verdicts(maxima[2]), "pass pass fail pass pass "); // it never looks at c
    EXPECT_EQ(PassSummary(maxima[2].Result), "4 of 5 cases pass");
    EXPECT_EQ(maxima[2].Result.Cases[2].Letters.at(0).Actual, 6);
}

// Many programs on many threads give what one thread gives, file for file, in the
// order given.
TEST(Grade, GivesTheSameResultsOnAnyNumberOfThreads)
{
    const TTask task = ReadExample("factorial.kdt");
    // The fixed seed makes the same list in every run. The standard fixes this generator's output,
    // and taking the remainder keeps the choice free of a distribution whose results may differ
    // between libraries.
    std::mt19937 random(27);
    const std::vector<std::string> names {"factorial/right.kdf", "factorial/copied.kdf", "factorial/wrong-zero.kdf",
                                          "factorial/wrong-bound.kdf", "maximum/right.kdf"};
    std::vector<TGradedFile> files;
    for (int i = 0; i < 60; ++i) {
        TGradedFile file;
        file.Name = names[random() % names.size()];
        if (random() % 10 == 0)
            file.ReadError = "File not found.";
        else
            file.Program = ReadProgram(file.Name);
        files.push_back(std::move(file));
    }
    // Graded on a copy, so that files stays ungraded and each thread count below starts without
    // earlier results.
    std::vector<TGradedFile> serial = files;
    GradeFiles(task, serial, 1);
    // Comparing the JSON text covers names, order, verdicts, steps and letters at once.
    const std::string expected = GradeJson(task, serial);
    for (const unsigned jobs : {2u, 3u, 8u, 0u}) {
        std::vector<TGradedFile> parallel = files;
        GradeFiles(task, parallel, jobs);
        EXPECT_EQ(GradeJson(task, parallel), expected) << jobs << " jobs";
    }
    // The serial results are those of one program at a time.
    for (const TGradedFile& file : serial) {
        if (!file.Program)
            continue;
        const TProgramResult alone = GradeProgram(task, *file.Program);
        // Must stop the test on a mismatch, as the loop below indexes both lists by the same
        // number.
        ASSERT_EQ(alone.Cases.size(), file.Result.Cases.size());
        for (std::size_t c = 0; c < alone.Cases.size(); ++c) {
            EXPECT_EQ(alone.Cases[c].Steps, file.Result.Cases[c].Steps);
            EXPECT_EQ(alone.Cases[c].Passed, file.Result.Cases[c].Passed);
        }
    }
}

// A small task and its results, made by hand, for the three forms.
struct TReportFixture : testing::Test {
    TTask Task;
    std::vector<TGradedFile> Files;

    void SetUp() override
    {
        Task.Rules = {true, {"repeat"}, {}};
        // The second name holds a comma and quotes to exercise the CSV quoting, and 12! =
        // 479001600 is the largest factorial that fits in 32 signed bits.
        Task.Cases = {{"five", {{'n', 5}}, {{'f', 120}}, 10000, false, 1},
                      {"a, \"big\" one", {{'n', 12}}, {{'f', 479001600}}, 10000, true, 2}};
        TGradedFile right;
        right.Name = "class/right.kdf";
        right.Program = Factorial;
        TGradedFile formula; // a name a spreadsheet would compute
        formula.Name = "=1+1.kdf";
        // Gives 120 whatever n is, in one step: it passes "five", fails the second case and lacks
        // "repeat", so one row shows a partial pass with a broken rule.
        formula.Program = Lines {"var", "n,f:dint", "begin", "f:=120", "end."};
        TGradedFile missing;
        missing.Name = "class/gone.kdf";
        missing.ReadError = "File not found.";
        Files = {right, formula, missing};
        GradeFiles(Task, Files, 1);
    }
};

TEST_F(TReportFixture, TableAlignsARowPerFile)
{
    std::vector<std::string> lines;
    WriteGradeTable(Task, Files, [&](std::string_view line) { lines.emplace_back(line); });
    // A case's cell holds its verdict and its steps. The unread file still counts against the full
    // number of cases, 0/2, with "-" where nothing was graded.
    const std::vector<std::string> expected {
        "FILE             PASSED  CHECK   RULES             five     a, \"big\" one  NOTE",
        "class/right.kdf  2/2     passes  -                 pass 14  pass 28",
        "=1+1.kdf         1/2     passes  no line 'repeat'  pass 1   fail 1",
        "class/gone.kdf   0/2     -       -                 -        -             File not found.",
    };
    EXPECT_EQ(lines, expected);
}

TEST_F(TReportFixture, CsvQuotesAndGuardsAsTheTraceDoes)
{
    std::vector<std::string> lines;
    WriteGradeCsv(Task, Files, [&](std::string_view line) { lines.emplace_back(line); });
    // Each case takes two columns, verdict and steps. Quotes inside a name are doubled, a name
    // starting with "=" gets an apostrophe in front, and values that do not exist are left empty
    // to keep ten fields in each row.
    const std::vector<std::string> expected {
        "file,passed,total,check,rules,five,five steps,\"a, \"\"big\"\" one\",\"a, \"\"big\"\" one steps\",error",
        "class/right.kdf,2,2,passes,,pass,14,pass,28,",
        "'=1+1.kdf,1,2,passes,no line 'repeat',pass,1,fail,1,",
        "class/gone.kdf,0,2,,,,,,,File not found.",
    };
    EXPECT_EQ(lines, expected);
}

TEST_F(TReportFixture, JsonReadsBackAsOneObjectPerFile)
{
    const nlohmann::json all = nlohmann::json::parse(GradeJson(Task, Files));
    ASSERT_TRUE(all.is_array());
    // Checked before any indexing, since reading past the end of a const JSON array is undefined.
    ASSERT_EQ(all.size(), 3u);
    EXPECT_EQ(all[0]["file"], "class/right.kdf");
    EXPECT_EQ(all[0]["passed"], 2);
    EXPECT_EQ(all[0]["total"], 2);
    EXPECT_EQ(all[0]["all_passed"], true);
    EXPECT_EQ(all[0]["check_passed"], true);
    EXPECT_TRUE(all[0]["error"].is_null());
    ASSERT_EQ(all[0]["cases"].size(), 2u);
    const nlohmann::json& big = all[0]["cases"][1];
    EXPECT_EQ(big["name"], "a, \"big\" one");
    EXPECT_EQ(big["hidden"], true);
    EXPECT_EQ(big["end"], "ended");
    EXPECT_EQ(big["steps"], 28);
    EXPECT_TRUE(big["stop_line"].is_null());
    // Compared as parsed values, so key order and spacing in the written text do not matter.
    EXPECT_EQ(big["letters"], nlohmann::json::parse(R"([{"letter":"f","expected":479001600,"actual":479001600,"declared":true}])"));

    EXPECT_EQ(all[1]["file"], "=1+1.kdf"); // no guard in JSON
    EXPECT_EQ(all[1]["passed"], 1);
    EXPECT_EQ(all[1]["all_passed"], false);
    EXPECT_EQ(all[1]["rules_broken"], nlohmann::json::parse(R"(["no line 'repeat'"])"));
    EXPECT_EQ(all[1]["cases"][1]["letters"][0]["actual"], 120);

    EXPECT_EQ(all[2]["passed"], 0);
    EXPECT_EQ(all[2]["total"], 2);
    // Null rather than false: a file that was not read has no check result.
    EXPECT_TRUE(all[2]["check_passed"].is_null());
    EXPECT_EQ(all[2]["error"], "File not found.");
    EXPECT_TRUE(all[2]["cases"].empty());
}

TEST_F(TReportFixture, JsonWritesAStoppedCaseAndANameThatIsNoUtf8)
{
    // Seven steps are the five up to the first "i:=i+1", then "until" together with "f:=f*i", then
    // "i:=i+1". The next line to run is "until", index 8 counted from 0. Only this case gets the
    // low bound, so "five" still passes.
    Task.Cases[1].MaxSteps = 7;
    Files[0].Name = "class/\xe9.kdf";
    // SetUp has graded these files already; grading again replaces the results, or the changed
    // bound would not show.
    GradeFiles(Task, Files, 1);
    const nlohmann::json all = nlohmann::json::parse(GradeJson(Task, Files));
    // The lone byte E9 is not valid UTF-8 and comes out as the replacement character U+FFFD, so
    // the report can still be parsed.
    EXPECT_EQ(all[0]["file"], "class/\xef\xbf\xbd.kdf");
    EXPECT_EQ(all[0]["cases"][1]["end"], "max_steps");
    EXPECT_EQ(all[0]["cases"][1]["steps"], 7);
    EXPECT_EQ(all[0]["cases"][1]["stop_line"], 8); // the "until" of the second round
    EXPECT_EQ(all[0]["passed"], 1);
}

} // namespace
} // namespace kindra
