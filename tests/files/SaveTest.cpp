#include "files/FileError.h"
#include "tests/files/TempFolder.h"
#include "files/TextFile.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <filesystem>
#include <functional>
#include <optional>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

namespace kindra {
namespace {

namespace fs = std::filesystem;
using test::TTempFolder;

std::vector<std::string> FolderListing(const fs::path& folder)
{
    std::vector<std::string> names;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

const std::vector<std::string> Program{"var", "a:dint", "begin", "a:=1", "end."};
const std::string ProgramBytes = "var\r\na:dint\r\nbegin\r\na:=1\r\nend.\r\n";

// Every save below starts from a folder holding one earlier file, so that each test can
// show that a failed save leaves it as it was and adds nothing beside it.
class Save : public testing::Test {
protected:
    TTempFolder m_Folder;
    fs::path m_Earlier = m_Folder / "prog.kdf";
    const std::string m_EarlierBytes = "old program\r\n";

    void SetUp() override { test::WriteBytes(m_Earlier, m_EarlierBytes); }

    void ExpectEarlierFileAlone()
    {
        EXPECT_EQ(test::ReadBytes(m_Earlier), m_EarlierBytes);
        EXPECT_EQ(FolderListing(m_Folder.Path()), std::vector<std::string>{"prog.kdf"});
    }
};

TEST_F(Save, ReplacesTheEarlierFileAndLeavesNothingElse)
{
    ASSERT_EQ(SaveTextFile(m_Earlier.string(), Program), 0);
    EXPECT_EQ(test::ReadBytes(m_Earlier), ProgramBytes);
    EXPECT_EQ(FolderListing(m_Folder.Path()), std::vector<std::string>{"prog.kdf"});
}

TEST_F(Save, KeepsThePermissionsOfTheEarlierFile)
{
    fs::permissions(m_Earlier, fs::perms::owner_read | fs::perms::owner_write);
    ASSERT_EQ(SaveTextFile(m_Earlier.string(), Program), 0);
    EXPECT_EQ(fs::status(m_Earlier).permissions() & fs::perms::all, fs::perms::owner_read | fs::perms::owner_write);
}

TEST_F(Save, ThroughASymbolicLinkReplacesTheFileItNamesAndKeepsTheLink)
{
    const fs::path link = m_Folder / "link.kdf";
    fs::create_symlink("prog.kdf", link);
    ASSERT_EQ(SaveTextFile(link.string(), Program), 0);
    EXPECT_TRUE(fs::is_symlink(fs::symlink_status(link)));
    EXPECT_EQ(test::ReadBytes(m_Earlier), ProgramBytes);
    EXPECT_EQ(FolderListing(m_Folder.Path()), (std::vector<std::string>{"link.kdf", "prog.kdf"}));
}

TEST_F(Save, AHeadGoesBeforeTheFirstLineAlsoOfAnEmptyFile)
{
    ASSERT_EQ(SaveTextFile(m_Earlier.string(), Program, ByteOrderMark), 0);
    EXPECT_EQ(test::ReadBytes(m_Earlier), "\xEF\xBB\xBF" + ProgramBytes);
    ASSERT_EQ(SaveTextFile(m_Earlier.string(), {}, ByteOrderMark), 0);
    EXPECT_EQ(test::ReadBytes(m_Earlier), "\xEF\xBB\xBF");
}

// What stands under the chosen name, or around it, when a save is refused; the save
// must leave it exactly so and create nothing beside it. Each of these is refused to
// root as well.
struct TRefusalCase {
    const char* Name;
    std::function<fs::path(const fs::path& folder)> Plant; // returns the name to save under
    const char* Message;
};

void PrintTo(const TRefusalCase& row, std::ostream* out)
{
    *out << row.Name;
}

class SaveRefusal : public testing::TestWithParam<TRefusalCase> {};

// The folder's entries with their kinds, modes and the bytes of its regular files.
std::vector<std::string> Snapshot(const fs::path& folder)
{
    std::vector<std::string> rows;
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(folder)) {
        struct stat seen {};
        lstat(entry.path().c_str(), &seen);
        std::string row = fs::relative(entry.path(), folder).string() + " " + std::to_string(seen.st_mode);
        if (S_ISREG(seen.st_mode))
            row += " " + test::ReadBytes(entry.path());
        rows.push_back(row);
    }
    std::sort(rows.begin(), rows.end());
    return rows;
}

TEST_P(SaveRefusal, LeavesEverythingAsItWas)
{
    TTempFolder folder;
    test::WriteBytes(folder / "prog.kdf", "old program\r\n");
    const fs::path name = GetParam().Plant(folder.Path());
    const std::vector<std::string> before = Snapshot(folder.Path());

    const int error = SaveTextFile(name.string(), Program);

    EXPECT_EQ(WithFullStop(FileErrorMessage(error)), GetParam().Message);
    EXPECT_EQ(Snapshot(folder.Path()), before);
    // The temporary folder is removed with everything in it.
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(folder.Path()))
        if (entry.is_directory())
            fs::permissions(entry.path(), fs::perms::owner_all, fs::perm_options::add);
}

INSTANTIATE_TEST_SUITE_P(
    Save, SaveRefusal,
    testing::Values(
        TRefusalCase{"IntoAMissingFolder",
                     [](const fs::path& f) { return f / "no-such-folder" / "prog.kdf"; }, "File not found."},
        TRefusalCase{"ThroughAFile", [](const fs::path& f) { return f / "prog.kdf" / "inner.kdf"; },
                     "Path not found."},
        TRefusalCase{"OverAFolder",
                     [](const fs::path& f) {
                         fs::create_directory(f / "sub.kdf");
                         return f / "sub.kdf";
                     },
                     "File access denied."},
        TRefusalCase{"OverAWriteProtectedFile",
                     [](const fs::path& f) {
                         fs::permissions(f / "prog.kdf", fs::perms::owner_read | fs::perms::group_read |
                                                             fs::perms::others_read);
                         return f / "prog.kdf";
                     },
                     "File access denied."},
        TRefusalCase{"ThroughALinkToAWriteProtectedFile",
                     [](const fs::path& f) {
                         fs::permissions(f / "prog.kdf", fs::perms::owner_read);
                         fs::create_symlink("prog.kdf", f / "link.kdf");
                         return f / "link.kdf";
                     },
                     "File access denied."},
        TRefusalCase{"IntoAWriteProtectedFolder",
                     [](const fs::path& f) {
                         fs::create_directory(f / "shelf");
                         test::WriteBytes(f / "shelf" / "prog.kdf", "kept\r\n");
                         fs::permissions(f / "shelf", fs::perms::owner_read | fs::perms::owner_exec);
                         return f / "shelf" / "prog.kdf";
                     },
                     "File access denied."},
        TRefusalCase{"ANewFileInAWriteProtectedFolder",
                     [](const fs::path& f) {
                         fs::create_directory(f / "shelf");
                         fs::permissions(f / "shelf", fs::perms::owner_read | fs::perms::owner_exec);
                         return f / "shelf" / "new.kdf";
                     },
                     "File access denied."},
        // Writing into a pipe waits for a reader that may never come.
        TRefusalCase{"OverAPipeNoOneReads",
                     [](const fs::path& f) {
                         mkfifo((f / "pipe.kdf").c_str(), 0644);
                         return f / "pipe.kdf";
                     },
                     "File access denied."},
        TRefusalCase{"OverASocket",
                     [](const fs::path& f) {
                         const int fd = socket(AF_UNIX, SOCK_STREAM, 0);
                         sockaddr_un address{};
                         address.sun_family = AF_UNIX;
                         const std::string path = (f / "socket.kdf").string();
                         path.copy(address.sun_path, sizeof address.sun_path - 1);
                         bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address);
                         close(fd);
                         return f / "socket.kdf";
                     },
                     "File access denied."}),
    [](const testing::TestParamInfo<TRefusalCase>& row) { return row.param.Name; });

// The save's own open file in the test's folder, found through /proc/self/fd: the
// scratch file being written, named or not.
std::optional<struct stat> OpenFileIn(const fs::path& folder)
{
    for (const fs::directory_entry& entry : fs::directory_iterator("/proc/self/fd")) {
        std::error_code error;
        const fs::path target = fs::read_symlink(entry.path(), error);
        if (error || target.parent_path() != folder)
            continue;
        struct stat seen {};
        if (stat(entry.path().c_str(), &seen) == 0 && S_ISREG(seen.st_mode))
            return seen;
    }
    return std::nullopt;
}

// The new file's mode and group are the old file's before its first line is handed
// over, never those of a fresh file first.
TEST_F(Save, TheNewFileHasTheOldModeAndGroupBeforeItHoldsText)
{
    const gid_t group = test::RunningAsRoot() ? 4242 : getegid();
    const uid_t owner = test::RunningAsRoot() ? 4343 : geteuid();
    ASSERT_EQ(chown(m_Earlier.c_str(), owner, group), 0);
    ASSERT_EQ(chmod(m_Earlier.c_str(), 0640), 0);
    const mode_t previousMask = umask(022);
    std::optional<struct stat> whileWriting;
    std::size_t handedOut = 0;
    const int error = SaveTextFileFrom(m_Earlier.string(), [&](std::string& line) {
        if (handedOut == 0)
            whileWriting = OpenFileIn(fs::canonical(m_Folder.Path()));
        if (handedOut == Program.size())
            return false;
        line = Program[handedOut++];
        return true;
    });
    umask(previousMask);

    ASSERT_EQ(error, 0);
    ASSERT_TRUE(whileWriting.has_value());
    EXPECT_EQ(whileWriting->st_mode & 07777, 0640u);
    EXPECT_EQ(whileWriting->st_gid, group);
    EXPECT_EQ(whileWriting->st_size, 0);
    struct stat saved {};
    ASSERT_EQ(stat(m_Earlier.c_str(), &saved), 0);
    EXPECT_EQ(saved.st_mode & 07777, 0640u);
    EXPECT_EQ(saved.st_gid, group);
    // Root can give the file back to its owner too.
    EXPECT_EQ(saved.st_uid, owner);
    EXPECT_EQ(test::ReadBytes(m_Earlier), ProgramBytes);
}

TEST_F(Save, ANewFileGetsWhatAnyNewFileGets)
{
    const mode_t previousMask = umask(027);
    const int error = SaveTextFile((m_Folder / "new.kdf").string(), Program);
    umask(previousMask);
    ASSERT_EQ(error, 0);
    EXPECT_EQ(fs::status(m_Folder / "new.kdf").permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
}

// A scratch file left behind by a save that was killed belongs to no running save:
// the next save to that folder removes it. One that a save holds (its lock taken by
// another open file, as another process's save holds it) stays.
TEST_F(Save, RemovesTheScratchFilesOfKilledSavesOnly)
{
    test::WriteBytes(m_Folder / ".kindra-save-0badf00d.tmp", "half a program");
    test::WriteBytes(m_Folder / ".kindra-save-00c0ffee.tmp", "a save still going on");
    test::WriteBytes(m_Folder / ".kindra-save-notes", "no scratch name");
    const int held = open((m_Folder / ".kindra-save-00c0ffee.tmp").c_str(), O_RDONLY);
    ASSERT_GE(held, 0);
    ASSERT_EQ(flock(held, LOCK_EX), 0);

    ASSERT_EQ(SaveTextFile(m_Earlier.string(), Program), 0);
    close(held);

    EXPECT_EQ(FolderListing(m_Folder.Path()),
              (std::vector<std::string>{".kindra-save-00c0ffee.tmp", ".kindra-save-notes", "prog.kdf"}));
    EXPECT_EQ(test::ReadBytes(m_Earlier), ProgramBytes);
}

// A save killed halfway: the file size limit kills the process (SIGXFSZ) while it
// writes the new file. The earlier file is untouched, and nothing is left once the
// next save has run (with an unnamed scratch file, nothing is left at all).
TEST_F(Save, KilledHalfwayLeavesTheEarlierFileAndNothingAfterTheNextSave)
{
    const std::vector<std::string> big(2000, std::string(100, 'x'));
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        rlimit none{0, 0};
        setrlimit(RLIMIT_CORE, &none);
        rlimit small{4096, 4096};
        setrlimit(RLIMIT_FSIZE, &small);
        std::signal(SIGXFSZ, SIG_DFL);
        SaveTextFile(m_Earlier.string(), big);
        _exit(0);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status));
    EXPECT_EQ(WTERMSIG(status), SIGXFSZ);
    EXPECT_EQ(test::ReadBytes(m_Earlier), m_EarlierBytes);
    for (const std::string& name : FolderListing(m_Folder.Path()))
        EXPECT_TRUE(name == "prog.kdf" || IsSaveScratchName(name)) << name;

    ASSERT_EQ(SaveTextFile(m_Earlier.string(), Program), 0);
    EXPECT_EQ(FolderListing(m_Folder.Path()), std::vector<std::string>{"prog.kdf"});
}

// The file size limit makes a write fail halfway, after the new file was created and
// while the earlier one is still there: the moment the save must not lose anything.
// It is the one refused write that root meets too.
TEST_F(Save, FailingHalfwayLeavesTheEarlierFileAndNoHalfWrittenFile)
{
    const std::vector<std::string> big(2000, std::string(100, 'x'));
    rlimit saved{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
    rlimit small = saved;
    small.rlim_cur = 4096;
    const auto previous = std::signal(SIGXFSZ, SIG_IGN);
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    const int error = SaveTextFile(m_Earlier.string(), big);
    setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, previous);

    EXPECT_EQ(error, EFBIG);
    ExpectEarlierFileAlone();
}

// /dev/full takes the file being opened and fails every write with ENOSPC. A device
// cannot be replaced by a new file, so the save writes into it in place, and the
// device must still be a device afterwards.
TEST(SaveToFullDisk, IsDiskFullAndLeavesTheDeviceAlone)
{
    const int error = SaveTextFile("/dev/full", Program);
    EXPECT_EQ(WithFullStop(FileErrorMessage(error)), "Disk full.");
    EXPECT_TRUE(fs::is_character_file("/dev/full"));
}

TEST(SaveToFullDisk, InPlaceWriteIsDiskFull)
{
    const TTextWriteResult result = WriteTextFile("/dev/full", Program);
    EXPECT_EQ(result.ErrorNumber, ENOSPC);
    EXPECT_EQ(result.FailedStep, TWriteStep::Write);
}

TEST(SaveToFullDisk, ThroughALinkToTheDeviceIsDiskFull)
{
    TTempFolder folder;
    fs::create_symlink("/dev/full", folder / "prog.kdf");
    EXPECT_EQ(SaveTextFile((folder / "prog.kdf").string(), Program), ENOSPC);
    EXPECT_TRUE(fs::is_character_file("/dev/full"));
    EXPECT_EQ(FolderListing(folder.Path()), std::vector<std::string>{"prog.kdf"});
}

} // namespace
} // namespace kindra
