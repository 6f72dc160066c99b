#include "files/FileError.h"
#include "tests/files/TempFolder.h"
#include "files/TextFile.h"

#include <gtest/gtest.h>

#include <cerrno>

namespace kindra {
namespace {

using test::TTempFolder;

struct TReadCase {
    const char* Name;
    std::string Bytes;
    std::vector<std::string> Lines;
};

void PrintTo(const TReadCase& row, std::ostream* out)
{
    *out << row.Name;
}

class ReadingRules : public testing::TestWithParam<TReadCase> {};

// Through a real file, as Open, Commands and Errors read one.
TEST_P(ReadingRules, FileReadsAsTheseLines)
{
    TTempFolder folder;
    test::WriteBytes(folder / "in.kdf", GetParam().Bytes);
    const TTextReadResult result = ReadTextFile((folder / "in.kdf").string());
    ASSERT_TRUE(result.Ok) << result.ErrorNumber;
    EXPECT_EQ(result.Lines, GetParam().Lines);
}

INSTANTIATE_TEST_SUITE_P(
    TextFile, ReadingRules,
    testing::Values(
        TReadCase{"EmptyFileHasNoLines", "", {}},
        TReadCase{"LfEndsALine", "var\nbegin\n", {"var", "begin"}},
        TReadCase{"CrLfEndsALine", "var\r\nbegin\r\n", {"var", "begin"}},
        TReadCase{"MixedBreaks", "a\r\nb\nc\r\n", {"a", "b", "c"}},
        TReadCase{"LastLineWithoutBreakIsRead", "var\r\nend.", {"var", "end."}},
        TReadCase{"FinalBreakAddsNoEmptyLine", "end.\r\n", {"end."}},
        TReadCase{"LoneCrIsDropped", "a\rb\r\n", {"ab"}},
        TReadCase{"CrAtTheVeryEndIsDropped", "a\r", {"a"}},
        TReadCase{"CrBeforeCrLfIsDropped", "a\r\r\nb", {"a", "b"}},
        TReadCase{"EmptyLinesAreKept", "a\r\n\r\n\r\nb\r\n", {"a", "", "", "b"}},
        TReadCase{"OnlyABreakIsOneEmptyLine", "\r\n", {""}},
        TReadCase{"BlanksAndTabsAreKept", " a \t\r\n", {" a \t"}},
        TReadCase{"NulAndHighBytesAreKept", std::string("a\0b\xe9\n", 5), {std::string("a\0b\xe9", 4)}},
        TReadCase{"LongLineIsReadWhole", std::string(200000, 'x') + "\r\nend.", {std::string(200000, 'x'), "end."}}),
    [](const testing::TestParamInfo<TReadCase>& row) { return row.param.Name; });

TEST(TextFile, WritesEveryLineUnchangedWithCrLf)
{
    TTempFolder folder;
    const std::vector<std::string> lines{"var", " a,b:dint\t", "", "x\ry"};
    ASSERT_EQ(WriteTextFile((folder / "w.kdf").string(), lines).ErrorNumber, 0);
    EXPECT_EQ(test::ReadBytes(folder / "w.kdf"), "var\r\n a,b:dint\t\r\n\r\nx\ry\r\n");
    ASSERT_EQ(SaveTextFile((folder / "s.kdf").string(), lines), 0);
    EXPECT_EQ(test::ReadBytes(folder / "s.kdf"), "var\r\n a,b:dint\t\r\n\r\nx\ry\r\n");
}

TEST(TextFile, NoLinesMakeAnEmptyFile)
{
    TTempFolder folder;
    test::WriteBytes(folder / "old.kdf", "old\r\n");
    ASSERT_EQ(SaveTextFile((folder / "old.kdf").string(), {}), 0);
    EXPECT_EQ(test::ReadBytes(folder / "old.kdf"), "");
}

TEST(TextFile, WhatIsWrittenReadsBackTheSame)
{
    TTempFolder folder;
    const std::vector<std::string> lines{"var", "", "  ", std::string(100000, 'y'), "end."};
    ASSERT_EQ(SaveTextFile((folder / "p.kdf").string(), lines), 0);
    EXPECT_EQ(ReadTextFile((folder / "p.kdf").string()).Lines, lines);
}

TEST(TextFile, ReadingAMissingFileIsFileNotFound)
{
    TTempFolder folder;
    const TTextReadResult result = ReadTextFile((folder / "none.kdf").string());
    EXPECT_FALSE(result.Ok);
    EXPECT_TRUE(result.Lines.empty());
    EXPECT_EQ(WithFullStop(FileErrorMessage(result.ErrorNumber)), "File not found.");
}

TEST(TextFile, ReadingAFolderFails)
{
    // Opening a folder for reading succeeds; reading from it does not, also for root.
    TTempFolder folder;
    const TTextReadResult result = ReadTextFile(folder.Path().string());
    EXPECT_FALSE(result.Ok);
    EXPECT_EQ(result.ErrorNumber, EISDIR);
    EXPECT_EQ(WithFullStop(FileErrorMessage(result.ErrorNumber)), "File access denied.");
}

TEST(TextFile, ReadingAFileWithoutReadPermissionIsAccessDenied)
{
    if (test::RunningAsRoot())
        GTEST_SKIP() << "root reads every file";
    TTempFolder folder;
    test::WriteBytes(folder / "secret.kdf", "var\r\n");
    std::filesystem::permissions(folder / "secret.kdf", std::filesystem::perms::owner_write);
    const TTextReadResult result = ReadTextFile((folder / "secret.kdf").string());
    EXPECT_FALSE(result.Ok);
    EXPECT_EQ(WithFullStop(FileErrorMessage(result.ErrorNumber)), "File access denied.");
}

struct TMessageCase {
    const char* Name;
    int ErrorNumber;
    const char* BoxText;
};

void PrintTo(const TMessageCase& row, std::ostream* out)
{
    *out << row.Name;
}

class ErrorBoxText : public testing::TestWithParam<TMessageCase> {};

TEST_P(ErrorBoxText, ForTheSystemsErrorNumber)
{
    EXPECT_EQ(WithFullStop(FileErrorMessage(GetParam().ErrorNumber)), GetParam().BoxText);
}

INSTANTIATE_TEST_SUITE_P(
    FileError, ErrorBoxText,
    testing::Values(TMessageCase{"NoSuchFile", ENOENT, "File not found."},
                    TMessageCase{"PermissionDenied", EACCES, "File access denied."},
                    TMessageCase{"ReadOnlyFileSystem", EROFS, "File access denied."},
                    TMessageCase{"IsAFolder", EISDIR, "File access denied."},
                    TMessageCase{"NoSpaceLeft", ENOSPC, "Disk full."},
                    TMessageCase{"QuotaExceeded", EDQUOT, "Disk full."},
                    TMessageCase{"UnknownNumberIsNamed", EIO, "I/O error 5."},
                    TMessageCase{"NumberWithoutAnyMeaning", 98765, "I/O error 98765."}),
    [](const testing::TestParamInfo<TMessageCase>& row) { return row.param.Name; });

TEST(FileError, FullStopIsAddedOnlyWhenMissing)
{
    EXPECT_EQ(WithFullStop(NoDefaultPrinterMessage), "There is no default printer currently selected.");
    EXPECT_EQ(WithFullStop("Done."), "Done.");
    EXPECT_EQ(WithFullStop(""), ".");
}

} // namespace
} // namespace kindra
