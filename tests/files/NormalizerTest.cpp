#include "files/FileError.h"
#include "files/Normalizer.h"
#include "tests/files/TempFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <filesystem>
#include <atomic>
#include <functional>
#include <thread>

#include <sys/resource.h>
#include <sys/stat.h>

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

// Past the file size limit a token's write fails, after the file was created.
TEST(ScratchFile, AWriteThatFailsFailsAtWriting)
{
    TTempFolder folder;
    const TLines big(2000, std::string(100, 'x'));
    rlimit saved{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
    rlimit small = saved;
    small.rlim_cur = 4096;
    const auto previous = std::signal(SIGXFSZ, SIG_IGN);
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    const TNormalizeResult result = NormalizeThroughScratchFile(folder.Path(), big);
    setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, previous);
    EXPECT_FALSE(result.Ok);
    EXPECT_TRUE(result.Lines.empty());
    EXPECT_EQ(result.FailedStep, TNormalizeStep::WriteScratch);
    EXPECT_EQ(result.ErrorNumber, EFBIG);
}

// Something planted under the scratch file's name that is not the scratch file: it is
// never written through, emptied or replaced, and the command fails before anything
// is written, so that the pane keeps its text.
struct TPlantedCase {
    const char* Name;
    std::function<void(const fs::path& folder)> Plant;
};

void PrintTo(const TPlantedCase& row, std::ostream* out)
{
    *out << row.Name;
}

class ScratchNameTaken : public testing::TestWithParam<TPlantedCase> {};

// What the folder holds, with every regular file's bytes.
std::vector<std::string> Snapshot(const fs::path& folder)
{
    std::vector<std::string> rows;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder)) {
        std::string row = entry.path().filename().string();
        if (entry.is_symlink())
            row += " -> " + fs::read_symlink(entry.path()).string();
        else if (entry.is_regular_file())
            row += " " + test::ReadBytes(entry.path());
        rows.push_back(row);
    }
    std::sort(rows.begin(), rows.end());
    return rows;
}

TEST_P(ScratchNameTaken, IsFileAccessDeniedAndLeftAlone)
{
    TTempFolder folder;
    test::WriteBytes(folder / "mine.kdf", "a file of the user's\r\n");
    GetParam().Plant(folder.Path());
    const std::vector<std::string> before = Snapshot(folder.Path());

    const TNormalizeResult result = NormalizeThroughScratchFile(folder.Path(), FreeForm);

    EXPECT_FALSE(result.Ok);
    EXPECT_EQ(result.FailedStep, TNormalizeStep::CreateScratch);
    EXPECT_EQ(WithFullStop(FileErrorMessage(result.ErrorNumber)), "File access denied.");
    EXPECT_EQ(Snapshot(folder.Path()), before);
    EXPECT_TRUE(fs::is_character_file("/dev/full"));
}

INSTANTIATE_TEST_SUITE_P(
    ScratchFile, ScratchNameTaken,
    testing::Values(
        TPlantedCase{"ALinkToAFileOfTheUsers",
                     [](const fs::path& f) { fs::create_symlink("mine.kdf", f / ScratchFileName); }},
        TPlantedCase{"ALinkToADevice",
                     [](const fs::path& f) { fs::create_symlink("/dev/full", f / ScratchFileName); }},
        TPlantedCase{"ALinkToNothingYet",
                     [](const fs::path& f) { fs::create_symlink("created-elsewhere", f / ScratchFileName); }},
        TPlantedCase{"ASecondNameOfAFileOfTheUsers",
                     [](const fs::path& f) { fs::create_hard_link(f / "mine.kdf", f / ScratchFileName); }},
        TPlantedCase{"APipeNoOneReads",
                     [](const fs::path& f) { mkfifo((f / ScratchFileName).c_str(), 0644); }}),
    [](const testing::TestParamInfo<TPlantedCase>& row) { return row.param.Name; });

// The scratch file holds tokens, not a file with a byte order mark: a first token that
// begins with U+FEFF comes back with it.
TEST(ScratchFile, AFirstTokenBeginningWithU_FEFFKeepsIt)
{
    TTempFolder folder;
    const TNormalizeResult result = NormalizeThroughScratchFile(folder.Path(), TLines{"\xEF\xBB\xBFvar a", "\xEF\xBB\xBF"});
    ASSERT_TRUE(result.Ok);
    EXPECT_EQ(result.Lines, (TLines{"\xEF\xBB\xBFvar", "a", "\xEF\xBB\xBF"}));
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

// In a start folder that everyone may write (/tmp), another user's "normal.di" is not
// the scratch file: root writing the program into it would hand it to that user, and
// that user could put their own text into the pane. Only a file of the user's own is
// used; another's is refused as a link is, and left as it was.
TEST(ScratchFile, AnotherUsersFileInASharedFolderIsFileAccessDenied)
{
    if (!test::OtherUserAvailable())
        GTEST_SKIP() << "needs root and setpriv to act as another user";
    TTempFolder top;
    const fs::path shared = test::MakeSharedFolder(top.Path());
    // Open to everyone (the umask is 0): any user may write it.
    const std::string planted = (shared / ScratchFileName).string();
    ASSERT_EQ(test::RunAsOtherUser({"sh", "-c", "printf 'their text\\r\\n' > \"$0\"", planted}), 0);
    struct stat seen {};
    ASSERT_EQ(lstat(planted.c_str(), &seen), 0);
    ASSERT_EQ(seen.st_uid, test::OtherUser);

    const TNormalizeResult result = NormalizeThroughScratchFile(shared, FreeForm);

    EXPECT_FALSE(result.Ok);
    EXPECT_TRUE(result.Lines.empty());
    EXPECT_EQ(result.FailedStep, TNormalizeStep::CreateScratch);
    EXPECT_EQ(WithFullStop(FileErrorMessage(result.ErrorNumber)), "File access denied.");
    EXPECT_EQ(test::ReadBytes(shared / ScratchFileName), "their text\r\n");
    EXPECT_EQ(Snapshot(shared), std::vector<std::string>{std::string(ScratchFileName) + " their text\r\n"});
}

// The user's own scratch file in the same folder is used as ever.
TEST(ScratchFile, TheUsersOwnFileInASharedFolderIsUsed)
{
    if (!test::OtherUserAvailable())
        GTEST_SKIP() << "needs root and setpriv to act as another user";
    TTempFolder top;
    const fs::path shared = test::MakeSharedFolder(top.Path());
    test::WriteBytes(shared / ScratchFileName, "an earlier normalize\r\n");
    const TNormalizeResult result = NormalizeThroughScratchFile(shared, FreeForm);
    ASSERT_TRUE(result.Ok) << result.ErrorNumber;
    EXPECT_EQ(result.Lines, (TLines{"var", "a,b:dint", "begin", "a:=5", "b:=a*2", "end."}));
}

// The tokens come back through the file they were written into, never through a file
// that took its name in the meantime: here another thread puts a file of other text
// under the name again and again while the command runs, and the pane must get the
// tokens every time.
TEST(ScratchFile, ReadsBackTheFileItWroteWhateverTakesItsNameMeanwhile)
{
    TTempFolder folder;
    const TLines expected{"var", "a,b:dint", "begin", "a:=5", "b:=a*2", "end."};
    ASSERT_TRUE(NormalizeThroughScratchFile(folder.Path(), FreeForm).Ok);
    std::atomic<bool> done{false};
    std::thread swapper([&] {
        const fs::path decoy = folder / "decoy";
        while (!done) {
            test::WriteBytes(decoy, "someone else's text\r\n");
            std::error_code ignored;
            fs::rename(decoy, folder / ScratchFileName, ignored);
        }
    });
    int wrong = 0;
    for (int i = 0; i < 200; ++i) {
        const TNormalizeResult result = NormalizeThroughScratchFile(folder.Path(), FreeForm);
        if (!result.Ok || result.Lines != expected)
            ++wrong;
    }
    done = true;
    swapper.join();
    EXPECT_EQ(wrong, 0);
}

} // namespace
} // namespace kindra
