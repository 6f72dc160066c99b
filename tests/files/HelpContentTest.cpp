#include "files/BuildSettings.h"
#include "files/HelpText.h"
#include "interpreter/LogCategories.h"
#include "tests/files/TempFolder.h"
#include "files/TextFile.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <optional>
#include <string_view>
#include <utility>

#include "checker/SyntaxCheck.h"
#include "interpreter/RunDriver.h"
#include "interpreter/SystemTexts.h"
#include "tests/support/TestHost.h"

namespace kindra {
namespace {

namespace fs = std::filesystem;
using TLines = std::vector<std::string>;

const fs::path Sources = KINDRA_DATA_DIR;

// The source's lines; none when it cannot be read, which every test below notices.
// No assertion here: the examples are read before the tests start.
TLines HelpLines(std::string_view name)
{
    return ReadTextFile((Sources / name).string()).Lines;
}

// One entry of error.li: the code's heading, then a wrong example, the lines that the
// check (or a run) writes for it that begin with "#", and a right example. The
// examples list each program line as its number, two blanks and the text:
//
//   #14  "until" without "repeat"
//   ...
//   Wrong:
//      0  var
//      ...
//   The check writes:
//     #14 -> 4
//     #X02 - process stopped
//   Right:
//      0  var
struct THelpEntry {
    std::string Code; // "#01" ... "#X05"; "#33" for the heading "#33[x]"
    TLines Wrong;
    TLines Writes;
    TLines Right;
    bool ByRun = false;     // "The run writes:" rather than "The check writes:"
    bool Numbered = true;   // every example line carries its own line number
};

void PrintTo(const THelpEntry& entry, std::ostream* out)
{
    *out << entry.Code;
}

bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

// "#14  ..." or "#X01  ..." or "#33[x]  ...": the code, or nothing for another line.
std::optional<std::string> HeadingCode(std::string_view line)
{
    std::size_t i = 1;
    if (line.empty() || line[0] != '#')
        return std::nullopt;
    if (i < line.size() && line[i] == 'X')
        ++i;
    if (i + 2 > line.size() || !IsDigit(line[i]) || !IsDigit(line[i + 1]))
        return std::nullopt;
    const std::string code(line.substr(0, i + 2));
    std::string_view rest = line.substr(i + 2);
    if (rest.starts_with("[x]"))
        rest.remove_prefix(3);
    if (!rest.starts_with("  ") || rest.size() < 3 || rest[2] == ' ')
        return std::nullopt;
    return code;
}

// "   4  a:=1" -> 4 and "a:=1"; "   4" alone is an empty program line.
std::optional<std::pair<std::size_t, std::string>> ProgramLine(std::string_view line)
{
    std::size_t i = 0;
    while (i < line.size() && line[i] == ' ')
        ++i;
    const std::size_t digits = i;
    while (i < line.size() && IsDigit(line[i]))
        ++i;
    if (digits == 0 || i == digits)
        return std::nullopt;
    const std::size_t number = std::stoul(std::string(line.substr(digits, i - digits)));
    if (i == line.size())
        return std::pair{number, std::string()};
    if (!line.substr(i).starts_with("  "))
        return std::nullopt;
    return std::pair{number, std::string(line.substr(i + 2))};
}

std::vector<THelpEntry> ErrorHelpEntries()
{
    enum class TPart { None, Wrong, Writes, Right } part = TPart::None;
    std::vector<THelpEntry> entries;
    for (const std::string& line : HelpLines(ErrorsHelpFile)) {
        if (const auto code = HeadingCode(line)) {
            entries.push_back({*code, {}, {}, {}, false, true});
            part = TPart::None;
            continue;
        }
        if (entries.empty())
            continue;
        THelpEntry& entry = entries.back();
        const auto programLine = ProgramLine(line);
        if (line == "Wrong:") {
            part = TPart::Wrong;
        } else if (line == "Right:") {
            part = TPart::Right;
        } else if (line == "The check writes:" || line == "The run writes:") {
            part = TPart::Writes;
            entry.ByRun = line == "The run writes:";
        } else if ((part == TPart::Wrong || part == TPart::Right) && programLine) {
            TLines& program = part == TPart::Wrong ? entry.Wrong : entry.Right;
            if (programLine->first != program.size())
                entry.Numbered = false;
            program.push_back(programLine->second);
        } else if (part == TPart::Writes && line.starts_with("  #")) {
            entry.Writes.push_back(line.substr(2));
        } else {
            part = TPart::None;
        }
    }
    return entries;
}

std::vector<std::string> AllCodes()
{
    std::vector<std::string> codes;
    for (const TErrorCodeInfo& info : ErrorCodeTable())
        codes.emplace_back(info.Code);
    return codes;
}

TEST(ErrorHelp, ExplainsEveryCodeOnceInTheOrderOfTheCodes)
{
    std::vector<std::string> explained;
    for (const THelpEntry& entry : ErrorHelpEntries())
        explained.push_back(entry.Code);
    EXPECT_EQ(explained, AllCodes());
}

TEST(ErrorHelp, EveryEntryShowsItsCodeInAWrongExampleBesideARightOne)
{
    for (const THelpEntry& entry : ErrorHelpEntries()) {
        SCOPED_TRACE(entry.Code);
        EXPECT_FALSE(entry.Wrong.empty());
        EXPECT_FALSE(entry.Right.empty());
        EXPECT_TRUE(entry.Numbered) << "an example line's number is not its line number";
        EXPECT_NE(entry.Wrong, entry.Right);
        EXPECT_TRUE(std::any_of(entry.Writes.begin(), entry.Writes.end(), [&](const std::string& written) {
            return written.starts_with(entry.Code + " ") || written.starts_with(entry.Code + "[");
        })) << "the listed lines do not show the code";
    }
}

// Both texts are appended line by line to the output pane: an empty line in them would
// end what Save and Print take of the log, and a long one does not fit the pane.
TEST(HelpTexts, PlainAsciiWithoutEmptyLinesFramedLikeTheAboutBlock)
{
    for (const auto& [name, topic] : {std::pair{CommandsHelpFile, "commands"}, std::pair{ErrorsHelpFile, "errors"}}) {
        SCOPED_TRACE(std::string(name));
        const TLines lines = HelpLines(name);
        ASSERT_GE(lines.size(), 2u);
        EXPECT_EQ(lines.front(), std::string("START OF HELP -> ") + topic);
        EXPECT_EQ(lines.back(), std::string("END OF HELP -> ") + topic);
        for (std::size_t i = 0; i < lines.size(); ++i) {
            const std::string& line = lines[i];
            EXPECT_FALSE(line.empty()) << "line " << i;
            EXPECT_LE(line.size(), 60u) << "line " << i << ": " << line;
            EXPECT_TRUE(std::all_of(line.begin(), line.end(), [](char c) { return c >= ' ' && c <= '~'; }))
                << "line " << i << ": " << line;
        }
        const std::string bytes = [&] {
            std::string all;
            for (const std::string& line : lines)
                all += line + '\n';
            return all;
        }();
        EXPECT_EQ(test::ReadBytes(Sources / name), bytes) << "the file is not plain LF-ended text";
    }
}

TEST(CommandHelp, NamesEveryButtonAndEveryLogOption)
{
    const TLines lines = HelpLines(CommandsHelpFile);
    auto has = [&](const std::string& text) { return std::find(lines.begin(), lines.end(), text) != lines.end(); };
    for (const char* hint : {"New", "Open", "Save", "Print", "Background settings", "Font settings", "Clear",
                             "Normalize", "Syntax check", "Execute", "Step-by-step", "Stop step-by-step",
                             "Commands", "Errors", "About", "LOGO", "LOG OPTIONS", "WATCH"})
        EXPECT_TRUE(has(hint)) << hint;
    for (const TLogCategoryInfo& category : LogCategoryTable)
        EXPECT_TRUE(has(std::string(category.ItemText))) << category.ItemText;
}

// The programs are built one folder below the build's top; from there the installed
// layout's relative path must reach the build tree's copies of the help texts.
TEST(HelpTexts, ProgramsInTheBuildTreeFindTheCurrentTexts)
{
    const std::vector<fs::path> folders = HelpTextFolders(fs::path(KINDRA_BUILD_DIR) / "no-such-folder",
                                                          fs::path(KINDRA_BUILD_DIR) / "app");
    for (const std::string_view name : {CommandsHelpFile, ErrorsHelpFile}) {
        const TTextReadResult found = ReadHelpText(name, folders);
        ASSERT_TRUE(found.Ok) << name;
        EXPECT_EQ(found.Lines, HelpLines(name)) << name;
    }
}

TLines HashLines(const TLines& output)
{
    TLines written;
    std::copy_if(output.begin(), output.end(), std::back_inserter(written),
                 [](const std::string& line) { return line.starts_with("#"); });
    return written;
}

TLines CheckWrites(const TLines& program)
{
    test::TFreshState fresh;
    fresh.Host.Program = program;
    RunSyntaxCheck(fresh.Host, fresh.State.SectionLines, fresh.State.LastError);
    return HashLines(fresh.Host.Output);
}

// A bounded run: an example that loops for ever is a fault of the example, not a hang.
TLines RunWrites(const TLines& program)
{
    test::TFreshState fresh;
    fresh.Host.Program = program;
    TRun run(fresh.State);
    run.Begin();
    uint64_t slices = 0;
    RunInSlices(run, [&slices]() -> uint64_t { return ++slices <= 4 ? 100000 : 0; });
    EXPECT_LE(slices, 4u) << "the example runs without end";
    return HashLines(fresh.Host.Output);
}

class ErrorHelpExample : public testing::TestWithParam<THelpEntry> {};

TEST_P(ErrorHelpExample, WrongOneWritesExactlyTheLinesShown)
{
    const THelpEntry& entry = GetParam();
    EXPECT_EQ(entry.ByRun ? RunWrites(entry.Wrong) : CheckWrites(entry.Wrong), entry.Writes);
}

TEST_P(ErrorHelpExample, RightOneIsACorrectProgram)
{
    const THelpEntry& entry = GetParam();
    EXPECT_EQ(CheckWrites(entry.Right), TLines{});
    EXPECT_EQ(RunWrites(entry.Right), TLines{});
}

INSTANTIATE_TEST_SUITE_P(ErrorHelp, ErrorHelpExample, testing::ValuesIn(ErrorHelpEntries()),
                         [](const testing::TestParamInfo<THelpEntry>& row) {
                             return row.param.Code.substr(1);
                         });

} // namespace
} // namespace kindra
