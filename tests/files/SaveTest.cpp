#include "files/FileError.h"
#include "tests/files/TempFolder.h"
#include "files/TextFile.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <filesystem>

#include <sys/resource.h>
#include <sys/stat.h>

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
    EXPECT_EQ(test::ReadBytes(m_Earlier), "var\r\na:dint\r\nbegin\r\na:=1\r\nend.\r\n");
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
    EXPECT_EQ(test::ReadBytes(m_Earlier), "var\r\na:dint\r\nbegin\r\na:=1\r\nend.\r\n");
    EXPECT_EQ(FolderListing(m_Folder.Path()), (std::vector<std::string>{"link.kdf", "prog.kdf"}));
}

TEST_F(Save, IntoAMissingFolderIsFileNotFound)
{
    const int error = SaveTextFile((m_Folder / "no-such-folder" / "prog.kdf").string(), Program);
    EXPECT_EQ(WithFullStop(FileErrorMessage(error)), "File not found.");
    ExpectEarlierFileAlone();
}

TEST_F(Save, OverAFolderIsAccessDenied)
{
    fs::create_directory(m_Folder / "sub.kdf");
    const int error = SaveTextFile((m_Folder / "sub.kdf").string(), Program);
    EXPECT_EQ(WithFullStop(FileErrorMessage(error)), "File access denied.");
    EXPECT_TRUE(fs::is_directory(m_Folder / "sub.kdf"));
    EXPECT_TRUE(fs::is_empty(m_Folder / "sub.kdf"));
}

TEST_F(Save, IntoAFolderWithoutWritePermissionIsAccessDenied)
{
    if (test::RunningAsRoot())
        GTEST_SKIP() << "root writes into every folder";
    fs::permissions(m_Folder.Path(), fs::perms::owner_read | fs::perms::owner_exec);
    const int error = SaveTextFile(m_Earlier.string(), Program);
    fs::permissions(m_Folder.Path(), fs::perms::owner_all);
    EXPECT_EQ(WithFullStop(FileErrorMessage(error)), "File access denied.");
    ExpectEarlierFileAlone();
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
