#include "files/FileError.h"
#include "tests/files/TempFolder.h"
#include "files/TextFile.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <memory>

#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

// GCC says that AddressSanitizer is on with a macro of its own, Clang through
// __has_feature; the test is nested because a compiler without __has_feature cannot
// read the call.
#if defined(__SANITIZE_ADDRESS__)
#define KINDRA_TEST_ADDRESS_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define KINDRA_TEST_ADDRESS_SANITIZER 1
#endif
#endif

namespace kindra {
namespace {

namespace fs = std::filesystem;
using test::TTempFolder;

struct TReadCase {
    const char* Name;
    std::string Bytes;
    std::vector<std::string> Lines;
    bool ByteOrderMark = false; // the file began with one, which is not in Lines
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
    EXPECT_EQ(result.HadByteOrderMark, GetParam().ByteOrderMark);
}

// Standard input, as kindra-cli reads "-", by the same rules.
TEST_P(ReadingRules, StreamReadsAsTheseLines)
{
    TTempFolder folder;
    test::WriteBytes(folder / "in.kdf", GetParam().Bytes);
    const std::unique_ptr<std::FILE, int (*)(std::FILE*)> stream(std::fopen((folder / "in.kdf").c_str(), "rb"),
                                                                 &std::fclose);
    ASSERT_TRUE(stream);
    const TTextReadResult result = ReadTextStream(stream.get());
    ASSERT_TRUE(result.Ok) << result.ErrorNumber;
    EXPECT_EQ(result.Lines, GetParam().Lines);
    EXPECT_EQ(result.HadByteOrderMark, GetParam().ByteOrderMark);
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
        TReadCase{"LongLineIsReadWhole", std::string(200000, 'x') + "\r\nend.", {std::string(200000, 'x'), "end."}},
        // A file is read a block at a time (a stream 64 KiB, a file 256 KiB): a line and
        // a CR LF go across the edges of the blocks whole.
        TReadCase{"CrLfAcrossTheStreamsBlockEdge", std::string((1 << 16) - 1, 'x') + "\r\nb",
                  {std::string((1 << 16) - 1, 'x'), "b"}},
        TReadCase{"CrLfAcrossTheFilesBlockEdge", std::string((1 << 18) - 1, 'x') + "\r\nb",
                  {std::string((1 << 18) - 1, 'x'), "b"}},
        TReadCase{"LoneCrsInALineAcrossManyBlocks", [] {
                      std::string bytes;
                      for (int i = 0; i < 3000; ++i)
                          bytes += std::string(333, 'y') + '\r';
                      return bytes + "\nend.";
                  }(),
                  {std::string(999000, 'y'), "end."}},
        // A byte order mark at the start is no part of line 0; anywhere else it is text.
        TReadCase{"ByteOrderMarkIsNoPartOfLineZero", "\xEF\xBB\xBFvar\r\nbegin\r\n", {"var", "begin"}, true},
        TReadCase{"ByteOrderMarkAlone", "\xEF\xBB\xBF", {}, true},
        TReadCase{"OnlyTheFirstByteOrderMarkGoes", "\xEF\xBB\xBF\xEF\xBB\xBF" "a\r\n", {"\xEF\xBB\xBF" "a"}, true},
        TReadCase{"ByteOrderMarkOnALaterLineStays", "a\r\n\xEF\xBB\xBF" "b", {"a", "\xEF\xBB\xBF" "b"}},
        TReadCase{"PartOfAByteOrderMarkStays", "\xEF\xBB" "a", {"\xEF\xBB" "a"}},
        TReadCase{"PartOfAByteOrderMarkAloneIsALine", "\xEF\xBB", {"\xEF\xBB"}},
        TReadCase{"ByteOrderMarkThenABreakIsOneEmptyLine", "\xEF\xBB\xBF\r\n", {""}, true},
        // Bytes of characters that an editor widget might take for breaks are no breaks:
        // U+2029, U+2028, U+FDD0, U+FDD1, a vertical tab and a form feed.
        TReadCase{"OnlyLfEndsALineWhateverTheOtherBytes",
                  "a\xE2\x80\xA9" "b\xE2\x80\xA8" "c\xEF\xB7\x90" "d\xEF\xB7\x91" "e\v\f\r\n",
                  {"a\xE2\x80\xA9" "b\xE2\x80\xA8" "c\xEF\xB7\x90" "d\xEF\xB7\x91" "e\v\f"}}),
    [](const testing::TestParamInfo<TReadCase>& row) { return row.param.Name; });

// A scan hands each line as it is read and stops handing when the taker has enough,
// as a run's reading does at the first empty line: what lies behind it is never handed.
TEST(TextFile, AScanHandsNoLineAfterTheTakerHasEnough)
{
    TTempFolder folder;
    test::WriteBytes(folder / "in.kdf", "\xEF\xBB\xBFvar\r\nbegin\r\n\r\nend.\r\n" + std::string(1 << 20, '\n'));
    std::vector<std::string> handed;
    const TLineTaker upToEmpty = [&handed](std::string_view line) {
        handed.emplace_back(line);
        return line.empty() ? TLineAnswer::Enough : TLineAnswer::Next;
    };
    const std::vector<std::string> expected{"var", "begin", ""};

    const TTextScanResult file = ScanTextFile((folder / "in.kdf").string(), upToEmpty);
    EXPECT_TRUE(file.Ok);
    EXPECT_TRUE(file.HadByteOrderMark);
    EXPECT_EQ(handed, expected);

    handed.clear();
    const std::unique_ptr<std::FILE, int (*)(std::FILE*)> stream(std::fopen((folder / "in.kdf").c_str(), "rb"),
                                                                 &std::fclose);
    ASSERT_TRUE(stream);
    const TTextScanResult fromStream = ScanTextStream(stream.get(), upToEmpty);
    EXPECT_TRUE(fromStream.Ok);
    EXPECT_TRUE(fromStream.HadByteOrderMark);
    EXPECT_EQ(handed, expected);
}

// After Enough a stream is still read to its end, so that standard input named twice
// ("run - -") finds nothing the second time, as when it was read whole; after Stop
// nothing more is read.
TEST(TextFile, AStreamIsReadToItsEndAfterEnoughButNotAfterStop)
{
    TTempFolder folder;
    const std::string bytes = "var\n\n" + std::string(1 << 20, 'z') + "\n";
    test::WriteBytes(folder / "in.kdf", bytes);
    for (const TLineAnswer last : {TLineAnswer::Enough, TLineAnswer::Stop}) {
        const std::unique_ptr<std::FILE, int (*)(std::FILE*)> stream(std::fopen((folder / "in.kdf").c_str(), "rb"),
                                                                     &std::fclose);
        ASSERT_TRUE(stream);
        int handed = 0;
        const TTextScanResult result = ScanTextStream(stream.get(), [&](std::string_view line) {
            ++handed;
            return line.empty() ? last : TLineAnswer::Next;
        });
        EXPECT_TRUE(result.Ok);
        EXPECT_EQ(handed, 2);
        if (last == TLineAnswer::Enough)
            EXPECT_EQ(std::ftell(stream.get()), static_cast<long>(bytes.size()));
        else
            EXPECT_LT(std::ftell(stream.get()), static_cast<long>(bytes.size()));
    }
}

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
    // A folder is no file to read, also for root.
    TTempFolder folder;
    const TTextReadResult result = ReadTextFile(folder.Path().string());
    EXPECT_FALSE(result.Ok);
    EXPECT_EQ(result.ErrorNumber, EISDIR);
    EXPECT_EQ(WithFullStop(FileErrorMessage(result.ErrorNumber)), "File access denied.");
}

// What Open, Commands and Errors meet instead of a file, and must refuse at once with
// "File access denied." rather than wait for it or read it until memory is gone.
struct TNoFileCase {
    const char* Name;
    std::function<fs::path(const fs::path& folder)> Plant;
    TLinks Links = TLinks::Follow;
};

void PrintTo(const TNoFileCase& row, std::ostream* out)
{
    *out << row.Name;
}

class ReadingRefused : public testing::TestWithParam<TNoFileCase> {};

TEST_P(ReadingRefused, AsFileAccessDenied)
{
    TTempFolder folder;
    const fs::path name = GetParam().Plant(folder.Path());
    if (name.empty())
        GTEST_SKIP() << "this system has no such file";
    const TTextReadResult result = ReadTextFile(name.string(), GetParam().Links);
    EXPECT_FALSE(result.Ok);
    EXPECT_TRUE(result.Lines.empty());
    EXPECT_EQ(WithFullStop(FileErrorMessage(result.ErrorNumber)), "File access denied.");
}

fs::path Pipe(const fs::path& folder)
{
    mkfifo((folder / "pipe.kdf").c_str(), 0644);
    return folder / "pipe.kdf";
}

INSTANTIATE_TEST_SUITE_P(
    TextFile, ReadingRefused,
    testing::Values(
        TNoFileCase{"APipeNoOneWrites", Pipe},
        TNoFileCase{"ADeviceThatNeverEnds", [](const fs::path&) { return fs::path("/dev/zero"); }},
        TNoFileCase{"ALinkToADeviceThatNeverEnds",
                    [](const fs::path& f) {
                        fs::create_symlink("/dev/zero", f / "zero.kdf");
                        return f / "zero.kdf";
                    }},
        TNoFileCase{"ATerminalOrAnyCharacterDevice", [](const fs::path&) { return fs::path("/dev/null"); }},
        TNoFileCase{"ASocket",
                    [](const fs::path& f) {
                        const int fd = socket(AF_UNIX, SOCK_STREAM, 0);
                        sockaddr_un address{};
                        address.sun_family = AF_UNIX;
                        (f / "socket.kdf").string().copy(address.sun_path, sizeof address.sun_path - 1);
                        bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address);
                        close(fd);
                        return f / "socket.kdf";
                    }},
        // The kernel's log is a "regular" file that waits for the next message; it is
        // also closed to anyone but the system's administrator.
        TNoFileCase{"TheKernelLogThatNeverAnswers",
                    [](const fs::path&) { return fs::exists("/proc/kmsg") ? fs::path("/proc/kmsg") : fs::path(); }},
        // A scratch file is read by its own name only.
        TNoFileCase{"ALinkWhereNoneIsFollowed",
                    [](const fs::path& f) {
                        test::WriteBytes(f / "real.kdf", "var\r\n");
                        fs::create_symlink("real.kdf", f / "link.kdf");
                        return f / "link.kdf";
                    },
                    TLinks::Refuse}),
    [](const testing::TestParamInfo<TNoFileCase>& row) { return row.param.Name; });

// A file larger than the memory left ends the read with std::bad_alloc, which the
// command's edge turns into its message; nothing aborts. The limit is real: the
// process's address space, a little above what it uses now.
TEST(TextFile, AFileLargerThanTheMemoryLeftIsBadAlloc)
{
#if defined(KINDRA_TEST_ADDRESS_SANITIZER)
    GTEST_SKIP() << "the address sanitizer reserves more address space than any limit allows";
#else
    TTempFolder folder;
    const fs::path big = folder / "big.kdf";
    test::WriteBytes(big, "");
    fs::resize_file(big, std::uintmax_t{1} << 30); // sparse: takes no disk
    rlimit saved{};
    ASSERT_EQ(getrlimit(RLIMIT_AS, &saved), 0);
    rlimit small = saved;
    small.rlim_cur = test::AddressSpaceInUse() + (std::uintmax_t{256} << 20);
    ASSERT_EQ(setrlimit(RLIMIT_AS, &small), 0);
    bool badAlloc = false;
    try {
        ReadTextFile(big.string());
    } catch (const std::bad_alloc&) {
        badAlloc = true;
    }
    setrlimit(RLIMIT_AS, &saved);
    EXPECT_TRUE(badAlloc);
#endif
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
                    TMessageCase{"LinkLoop", ELOOP, "Too many links in the file's path."},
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
