#include "files/FileError.h"
#include "tests/files/TempFolder.h"
#include "files/TextFile.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <filesystem>
#include <functional>
#include <new>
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
        std::string row = entry.path().lexically_relative(folder).string() + " " + std::to_string(seen.st_mode);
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
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(folder.Path())) {
        std::error_code loop; // a link that leads round in a circle is no folder
        if (entry.is_directory(loop))
            fs::permissions(entry.path(), fs::perms::owner_all, fs::perm_options::add);
    }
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
        TRefusalCase{"ThroughLinksThatLeadToEachOther",
                     [](const fs::path& f) {
                         fs::create_symlink("b.kdf", f / "a.kdf");
                         fs::create_symlink("a.kdf", f / "b.kdf");
                         return f / "a.kdf";
                     },
                     "Too many links in the file's path."},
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

// A save removes no scratch file but its own: one that another save left behind (a
// killed one, or one of another process still going on, locked or not) may be
// another user's in a shared folder, and is none of this save's business.
TEST_F(Save, LeavesEveryScratchFileItDidNotMake)
{
    test::WriteBytes(m_Folder / ".kindra-save-0badf00d.tmp", "half a program");
    test::WriteBytes(m_Folder / ".kindra-save-00c0ffee.tmp", "a save still going on");
    test::WriteBytes(m_Folder / ".kindra-save-notes", "no scratch name");
    const int held = open((m_Folder / ".kindra-save-00c0ffee.tmp").c_str(), O_RDONLY);
    ASSERT_GE(held, 0);
    ASSERT_EQ(flock(held, LOCK_EX), 0);

    ASSERT_EQ(SaveTextFile(m_Earlier.string(), Program), 0);
    close(held);

    EXPECT_EQ(FolderListing(m_Folder.Path()), (std::vector<std::string>{".kindra-save-00c0ffee.tmp",
                                                                        ".kindra-save-0badf00d.tmp",
                                                                        ".kindra-save-notes", "prog.kdf"}));
    EXPECT_EQ(test::ReadBytes(m_Folder / ".kindra-save-0badf00d.tmp"), "half a program");
    EXPECT_EQ(test::ReadBytes(m_Earlier), ProgramBytes);
}

// A save killed halfway: the file size limit kills the process (SIGXFSZ) while it
// writes the new file. The earlier file is untouched; with an unnamed scratch file
// nothing is left at all, and the next save leaves nothing of its own either.
TEST_F(Save, KilledHalfwayLeavesTheEarlierFileAndTheNextSaveNothingOfItsOwn)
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
    const std::vector<std::string> afterKill = FolderListing(m_Folder.Path());
    for (const std::string& name : afterKill)
        EXPECT_TRUE(name == "prog.kdf" || IsSaveScratchName(name)) << name;

    ASSERT_EQ(SaveTextFile(m_Earlier.string(), Program), 0);
    EXPECT_EQ(FolderListing(m_Folder.Path()), afterKill);
    EXPECT_EQ(test::ReadBytes(m_Earlier), ProgramBytes);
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


// What a save leaves under the names around it: links stay links, and a file with a
// second name is written in place so that both names still hold one file. Each row
// plants its names beside "prog.kdf" (which holds "old program"), saves under the name
// it returns, and then looks at what is there.
struct TSaveCase {
    const char* Name;
    std::function<fs::path(const fs::path& folder)> Plant; // returns the name to save under
    const char* Message; // nullptr: the save succeeds; "": it fails, whatever the words
    std::function<void(const fs::path& folder)> Check;
};

void PrintTo(const TSaveCase& row, std::ostream* out)
{
    *out << row.Name;
}

class SaveCases : public testing::TestWithParam<TSaveCase> {};

bool IsLinkTo(const fs::path& link, const fs::path& target)
{
    return fs::is_symlink(fs::symlink_status(link)) && fs::read_symlink(link) == target;
}

ino_t InodeOf(const fs::path& name)
{
    struct stat seen {};
    return lstat(name.c_str(), &seen) == 0 ? seen.st_ino : 0;
}

TEST_P(SaveCases, LeaveTheNamesAsTheyShould)
{
    TTempFolder folder;
    test::WriteBytes(folder / "prog.kdf", "old program\r\n");
    const fs::path name = GetParam().Plant(folder.Path());

    const int error = SaveTextFile(name.string(), Program);

    if (GetParam().Message == nullptr)
        EXPECT_EQ(error, 0) << FileErrorMessage(error);
    else if (*GetParam().Message == '\0')
        EXPECT_NE(error, 0);
    else
        EXPECT_EQ(WithFullStop(FileErrorMessage(error)), GetParam().Message);
    GetParam().Check(folder.Path());
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(folder.Path()))
        EXPECT_FALSE(IsSaveScratchName(entry.path().filename().string())) << entry.path();
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(folder.Path()))
        if (!entry.is_symlink() && entry.is_directory())
            fs::permissions(entry.path(), fs::perms::owner_all, fs::perm_options::add);
}

INSTANTIATE_TEST_SUITE_P(
    Save, SaveCases,
    testing::Values(
        // A link that names nothing yet: the file is made where it points, and the link
        // stays, now naming it.
        TSaveCase{"ADanglingLinkGetsItsFileMadeAtItsTarget",
                  [](const fs::path& f) {
                      fs::create_symlink("new.kdf", f / "link.kdf");
                      return f / "link.kdf";
                  },
                  nullptr,
                  [](const fs::path& f) {
                      EXPECT_TRUE(IsLinkTo(f / "link.kdf", "new.kdf"));
                      EXPECT_EQ(test::ReadBytes(f / "new.kdf"), ProgramBytes);
                      EXPECT_EQ(test::ReadBytes(f / "prog.kdf"), "old program\r\n");
                  }},
        TSaveCase{"ADanglingLinkIntoAnotherFolder",
                  [](const fs::path& f) {
                      fs::create_directory(f / "sub");
                      fs::create_symlink("sub/../sub/new.kdf", f / "link.kdf");
                      return f / "link.kdf";
                  },
                  nullptr,
                  [](const fs::path& f) {
                      EXPECT_TRUE(IsLinkTo(f / "link.kdf", "sub/../sub/new.kdf"));
                      EXPECT_EQ(test::ReadBytes(f / "sub" / "new.kdf"), ProgramBytes);
                  }},
        TSaveCase{"ADanglingLinkIntoAMissingFolderSaysSo",
                  [](const fs::path& f) {
                      fs::create_symlink("gone/new.kdf", f / "link.kdf");
                      return f / "link.kdf";
                  },
                  "File not found.",
                  [](const fs::path& f) {
                      EXPECT_TRUE(IsLinkTo(f / "link.kdf", "gone/new.kdf"));
                      EXPECT_FALSE(fs::exists(f / "gone"));
                  }},
        // Refused to root too: the folder has no write bit at all.
        TSaveCase{"ADanglingLinkIntoAWriteProtectedFolderSaysSo",
                  [](const fs::path& f) {
                      fs::create_directory(f / "shelf");
                      fs::permissions(f / "shelf", fs::perms::owner_read | fs::perms::owner_exec);
                      fs::create_symlink("shelf/new.kdf", f / "link.kdf");
                      return f / "link.kdf";
                  },
                  "File access denied.",
                  [](const fs::path& f) {
                      EXPECT_TRUE(IsLinkTo(f / "link.kdf", "shelf/new.kdf"));
                      EXPECT_TRUE(fs::is_empty(f / "shelf"));
                  }},
        TSaveCase{"AChainOfLinksReplacesTheFileAtItsEnd",
                  [](const fs::path& f) {
                      fs::create_directory(f / "sub");
                      fs::create_symlink("../prog.kdf", f / "sub" / "second.kdf");
                      fs::create_symlink("sub/second.kdf", f / "first.kdf");
                      return f / "first.kdf";
                  },
                  nullptr,
                  [](const fs::path& f) {
                      EXPECT_TRUE(IsLinkTo(f / "first.kdf", "sub/second.kdf"));
                      EXPECT_TRUE(IsLinkTo(f / "sub" / "second.kdf", "../prog.kdf"));
                      EXPECT_EQ(test::ReadBytes(f / "prog.kdf"), ProgramBytes);
                  }},
        TSaveCase{"ALinkToAFolderOnTheWay",
                  [](const fs::path& f) {
                      fs::create_directory(f / "real");
                      fs::create_directory_symlink("real", f / "alias");
                      return f / "alias" / "new.kdf";
                  },
                  nullptr,
                  [](const fs::path& f) {
                      EXPECT_TRUE(IsLinkTo(f / "alias", "real"));
                      EXPECT_EQ(test::ReadBytes(f / "real" / "new.kdf"), ProgramBytes);
                  }},
        // Links that name each other end nowhere: nothing is written or made.
        TSaveCase{"LinksInALoopAreRefused",
                  [](const fs::path& f) {
                      fs::create_symlink("b.kdf", f / "a.kdf");
                      fs::create_symlink("a.kdf", f / "b.kdf");
                      return f / "a.kdf";
                  },
                  "",
                  [](const fs::path& f) {
                      EXPECT_TRUE(IsLinkTo(f / "a.kdf", "b.kdf"));
                      EXPECT_TRUE(IsLinkTo(f / "b.kdf", "a.kdf"));
                      EXPECT_EQ(FolderListing(f), (std::vector<std::string>{"a.kdf", "b.kdf", "prog.kdf"}));
                  }},
        // A file with a second name: replacing it by a new file would leave the other
        // name holding the old text; it is written in place, keeping its mode.
        TSaveCase{"AFileWithASecondNameIsWrittenInPlace",
                  [](const fs::path& f) {
                      fs::permissions(f / "prog.kdf", fs::perms::owner_read | fs::perms::owner_write);
                      fs::create_directory(f / "sub");
                      fs::create_hard_link(f / "prog.kdf", f / "sub" / "other.kdf");
                      return f / "prog.kdf";
                  },
                  nullptr,
                  [](const fs::path& f) {
                      EXPECT_EQ(InodeOf(f / "prog.kdf"), InodeOf(f / "sub" / "other.kdf"));
                      EXPECT_EQ(test::ReadBytes(f / "sub" / "other.kdf"), ProgramBytes);
                      EXPECT_EQ(fs::status(f / "prog.kdf").permissions() & fs::perms::all,
                                fs::perms::owner_read | fs::perms::owner_write);
                      EXPECT_EQ(fs::hard_link_count(f / "prog.kdf"), 2u);
                  }},
        TSaveCase{"AFileWithASecondNameShrinksToTheNewText",
                  [](const fs::path& f) {
                      test::WriteBytes(f / "prog.kdf", std::string(100000, 'o') + "\r\n");
                      fs::create_hard_link(f / "prog.kdf", f / "other.kdf");
                      return f / "other.kdf";
                  },
                  nullptr,
                  [](const fs::path& f) {
                      EXPECT_EQ(InodeOf(f / "prog.kdf"), InodeOf(f / "other.kdf"));
                      EXPECT_EQ(test::ReadBytes(f / "prog.kdf"), ProgramBytes);
                  }},
        TSaveCase{"AFileWithASecondNameReachedThroughALink",
                  [](const fs::path& f) {
                      fs::create_hard_link(f / "prog.kdf", f / "other.kdf");
                      fs::create_symlink("other.kdf", f / "link.kdf");
                      return f / "link.kdf";
                  },
                  nullptr,
                  [](const fs::path& f) {
                      EXPECT_TRUE(IsLinkTo(f / "link.kdf", "other.kdf"));
                      EXPECT_EQ(InodeOf(f / "prog.kdf"), InodeOf(f / "other.kdf"));
                      EXPECT_EQ(test::ReadBytes(f / "prog.kdf"), ProgramBytes);
                  }},
        // In place or not, the permission rules hold, for root too.
        TSaveCase{"AWriteProtectedFileWithASecondNameIsRefused",
                  [](const fs::path& f) {
                      fs::permissions(f / "prog.kdf", fs::perms::owner_read);
                      fs::create_hard_link(f / "prog.kdf", f / "other.kdf");
                      return f / "prog.kdf";
                  },
                  "File access denied.",
                  [](const fs::path& f) {
                      EXPECT_EQ(test::ReadBytes(f / "other.kdf"), "old program\r\n");
                      EXPECT_EQ(FolderListing(f), (std::vector<std::string>{"other.kdf", "prog.kdf"}));
                  }},
        TSaveCase{"AFileWithASecondNameInAWriteProtectedFolderIsRefused",
                  [](const fs::path& f) {
                      fs::create_directory(f / "shelf");
                      test::WriteBytes(f / "shelf" / "prog.kdf", "kept\r\n");
                      fs::create_hard_link(f / "shelf" / "prog.kdf", f / "other.kdf");
                      fs::permissions(f / "shelf", fs::perms::owner_read | fs::perms::owner_exec);
                      return f / "shelf" / "prog.kdf";
                  },
                  "File access denied.",
                  [](const fs::path& f) { EXPECT_EQ(test::ReadBytes(f / "other.kdf"), "kept\r\n"); }}),
    [](const testing::TestParamInfo<TSaveCase>& row) { return row.param.Name; });

// A picture (the Flowchart window's SVG or PNG) is saved byte for byte by the same
// rules: no line end is added or changed, a link stays a link, a second name keeps
// naming the file, and a refusal is the same.
TEST_F(Save, BytesAreSavedAsTheyAreByTheSameRules)
{
    const std::string picture("<svg>\n\x89PNG\r\n\0\xff</svg>", 20);
    fs::create_hard_link(m_Earlier, m_Folder / "other.kdf");
    fs::create_symlink("prog.kdf", m_Folder / "link.svg");
    ASSERT_EQ(SaveFileBytes((m_Folder / "link.svg").string(), picture), 0);
    EXPECT_TRUE(IsLinkTo(m_Folder / "link.svg", "prog.kdf"));
    EXPECT_EQ(test::ReadBytes(m_Folder / "other.kdf"), picture);
    EXPECT_EQ(InodeOf(m_Earlier), InodeOf(m_Folder / "other.kdf"));

    ASSERT_EQ(SaveFileBytes((m_Folder / "new.svg").string(), ""), 0);
    EXPECT_EQ(test::ReadBytes(m_Folder / "new.svg"), "");
    fs::permissions(m_Folder / "new.svg", fs::perms::owner_read);
    EXPECT_EQ(WithFullStop(FileErrorMessage(SaveFileBytes((m_Folder / "new.svg").string(), picture))),
              "File access denied.");
    EXPECT_EQ(FolderListing(m_Folder.Path()),
              (std::vector<std::string>{"link.svg", "new.svg", "other.kdf", "prog.kdf"}));
}

// A hard-linked file written in place still loses nothing when the text cannot be made:
// the lines are all written to a scratch file first, and only then copied in.
TEST_F(Save, AFileWithASecondNameKeepsItsTextWhenTheLinesFailHalfway)
{
    fs::create_hard_link(m_Earlier, m_Folder / "other.kdf");
    std::size_t handedOut = 0;
    bool thrown = false;
    try {
        SaveTextFileFrom(m_Earlier.string(), [&](std::string& line) {
            if (handedOut == 3)
                throw std::bad_alloc();
            line = Program[handedOut++];
            return true;
        });
    } catch (const std::bad_alloc&) {
        thrown = true;
    }
    EXPECT_TRUE(thrown);
    EXPECT_EQ(test::ReadBytes(m_Folder / "other.kdf"), m_EarlierBytes);
    EXPECT_EQ(FolderListing(m_Folder.Path()), (std::vector<std::string>{"other.kdf", "prog.kdf"}));
}

// A link in a folder that everyone may write and that has the sticky bit (/tmp) is
// followed only when it is the user's own or the folder owner's: the rule the kernel
// applies when it opens such a link (fs.protected_symlinks), kept whether or not the
// kernel has it switched on. So root saving to "lesson.kdf" in /tmp, where another user
// has planted a link to a file of root's, does not replace that file.
struct TSharedLinkCase {
    const char* Name;
    bool Sticky;           // the shared folder has the sticky bit (else it is only 0777)
    bool FolderIsOthers;   // the shared folder belongs to the other user (else to root)
    bool LinkIsOthers;     // the other user made the link (else root did)
    bool LinkToAFolder;    // the link names a folder the save goes through
    bool Followed;
};

void PrintTo(const TSharedLinkCase& row, std::ostream* out)
{
    *out << row.Name;
}

class SaveInASharedFolder : public testing::TestWithParam<TSharedLinkCase> {};

TEST_P(SaveInASharedFolder, FollowsALinkOnlyByTheStickyFoldersRule)
{
    if (!test::OtherUserAvailable())
        GTEST_SKIP() << "needs root and setpriv to act as another user";
    const TSharedLinkCase& row = GetParam();
    TTempFolder top;
    const fs::path shared = test::MakeSharedFolder(top.Path());
    if (!row.Sticky) {
        ASSERT_EQ(chmod(shared.c_str(), 0777), 0);
    }
    if (row.FolderIsOthers) {
        ASSERT_EQ(chown(shared.c_str(), test::OtherUser, test::OtherUser), 0);
    }
    fs::create_directory(top / "roots");
    const fs::path victim = top / "roots" / "lesson.kdf";
    test::WriteBytes(victim, "root's own file\r\n");
    const fs::path target = row.LinkToAFolder ? top / "roots" : victim;
    const fs::path link = shared / (row.LinkToAFolder ? "roots" : "lesson.kdf");
    if (row.LinkIsOthers) {
        ASSERT_EQ(test::RunAsOtherUser({"ln", "-s", target.string(), link.string()}), 0);
    } else {
        fs::create_symlink(target, link);
    }
    const fs::path name = row.LinkToAFolder ? link / "lesson.kdf" : link;

    const int error = SaveTextFile(name.string(), Program);

    EXPECT_TRUE(IsLinkTo(link, target));
    EXPECT_EQ(FolderListing(shared), std::vector<std::string>{link.filename().string()});
    EXPECT_EQ(FolderListing(top / "roots"), std::vector<std::string>{"lesson.kdf"});
    if (row.Followed) {
        EXPECT_EQ(error, 0) << FileErrorMessage(error);
        EXPECT_EQ(test::ReadBytes(victim), ProgramBytes);
    } else {
        EXPECT_EQ(WithFullStop(FileErrorMessage(error)), "File access denied.");
        EXPECT_EQ(test::ReadBytes(victim), "root's own file\r\n");
    }
}

INSTANTIATE_TEST_SUITE_P(
    Save, SaveInASharedFolder,
    testing::Values(
        TSharedLinkCase{"AnotherUsersLinkIsRefused", true, false, true, false, false},
        TSharedLinkCase{"AnotherUsersLinkToAFolderOnTheWayIsRefused", true, false, true, true, false},
        TSharedLinkCase{"TheUsersOwnLinkIsFollowed", true, false, false, false, true},
        TSharedLinkCase{"ALinkOfTheFoldersOwnerIsFollowed", true, true, true, false, true},
        TSharedLinkCase{"WithoutTheStickyBitAnotherUsersLinkIsFollowed", false, false, true, false, true}),
    [](const testing::TestParamInfo<TSharedLinkCase>& row) { return row.param.Name; });

} // namespace
} // namespace kindra
