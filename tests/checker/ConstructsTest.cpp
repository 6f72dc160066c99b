/*
 * Checks the four structures (program, if, repeat, assignment) from their table to a running
 * program, and the keyword completion apart from them. Inserted fills a structure's fields, asks
 * PlaceConstruct for the text and its column, and splits the changed line into program lines
 * again. The result goes through CheckOnce for the Syntax check's log and through RunToTheEnd for
 * the run's log, each on a fresh system of its own. The other tests compare the table, the
 * placement and the completions with literal rows.
 */
#include "checker/Constructs.h"
#include "interpreter/Interpreter.h"
#include "interpreter/RunDriver.h"
#include "tests/checker/CheckLog.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace kindra {
namespace {

using test::CheckLog;
using test::CheckOnce;
using test::Lines;

// Copies the structure's lines into strings of their own, so that Inserted can edit them without
// touching the table.
Lines LinesOf(const TConstructInfo& structure) { return Lines(structure.Lines.begin(), structure.Lines.end()); }

// The program after inserting `structure` at the cursor (`line`, `column`) of `program`,
// as the input pane's text takes it, with each of its fields replaced by the sample of
// the same number (the last field first, so that the earlier ones keep their places).
Lines Inserted(Lines program, std::size_t line, std::size_t column, const TConstructInfo& structure,
    const std::vector<std::string>& samples)
{
    Lines filled = LinesOf(structure);
    // Fewer samples than fields are fine, the rest keep their text; more would index past Fields.
    // With the samples "a" and "b/3", "a:=a+1" first becomes "a:=b/3", and only then is its first
    // letter replaced.
    for (std::size_t i = samples.size(); i-- > 0;) {
        const TConstructField& field = structure.Fields[i];
        filled[field.Line].replace(field.Start, field.Length, samples[i]);
    }
    TConstructInfo sampled = structure;
    // The views point into the strings of `filled`, which must stay unchanged until PlaceConstruct
    // has built its text.
    std::vector<std::string_view> views(filled.begin(), filled.end());
    sampled.Lines = views;
    // The field places were measured on the unfilled lines and may no longer fit; only the
    // insertion's column and text are used below.
    sampled.Fields = {};
    if (program.empty())
        program.emplace_back();
    const TConstructInsertion insertion = PlaceConstruct(sampled, program[line].size(), column);
    std::string text = program[line];
    text.insert(insertion.Column, insertion.Text);
    Lines pieces;
    std::size_t from = 0;
    for (std::size_t cut; (cut = text.find('\n', from)) != std::string::npos; from = cut + 1)
        pieces.push_back(text.substr(from, cut - from));
    // What follows the last line break is a piece too, so n breaks give n + 1 lines: a repeat put
    // below "b:=3" turns that one line into five.
    pieces.push_back(text.substr(from));
    program.erase(program.begin() + static_cast<std::ptrdiff_t>(line));
    program.insert(program.begin() + static_cast<std::ptrdiff_t>(line), pieces.begin(), pieces.end());
    return program;
}

// Runs `program` in at most 100 slices of 1000 steps and leaves the output in `log`. A run still
// going after the last slice is interrupted before its log and status are taken.
TRunStatus RunToTheEnd(const Lines& program, Lines& log)
{
    test::TFreshState fresh;
    fresh.Host.Program = program;
    TRun run(fresh.State);
    run.Begin();
    // Far more steps than any program here takes: a loop that never ends fails the test.
    for (int slice = 0; slice < 100 && run.Continue(1000) == TRunStatus::Running; ++slice) {
    }
    if (run.Status() == TRunStatus::Running)
        run.Interrupt();
    log = fresh.Host.Output;
    return run.Status();
}

TEST(ConstructsTest, EachStructureIsItsLinesWithItsFields)
{
    struct TRow {
        TConstruct Kind;
        Lines Expected;
        Lines FieldTexts;
    };
    const TRow rows[] = {
        {TConstruct::Program, {"var", "a:dint", "begin", "a:=0", "end."}, {"a", "a:=0"}},
        {TConstruct::If, {"if", "a=0", "then", "a:=1", "else", "a:=0"}, {"a=0", "a:=1", "a:=0"}},
        {TConstruct::Repeat, {"repeat", "a:=a+1", "until", "a>9"}, {"a:=a+1", "a>9"}},
        {TConstruct::Assignment, {"a:=a+1"}, {"a", "a+1"}},
    };
    // Catches a structure added to the table without a row here, and keeps the index below inside
    // both.
    ASSERT_EQ(Constructs().size(), std::size(rows));
    for (std::size_t i = 0; i < std::size(rows); ++i) {
        const TConstructInfo& structure = Constructs()[i];
        SCOPED_TRACE(std::string(structure.Id));
        EXPECT_EQ(structure.Kind, rows[i].Kind);
        // The addresses are compared: ConstructInfo must hand out the table's own entry, not an
        // equal copy.
        EXPECT_EQ(&ConstructInfo(rows[i].Kind), &structure);
        EXPECT_EQ(LinesOf(structure), rows[i].Expected);
        Lines fields;
        // Each field is cut out of its line by start and length: "a+1" in "a:=a+1" is start 3,
        // length 3.
        for (const TConstructField& field : structure.Fields)
            fields.push_back(std::string(structure.Lines[field.Line].substr(field.Start, field.Length)));
        EXPECT_EQ(fields, rows[i].FieldTexts);
    }
}

// Each structure where it belongs, its fields as they come and filled by other samples:
// the check finds nothing, and the run ends without a stop.
TEST(ConstructsTest, AStructureWithItsFieldsFilledChecksCleanAndRuns)
{
    struct TRow {
        const char* Name;
        TConstruct Kind;
        Lines Program;
        std::size_t Line;
        std::size_t Column;
        std::vector<std::string> Samples;
    };
    const Lines body {"var", "a,b:dint", "begin", "b:=3", "end."};
    const TRow rows[] = {
        {"a program into the empty pane", TConstruct::Program, {}, 0, 0, {}},
        {"a program with other letters", TConstruct::Program, {}, 0, 0, {"x,y", "x:=y"}},
        {"an if below a body line", TConstruct::If, body, 3, 4, {}},
        {"an if filled", TConstruct::If, body, 3, 4, {"b>a", "a:=b*2", "a:=b-1"}},
        {"a repeat above a body line", TConstruct::Repeat, body, 3, 0, {}},
        {"a repeat filled, below a body line", TConstruct::Repeat, body, 3, 4, {"b:=b-1", "b<a"}},
        {"an assignment below begin", TConstruct::Assignment, body, 2, 5, {}},
        {"an assignment filled", TConstruct::Assignment, body, 2, 5, {"a", "b/3"}},
        {"an assignment on an empty last line", TConstruct::Assignment,
            {"var", "a,b:dint", "begin", "b:=3", "", "end."}, 4, 0, {"a", "b"}},
    };
    for (const TRow& row : rows) {
        SCOPED_TRACE(row.Name);
        const Lines program = Inserted(row.Program, row.Line, row.Column, ConstructInfo(row.Kind), row.Samples);
        EXPECT_EQ(CheckOnce(program), CheckLog(4, {}, true));
        Lines log;
        EXPECT_EQ(RunToTheEnd(program, log), TRunStatus::Ended);
        // Error codes begin with '#'. An empty log line is no problem, since index 0 of an empty
        // std::string reads the null character.
        EXPECT_TRUE(std::none_of(log.begin(), log.end(), [](const std::string& line) { return line[0] == '#'; }));
    }
}

TEST(ConstructsTest, AStructureGoesInAsWholeLinesWithItsFirstFieldChosen)
{
    // The line's length and the cursor's column decide the place, which is the line's start or its
    // end, so a line is never split. FirstField counts from the start of Text, a leading line
    // break included: "a:=a+1" begins at 7 when the repeat goes above the line and at 8 when it
    // goes below.
    struct TRow {
        const char* Name;
        std::size_t LineLength;
        std::size_t Column;
        std::size_t Expected;
        std::string Text;
    };
    const TRow rows[] = {
        {"an empty line is filled", 0, 0, 0, "repeat\na:=a+1\nuntil\na>9"},
        {"at a line's start: above it", 4, 0, 0, "repeat\na:=a+1\nuntil\na>9\n"},
        {"one past the start: below the line", 4, 1, 4, "\nrepeat\na:=a+1\nuntil\na>9"},
        {"at a line's end: below it", 4, 4, 4, "\nrepeat\na:=a+1\nuntil\na>9"},
    };
    for (const TRow& row : rows) {
        SCOPED_TRACE(row.Name);
        const TConstructInsertion insertion = PlaceConstruct(ConstructInfo(TConstruct::Repeat), row.LineLength, row.Column);
        EXPECT_EQ(insertion.Column, row.Expected);
        EXPECT_EQ(insertion.Text, row.Text);
        EXPECT_EQ(insertion.Text.substr(insertion.FirstField, insertion.FirstFieldLength), "a:=a+1");
    }
    // The first field on the first line, below a line: one past the line break.
    const TConstructInsertion below = PlaceConstruct(ConstructInfo(TConstruct::Assignment), 5, 5);
    EXPECT_EQ(below.Text, "\na:=a+1");
    EXPECT_EQ(below.Text.substr(below.FirstField, below.FirstFieldLength), "a");
}

TEST(ConstructsTest, KeywordCompletionOffersTheKeywordsALineCanStillBecome)
{
    struct TRow {
        const char* Typed;
        std::size_t Minimum;
        std::vector<std::string_view> Expected;
    };
    // Minimum is the least number of typed characters that gets an offer. The order of the offers
    // counts as well: "end." comes before "else". The two rows with TypingCompletionMinimum hold
    // it at 2, since "th" is completed while "u" is not, although "until" begins with it.
    const TRow rows[] = {
        {"rep", 2, {"repeat"}},
        {"repea", 2, {"repeat"}},
        {"repeat", 2, {}},    // a keyword already
        {"repeats", 2, {}},   // no keyword
        {"e", 2, {}},         // one letter begins statements too
        {"e", 1, {"end.", "else"}},
        {"en", 2, {"end."}},
        {"end", 2, {"end."}},
        {"i", 1, {"if"}},
        {"if", 1, {}},
        {"", 0, {}},
        {"a:", 1, {}},
        {"Rep", 1, {}},       // keywords are case-sensitive
        {" rep", 1, {}},      // and never trimmed
        {"th", TypingCompletionMinimum, {"then"}},
        {"u", TypingCompletionMinimum, {}},
    };
    for (const TRow& row : rows) {
        SCOPED_TRACE(row.Typed);
        EXPECT_EQ(KeywordCompletions(row.Typed, row.Minimum), row.Expected);
    }
}

} // namespace
} // namespace kindra
