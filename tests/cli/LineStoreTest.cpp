// The program lines of run and check as kindra-cli keeps them: read from a file into
// one buffer with their ends, and handed to the workspace as views into it.
#include "cli/CliHost.h"
#include "cli/LineStoreHost.h"

#include "interpreter/LineTexts.h"
#include "workspace/LinesWorkspaceHost.h"
#include "workspace/Workspace.h"

#include "tests/files/TempFolder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace kindra::cli {
namespace {

std::vector<std::string> Lines(const TLineTexts& texts)
{
    std::vector<std::string> lines;
    for (std::size_t n = 0; n < texts.size(); ++n)
        lines.emplace_back(texts[n]);
    return lines;
}

// The reader takes a file in blocks of this many bytes.
constexpr std::size_t ReadBlock = std::size_t{1} << 18;

struct TReadCase {
    const char* Name;
    std::string Bytes;
    std::vector<std::string> Whole;      // every line
    std::vector<std::string> UpToEmpty;  // those before the first empty one
};

std::vector<TReadCase> ReadCases()
{
    const std::string longLine(ReadBlock - 1, 'a'); // its CR on one side of a block's end, its LF on the other
    return {
        {"line feeds", "var\na:dint\nbegin\nend.\n", {"var", "a:dint", "begin", "end."}, {"var", "a:dint", "begin", "end."}},
        {"CR LF", "var\r\nbegin\r\nend.\r\n", {"var", "begin", "end."}, {"var", "begin", "end."}},
        {"last line without an end", "var\r\nbegin\r\nend.", {"var", "begin", "end."}, {"var", "begin", "end."}},
        {"lone CR dropped", "a:=\r1\nb\r", {"a:=1", "b"}, {"a:=1", "b"}},
        {"empty file", "", {}, {}},
        {"first line empty", "\r\nvar\r\n", {"", "var"}, {}},
        {"first empty line ends the scan", "var\nbegin\n\nend.\n\nx\n", {"var", "begin", "", "end.", "", "x"},
         {"var", "begin"}},
        {"empty last line", "a\n\n", {"a", ""}, {"a"}},
        {"byte order mark", "\xEF\xBB\xBFvar\nbegin\n", {"var", "begin"}, {"var", "begin"}},
        {"NUL bytes", std::string("a\0b\nc\n", 6), {std::string("a\0b", 3), "c"}, {std::string("a\0b", 3), "c"}},
        {"Latin-1", "v\xE9t\na:=1\n", {"v\xC3\xA9t", "a:=1"}, {"v\xC3\xA9t", "a:=1"}},
        // The line behind the empty one is not UTF-8, so the kept line reads as Latin-1.
        {"Latin-1 decided behind the empty line", "a\xC3\xA9\n\n\xE9\n", {"a\xC3\x83\xC2\xA9", "", "\xC3\xA9"},
         {"a\xC3\x83\xC2\xA9"}},
        {"UTF-8 kept", "a\xC3\xA9\n\nb\n", {"a\xC3\xA9", "", "b"}, {"a\xC3\xA9"}},
        {"line across the reader's block", longLine + "\r\nb\r\n", {longLine, "b"}, {longLine, "b"}},
        {"line ending at the reader's block", std::string(ReadBlock - 2, 'c') + "\r\n\r\nd",
         {std::string(ReadBlock - 2, 'c'), "", "d"}, {std::string(ReadBlock - 2, 'c')}},
    };
}

// Both forms of LoadProgram read the same lines, and the lines the window reads.
TEST(LineStoreTest, ReadsLinesAsTheWindowDoes)
{
    test::TTempFolder folder;
    for (const TReadCase& one : ReadCases()) {
        SCOPED_TRACE(one.Name);
        const std::string file = (folder / "program.kdf").string();
        test::WriteBytes(file, one.Bytes);
        for (const TProgramPart part : {TProgramPart::Whole, TProgramPart::UpToFirstEmpty}) {
            const std::vector<std::string>& expected = part == TProgramPart::Whole ? one.Whole : one.UpToEmpty;
            TLineTexts store;
            std::string message;
            ASSERT_TRUE(LoadProgram(file, store, part, &message)) << message;
            EXPECT_EQ(Lines(store), expected);
            std::vector<std::string> strings;
            ASSERT_TRUE(LoadProgram(file, strings, part, &message)) << message;
            EXPECT_EQ(strings, expected);
        }
    }
}

TEST(LineStoreTest, MissingFileKeepsNothing)
{
    test::TTempFolder folder;
    TLineTexts store;
    store.push_back("earlier");
    std::string message;
    EXPECT_FALSE(LoadProgram((folder / "none.kdf").string(), store, TProgramPart::UpToFirstEmpty, &message));
    EXPECT_EQ(message, "File not found.");
    EXPECT_EQ(Lines(store), std::vector<std::string>{"earlier"});
}

// Lines of every length, empty ones among them, pushed past many growths of the
// buffer: each reads back whole, also those that landed just before or after a growth.
TEST(LineStoreTest, LinesSurviveTheBuffersGrowth)
{
    TLineTexts store;
    std::vector<std::string> lines;
    for (int n = 0; n < 3000; ++n) {
        lines.push_back(std::string(static_cast<std::size_t>(n * 7 % 61), static_cast<char>('a' + n % 26)));
        store.push_back(lines.back());
    }
    EXPECT_TRUE(store == std::span<const std::string>(lines));
    const TLineTexts copy = store;
    store.clear();
    EXPECT_TRUE(store.empty());
    EXPECT_TRUE(copy == std::span<const std::string>(lines));
}

class TKeepingStoreHost final : public TLineStoreHost {
public:
    using TLineStoreHost::TLineStoreHost;
    void AppendOutput(std::string_view line) override { Output.emplace_back(line); }
    std::vector<std::string> Output;
};

class TKeepingStringsHost final : public TLinesWorkspaceHost {
public:
    using TLinesWorkspaceHost::TLinesWorkspaceHost;
    void AppendOutput(std::string_view line) override { Output.emplace_back(line); }
    std::vector<std::string> Output;
};

TLineTexts Store(const std::vector<std::string>& lines)
{
    TLineTexts store;
    for (const std::string& line : lines)
        store.push_back(line);
    return store;
}

TEST(LineStoreTest, HostAnswersFromItsStore)
{
    TKeepingStoreHost host(Store({"var", "", "b"}));
    std::string scratch = "untouched";
    const std::string_view first = host.ProgramLineView(0, scratch);
    EXPECT_EQ(first, "var");
    EXPECT_EQ(first.data(), host.Program()[0].data()); // a view into the store, no copy
    EXPECT_EQ(scratch, "untouched");
    EXPECT_EQ(host.ProgramLine(2), "b");
    for (const int32_t outside : {-1, 3, 4}) {
        EXPECT_EQ(host.ProgramLineView(outside, scratch), "");
        EXPECT_EQ(host.ProgramLine(outside), "");
    }
    EXPECT_TRUE(host.ProgramLinesHeld());
}

// The check and the run over the store host, which the core reads in place, give the
// log and the findings they give over a host that copies each line out.
TEST(LineStoreTest, CheckAndRunAsOverCopiedLines)
{
    const std::vector<std::vector<std::string>> programs{
        {"var", "a,b:dint", "begin", "a:=3", "repeat", "a:=a-1", "b:=b+a", "until", "a=0", "end."},
        {"var", "a,b:dint", "c:dint", "begin", "a:=1", "end."},               // "#33" warnings for b and c
        {"var", "a:dint", "begin", "a:=1", "begin", "a:=a/0", "end."},        // a second "begin"
        {"var", "a:dint", "begin", "if", "a<1", "then", "a:=2", "end.", "", "a:=9"}, // an unclosed "if"
        {"var", "a:dint", "begin", "a:=a+1", "end"},                           // no "end."
        {},
    };
    for (const std::vector<std::string>& program : programs) {
        SCOPED_TRACE(program.empty() ? std::string("empty") : program.back());
        TKeepingStoreHost held(Store(program));
        TKeepingStringsHost copied(program);
        TWorkspace heldSpace(held);
        TWorkspace copiedSpace(copied);
        heldSpace.Check();
        copiedSpace.Check();
        EXPECT_EQ(held.Output, copied.Output);
        const std::vector<TFinding> heldFindings(heldSpace.CheckFindings().begin(), heldSpace.CheckFindings().end());
        ASSERT_EQ(heldFindings, std::vector<TFinding>(copiedSpace.CheckFindings().begin(), copiedSpace.CheckFindings().end()));
        for (const TFinding& finding : heldFindings)
            EXPECT_EQ(heldSpace.MarkLine(finding), copiedSpace.MarkLine(finding));
        held.Output.clear();
        copied.Output.clear();
        for (TWorkspace* space : {&heldSpace, &copiedSpace}) {
            space->BeginRun();
            space->RunInSlices([] { return uint64_t{1} << 20; });
        }
        EXPECT_EQ(held.Output, copied.Output);
        EXPECT_EQ(heldSpace.Watch(), copiedSpace.Watch());
    }
}

} // namespace
} // namespace kindra::cli
