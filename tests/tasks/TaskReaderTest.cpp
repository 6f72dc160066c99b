/*
 * Checks ParseTask and ReadTaskFile, which turn a teacher's TOML task into a TTask or an error
 * with a line and a message. The first tests parse strings held here and compare each field. A
 * table of broken texts then runs through one parameterized test that expects a given line and a
 * piece of the message. The last tests go through the disk: a temporary file, a missing one, a
 * folder, and the example tasks. Lines count from 1, so the expected numbers depend on each line
 * break in the texts.
 */
#include "tasks/Task.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace kindra {
namespace {

// The shape teachers' files have; each bad file below changes one thing of it.
constexpr std::string_view Factorial = R"(title = "Factorial"
text = "Leave n! in f for the n given."
[rules]
check_passes = true
must_contain = ["repeat"]
[[cases]]
name = "five"
given = { n = 5 }
expect = { f = 120 }
max_steps = 10000
hidden = false
)";

TEST(TaskReader, ReadsTheShapeTeachersWrite)
{
    const TTaskReading reading = ParseTask(Factorial);
    // ASSERT rather than EXPECT: it ends the test here, before the next line dereferences a Task
    // that is not there, and prints the reader's own error.
    ASSERT_TRUE(reading.Task) << reading.Error.Line << ": " << reading.Error.Message;
    const TTask& task = *reading.Task;
    EXPECT_EQ(task.Title, "Factorial");
    EXPECT_EQ(task.Text, "Leave n! in f for the n given.");
    EXPECT_FALSE(task.Starter);
    EXPECT_TRUE(task.Rules.CheckPasses);
    EXPECT_EQ(task.Rules.MustContain, std::vector<std::string> {"repeat"});
    EXPECT_TRUE(task.Rules.MustNotContain.empty());
    ASSERT_EQ(task.Cases.size(), 1u);
    const TTaskCase& five = task.Cases[0];
    EXPECT_EQ(five.Name, "five");
    EXPECT_EQ(five.Given, (std::vector<TLetterValue> {{'n', 5}}));
    EXPECT_EQ(five.Expect, (std::vector<TLetterValue> {{'f', 120}}));
    EXPECT_EQ(five.MaxSteps, 10000u);
    EXPECT_FALSE(five.Hidden);
    // A case's line is that of its [[cases]] header, the sixth line of the text above, not that of
    // its first key.
    EXPECT_EQ(five.Line, 6);
}

// Gives the defaults for keys left out, and the two ends of the value range. The letters are
// written z before a and c before b, so a reader that sorted them would fail the comparisons
// below.
TEST(TaskReader, FillsWhatAFileLeavesOutAndKeepsTheOrderOfLetters)
{
    const TTaskReading reading = ParseTask("title = \"t\"\n"
                                           "starter = \"\"\"\nvar\r\nn:dint\nbegin\nend.\n\"\"\"\n"
                                           "[[cases]]\nexpect = { z = -2147483648, a = 2147483647 }\n"
                                           "[[cases]]\ngiven = { c = 1, b = -1 }\nexpect = { a = 0 }\nhidden = true\n");
    ASSERT_TRUE(reading.Task) << reading.Error.Line << ": " << reading.Error.Message;
    const TTask& task = *reading.Task;
    EXPECT_EQ(task.Text, "");
    // The starter's lines as a program file's: CR LF ends a line, a final break adds none.
    EXPECT_EQ(task.Starter, (std::vector<std::string> {"var", "n:dint", "begin", "end."}));
    EXPECT_FALSE(task.Rules.CheckPasses);
    ASSERT_EQ(task.Cases.size(), 2u);
    // Cases without a name are called by their position, counted from 1.
    EXPECT_EQ(task.Cases[0].Name, "case 1");
    EXPECT_TRUE(task.Cases[0].Given.empty());
    EXPECT_EQ(task.Cases[0].Expect, (std::vector<TLetterValue> {{'z', INT32_MIN}, {'a', INT32_MAX}}));
    EXPECT_EQ(task.Cases[0].MaxSteps, DefaultCaseMaxSteps);
    EXPECT_EQ(task.Cases[0].Line, 8);
    EXPECT_EQ(task.Cases[1].Name, "case 2");
    EXPECT_EQ(task.Cases[1].Given, (std::vector<TLetterValue> {{'c', 1}, {'b', -1}}));
    EXPECT_TRUE(task.Cases[1].Hidden);
    EXPECT_EQ(task.Cases[1].Line, 10);
}

// One row of the table: a text that must be refused, with the line and the words the refusal must
// give.
struct TBadTask {
    const char* Name;
    std::string Text;
    int32_t Line;
    const char* Message; // a part of the message
};

// GoogleTest finds this by the argument's type, so it has to stay in TBadTask's namespace. A
// failure then shows the row's name instead of the struct's contents.
void PrintTo(const TBadTask& bad, std::ostream* out) { *out << bad.Name; }

// Empty, as the tests need no set-up; it ties TEST_P to the rows of the table below.
class BadTask : public testing::TestWithParam<TBadTask> {};

TEST_P(BadTask, IsRefusedWithItsLineAndWhatIsWrong)
{
    const TBadTask& bad = GetParam();
    const TTaskReading reading = ParseTask(bad.Text);
    ASSERT_FALSE(reading.Task);
    EXPECT_EQ(reading.Error.Line, bad.Line) << reading.Error.Message;
    // Looks for a part only, so the wording around it may change without breaking the row.
    EXPECT_NE(reading.Error.Message.find(bad.Message), std::string::npos) << reading.Error.Message;
}

const std::string Head = "title = \"t\"\n[[cases]]\n"; // a case from line 2 on

INSTANTIATE_TEST_SUITE_P(
    Files, BadTask,
    testing::Values(
        // What the TOML parser finds, at the place it finds it.
        TBadTask {"UnclosedString", "title = \"Factorial\ntext = \"x\"\n", 1, "string"},
        TBadTask {"DuplicateKey", Head + "expect = { f = 1 }\nexpect = { f = 2 }\n", 4, "expect"},
        TBadTask {"DuplicateLetter", Head + "given = { n = 1, n = 2 }\nexpect = { f = 1 }\n", 3, "n"},
        TBadTask {"MissingEquals", Head + "expect { f = 1 }\n", 3, ""},
        TBadTask {"NoUtf8", "title = \"\xff\"\n[[cases]]\nexpect = { f = 1 }\n", 1, ""},
        // What a task must have.
        TBadTask {"NoTitle", "[[cases]]\nexpect = { f = 1 }\n", 1, "no title"},
        TBadTask {"NoCase", "title = \"t\"\n", 1, "no case"},
        TBadTask {"EmptyCases", "title = \"t\"\ncases = []\n", 2, "no case"},
        TBadTask {"NoExpect", "title = \"t\"\n\n[[cases]]\nname = \"five\"\ngiven = { n = 5 }\n", 3,
                  "case 'five' has no expect"},
        TBadTask {"ExpectsNothing", Head + "expect = {}\n", 3, "expects no letter"},
        // Keys and types.
        TBadTask {"MisspeltKey", Head + "expect = { f = 1 }\nexpects = { f = 2 }\n", 4, "unknown key 'expects'"},
        TBadTask {"UnknownTopKey", "title = \"t\"\nauthor = \"x\"\n[[cases]]\nexpect = { f = 1 }\n", 2,
                  "unknown key 'author'"},
        TBadTask {"UnknownRule", "title = \"t\"\n[rules]\nmust_hold = [\"x\"]\n[[cases]]\nexpect = { f = 1 }\n", 3,
                  "unknown key 'must_hold'"},
        TBadTask {"TitleNotString", "title = 5\n[[cases]]\nexpect = { f = 1 }\n", 1, "title must be a string"},
        TBadTask {"CasesNotTables", "title = \"t\"\ncases = [1]\n", 2, "each case must be a table"},
        TBadTask {"HiddenNotBoolean", Head + "expect = { f = 1 }\nhidden = \"yes\"\n", 4, "hidden must be true or false"},
        TBadTask {"StepsNegative", Head + "expect = { f = 1 }\nmax_steps = -1\n", 4, "max_steps"},
        TBadTask {"StepsNotNumber", Head + "expect = { f = 1 }\nmax_steps = 1.5\n", 4, "max_steps"},
        TBadTask {"RuleNotArray", "title = \"t\"\n[rules]\nmust_contain = \"repeat\"\n[[cases]]\nexpect = { f = 1 }\n",
                  3, "must_contain must be an array"},
        TBadTask {"RuleLineEmpty", "title = \"t\"\n[rules]\nmust_contain = [\n\"repeat\",\n\"\"]\n[[cases]]\nexpect = { f = 1 }\n",
                  5, "empty line"},
        TBadTask {"RuleLineBreak", "title = \"t\"\n[rules]\nmust_not_contain = [\"a:=1\\nb:=2\"]\n[[cases]]\nexpect = { f = 1 }\n",
                  3, "line break"},
        TBadTask {"DuplicateName", Head + "name = \"x\"\nexpect = { f = 1 }\n[[cases]]\nname = \"x\"\nexpect = { f = 1 }\n",
                  6, "a second case named 'x'"},
        // Letters and values of the language.
        TBadTask {"GivenNotLetter", Head + "given = { n = 1, nn = 2 }\nexpect = { f = 1 }\n", 3,
                  "'nn' is no letter of the language"},
        TBadTask {"CapitalLetter", Head + "expect = { F = 1 }\n", 3, "'F' is no letter"},
        TBadTask {"QuotedDigitKey", Head + "[cases.expect]\n\"1\" = 1\n", 4, "'1' is no letter"},
        TBadTask {"ValueTooLarge", Head + "given = { n = 2147483648 }\nexpect = { f = 1 }\n", 3,
                  "2147483648, lies beyond the language's range"},
        TBadTask {"ValueTooSmall", Head + "expect = { f = -2147483649 }\n", 3, "beyond the language's range"},
        TBadTask {"ValueNotWhole", Head + "[cases.expect]\nf = 1.5\n", 4, "the value of f must be a whole number"},
        TBadTask {"ValueString", Head + "given = { n = \"5\" }\nexpect = { f = 1 }\n", 3, "whole number"},
        TBadTask {"GivenNotTable", Head + "given = 5\nexpect = { f = 1 }\n", 3, "given must be a table"}),
    [](const testing::TestParamInfo<TBadTask>& row) { return std::string(row.param.Name); });

TEST(TaskReader, ReadsAFileAndNamesOneThatCannotBeRead)
{
    const std::filesystem::path folder = std::filesystem::path(testing::TempDir()) / "task-reader";
    // Accepts a folder left by a run that an ASSERT ended before remove_all; opening the file
    // below replaces its old contents.
    std::filesystem::create_directories(folder);
    const std::filesystem::path file = folder / "factorial.kdt";
    {
        // A CR LF file with a byte order mark reads as the plain one, line for line.
        std::ofstream out(file, std::ios::binary);
        out << "\xEF\xBB\xBFtitle = \"Factorial\"\r\n[[cases]]\r\ngiven = { n = 5 }\r\nexpect = { f = 1x }\r\n";
    }
    const TTaskReading bad = ReadTaskFile(file.string());
    ASSERT_FALSE(bad.Task);
    EXPECT_EQ(bad.Error.Line, 4);
    // rfind from position 0 can match only at the start, which makes this a prefix test.
    EXPECT_EQ(DescribeTaskError("factorial.kdt", bad.Error).rfind("factorial.kdt:4: ", 0), 0u);

    {
        // The braces close the stream, so its contents are on disk before ReadTaskFile opens the
        // file.
        std::ofstream out(file, std::ios::binary | std::ios::trunc);
        out << "title = \"Factorial\"\r\n[[cases]]\r\ngiven = { n = 5 }\r\nexpect = { f = 120 }\r\n";
    }
    const TTaskReading good = ReadTaskFile(file.string());
    ASSERT_TRUE(good.Task) << good.Error.Message;
    EXPECT_EQ(good.Task->Cases.at(0).Line, 2);

    const TTaskReading missing = ReadTaskFile((folder / "none.kdt").string());
    ASSERT_FALSE(missing.Task);
    EXPECT_EQ(missing.Error.Line, 0);
    EXPECT_EQ(DescribeTaskError("none.kdt", missing.Error), "none.kdt: File not found.");
    const TTaskReading folderRead = ReadTaskFile(folder.string());
    ASSERT_FALSE(folderRead.Task);
    EXPECT_EQ(folderRead.Error.Message, "File access denied.");
    std::filesystem::remove_all(folder);
}

// The examples shipped for teachers are tasks.
TEST(TaskReader, ReadsTheExampleTasks)
{
    // An example that gains or loses a case, or its starter, needs the checks below changed with
    // it.
    for (const char* name : {"factorial.kdt", "maximum.kdt"}) {
        const TTaskReading reading = ReadTaskFile(std::string(KINDRA_EXAMPLE_TASKS_DIR) + "/" + name);
        ASSERT_TRUE(reading.Task) << name << ":" << reading.Error.Line << ": " << reading.Error.Message;
        EXPECT_EQ(reading.Task->Cases.size(), 5u) << name;
        EXPECT_TRUE(reading.Task->Starter) << name;
    }
}

} // namespace
} // namespace kindra
