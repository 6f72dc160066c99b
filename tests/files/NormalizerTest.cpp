#include "files/FileError.h"
#include "files/Normalizer.h"
#include "tests/files/TempFolder.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>

namespace kindra {
namespace {

namespace fs = std::filesystem;
using test::TTempFolder;
using TLines = std::vector<std::string>;

struct TNormalizeCase {
    const char* Name;
    TLines Pane;
    TLines Normalized;
};

void PrintTo(const TNormalizeCase& row, std::ostream* out)
{
    *out << row.Name;
}

class NormalizeTable : public testing::TestWithParam<TNormalizeCase> {};

TEST_P(NormalizeTable, Tokens)
{
    EXPECT_EQ(NormalizeLines(GetParam().Pane), GetParam().Normalized);
}

INSTANTIATE_TEST_SUITE_P(
    Normalizer, NormalizeTable,
    testing::Values(
        // One row per line of the examples the command is defined by.
        TNormalizeCase{"Declaration", {"var a,b:dint;"}, {"var", "a,b:dint"}},
        TNormalizeCase{"BeginAndStatements", {"begin a:=5; b:=a*2;"}, {"begin", "a:=5", "b:=a*2"}},
        TNormalizeCase{"IfConstruction",
                       {"if a<b then c:=1 else c:=2;"},
                       {"if", "a<b", "then", "c:=1", "else", "c:=2"}},
        TNormalizeCase{"RepeatLoop", {"repeat a:=a+1; until a>9"}, {"repeat", "a:=a+1", "until", "a>9"}},
        TNormalizeCase{"End", {"end."}, {"end."}},
        TNormalizeCase{"BlanksAroundAnOperatorCutTheStatement", {"a := 5"}, {"a", ":=", "5"}},
        TNormalizeCase{"RunsOfSeparatorsYieldNoEmptyLine", {"a:=5;;; ;b:=2"}, {"a:=5", "b:=2"}},
        TNormalizeCase{"LineOfBlanksYieldsNothingAndDoesNotEndTheWalk", {"   ", "end."}, {"end."}},
        TNormalizeCase{"FourLinesThenAnEmptyLine",
                       {"var a,b:dint;", "begin a:=5; b:=a*2;", "if a<b then c:=1 else c:=2;", "end.", "",
                        "repeat a:=a+1; until a>9"},
                       {"var", "a,b:dint", "begin", "a:=5", "b:=a*2", "if", "a<b", "then", "c:=1", "else",
                        "c:=2", "end."}},
        // Edge cases.
        TNormalizeCase{"EmptyPane", {}, {}},
        TNormalizeCase{"EmptyFirstLineDropsEverything", {"", "var", "begin"}, {}},
        TNormalizeCase{"AlreadyNormalizedComesBackUnchanged",
                       {"var", "a:dint", "begin", "a:=1", "end.", "", "note"},
                       {"var", "a:dint", "begin", "a:=1", "end."}},
        TNormalizeCase{"TokenEndsAtTheEndOfItsLine", {"var", "a:dint"}, {"var", "a:dint"}},
        TNormalizeCase{"LineEndingInASeparator", {"a:=1;", "b:=2 "}, {"a:=1", "b:=2"}},
        TNormalizeCase{"LeadingSeparators", {" ;a"}, {"a"}},
        TNormalizeCase{"SingleCharacterTokens", {"a b;c"}, {"a", "b", "c"}},
        TNormalizeCase{"TabStaysInsideItsToken", {"a:=5\t", "a\tb c"}, {"a:=5\t", "a\tb", "c"}},
        TNormalizeCase{"OtherPunctuationIsNoSeparator", {"a,b:dint.x"}, {"a,b:dint.x"}}),
    [](const testing::TestParamInfo<TNormalizeCase>& row) { return row.param.Name; });

TEST(Normalizer, ResultNeverHoldsAnEmptyLine)
{
    const TLines tokens = NormalizeLines(TLines{"; ;", "a;;b", " ", ";", "c "});
    EXPECT_EQ(tokens, (TLines{"a", "b", "c"}));
}

const TLines FreeForm{"var a,b:dint;", "begin a:=5; b:=a*2;", "end.", "", "gone"};

TEST(ScratchFile, HoldsExactlyTheNewLinesWithCrLf)
{
    TTempFolder folder;
    const TNormalizeResult result = NormalizeThroughScratchFile(folder.Path(), FreeForm);
    ASSERT_TRUE(result.Ok) << result.ErrorNumber;
    EXPECT_EQ(result.Lines, (TLines{"var", "a,b:dint", "begin", "a:=5", "b:=a*2", "end."}));
    EXPECT_EQ(test::ReadBytes(folder / ScratchFileName), "var\r\na,b:dint\r\nbegin\r\na:=5\r\nb:=a*2\r\nend.\r\n");
}

TEST(ScratchFile, EmptyPaneLeavesAnEmptyScratchFile)
{
    TTempFolder folder;
    const TNormalizeResult result = NormalizeThroughScratchFile(folder.Path(), TLines{"", "var"});
    ASSERT_TRUE(result.Ok);
    EXPECT_TRUE(result.Lines.empty());
    ASSERT_TRUE(fs::exists(folder / ScratchFileName));
    EXPECT_EQ(test::ReadBytes(folder / ScratchFileName), "");
}

TEST(ScratchFile, AnEarlierScratchFileIsEmptiedFirst)
{
    TTempFolder folder;
    test::WriteBytes(folder / ScratchFileName, std::string(1000, 'z') + "\r\n");
    const TNormalizeResult result = NormalizeThroughScratchFile(folder.Path(), TLines{"end."});
    ASSERT_TRUE(result.Ok);
    EXPECT_EQ(result.Lines, TLines{"end."});
    EXPECT_EQ(test::ReadBytes(folder / ScratchFileName), "end.\r\n");
}

// The pane receives what the file gives back: a lone CR in a token is written
// unchanged but dropped on reading.
TEST(ScratchFile, LinesComeFromTheFileNotFromTheTokens)
{
    TTempFolder folder;
    const TNormalizeResult result = NormalizeThroughScratchFile(folder.Path(), TLines{"a\rb c"});
    ASSERT_TRUE(result.Ok);
    EXPECT_EQ(test::ReadBytes(folder / ScratchFileName), "a\rb\r\nc\r\n");
    EXPECT_EQ(result.Lines, (TLines{"ab", "c"}));
}

TEST(ScratchFile, MissingFolderFailsAtCreating)
{
    TTempFolder folder;
    const TNormalizeResult result = NormalizeThroughScratchFile(folder / "gone", FreeForm);
    EXPECT_FALSE(result.Ok);
    EXPECT_TRUE(result.Lines.empty());
    EXPECT_EQ(result.FailedStep, TNormalizeStep::CreateScratch);
    EXPECT_EQ(WithFullStop(FileErrorMessage(result.ErrorNumber)), "File not found.");
}

TEST(ScratchFile, FolderInTheScratchFilesPlaceFailsAtCreating)
{
    TTempFolder folder;
    fs::create_directory(folder / ScratchFileName);
    const TNormalizeResult result = NormalizeThroughScratchFile(folder.Path(), FreeForm);
    EXPECT_FALSE(result.Ok);
    EXPECT_EQ(result.FailedStep, TNormalizeStep::CreateScratch);
    EXPECT_EQ(WithFullStop(FileErrorMessage(result.ErrorNumber)), "File access denied.");
}

TEST(ScratchFile, FolderWithoutWritePermissionFailsAtCreating)
{
    if (test::RunningAsRoot())
        GTEST_SKIP() << "root writes into every folder";
    TTempFolder folder;
    fs::permissions(folder.Path(), fs::perms::owner_read | fs::perms::owner_exec);
    const TNormalizeResult result = NormalizeThroughScratchFile(folder.Path(), FreeForm);
    fs::permissions(folder.Path(), fs::perms::owner_all);
    EXPECT_FALSE(result.Ok);
    EXPECT_EQ(result.FailedStep, TNormalizeStep::CreateScratch);
    EXPECT_EQ(WithFullStop(FileErrorMessage(result.ErrorNumber)), "File access denied.");
}

// "normal.di" as a link to /dev/full: created fine, every write refused.
TEST(ScratchFile, FullDiskFailsAtWriting)
{
    TTempFolder folder;
    fs::create_symlink("/dev/full", folder / ScratchFileName);
    const TNormalizeResult result = NormalizeThroughScratchFile(folder.Path(), FreeForm);
    EXPECT_FALSE(result.Ok);
    EXPECT_TRUE(result.Lines.empty());
    EXPECT_EQ(result.FailedStep, TNormalizeStep::WriteScratch);
    EXPECT_EQ(WithFullStop(FileErrorMessage(result.ErrorNumber)), "Disk full.");
}

// A scratch file that may be written but not read: the failure comes when reading
// back, after the whole file was written.
TEST(ScratchFile, UnreadableScratchFileFailsAtReading)
{
    if (test::RunningAsRoot())
        GTEST_SKIP() << "root reads every file";
    TTempFolder folder;
    test::WriteBytes(folder / ScratchFileName, "");
    fs::permissions(folder / ScratchFileName, fs::perms::owner_write);
    const TNormalizeResult result = NormalizeThroughScratchFile(folder.Path(), FreeForm);
    EXPECT_FALSE(result.Ok);
    EXPECT_TRUE(result.Lines.empty());
    EXPECT_EQ(result.FailedStep, TNormalizeStep::ReadScratch);
    EXPECT_EQ(WithFullStop(FileErrorMessage(result.ErrorNumber)), "File access denied.");
}

} // namespace
} // namespace kindra
