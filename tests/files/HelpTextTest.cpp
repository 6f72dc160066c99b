#include "files/BuildSettings.h"
#include "files/FileError.h"
#include "files/HelpText.h"
#include "tests/files/TempFolder.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>

#include <sys/stat.h>

namespace kindra {
namespace {

namespace fs = std::filesystem;
using test::TTempFolder;
using TLines = std::vector<std::string>;

// A working folder, and an installed tree in the default layout: the programs in
// prefix/bin, the help texts in prefix/share/kindra.
class HelpLookup : public testing::Test {
protected:
    TTempFolder m_Root;
    fs::path m_Working = m_Root / "work";
    fs::path m_Programs = m_Root / "prefix" / "bin";
    fs::path m_Installed = m_Root / "prefix" / "share" / "kindra";
    std::vector<fs::path> m_Folders;

    void SetUp() override
    {
        fs::create_directories(m_Working);
        fs::create_directories(m_Programs);
        fs::create_directories(m_Installed);
        m_Folders = HelpTextFolders(m_Working, m_Programs);
    }
    TLines Read() { return ReadHelpText(CommandsHelpFile, m_Folders).Lines; }
};

TEST_F(HelpLookup, FoldersAreWorkingFolderThenProgramsFolderThenInstalledCopy)
{
    ASSERT_EQ(m_Folders.size(), 3u);
    EXPECT_EQ(m_Folders[0], m_Working);
    EXPECT_EQ(m_Folders[1], m_Programs);
    EXPECT_EQ(m_Folders[2].lexically_normal(), m_Installed);
}

TEST_F(HelpLookup, WorkingFolderComesFirst)
{
    test::WriteBytes(m_Working / "command.li", "working\r\n");
    test::WriteBytes(m_Programs / "command.li", "beside\r\n");
    test::WriteBytes(m_Installed / "command.li", "installed\r\n");
    EXPECT_EQ(Read(), TLines{"working"});
}

TEST_F(HelpLookup, ProgramsFolderWhenTheWorkingFolderHasNone)
{
    test::WriteBytes(m_Programs / "command.li", "beside\r\n");
    test::WriteBytes(m_Installed / "command.li", "installed\r\n");
    EXPECT_EQ(Read(), TLines{"beside"});
}

TEST_F(HelpLookup, InstalledCopyLast)
{
    test::WriteBytes(m_Installed / "command.li", "installed\r\n");
    EXPECT_EQ(Read(), TLines{"installed"});
}

TEST_F(HelpLookup, NowhereIsFileNotFound)
{
    test::WriteBytes(m_Installed / "error.li", "the other help text\r\n");
    const TTextReadResult result = ReadHelpText(CommandsHelpFile, m_Folders);
    EXPECT_FALSE(result.Ok);
    EXPECT_EQ(WithFullStop(FileErrorMessage(result.ErrorNumber)), "File not found.");
}

// A help text that is there but cannot be read is reported, not passed over for
// another copy the user did not ask for.
TEST_F(HelpLookup, UnreadableHelpTextInTheWorkingFolderIsReported)
{
    fs::create_directory(m_Working / "command.li");
    test::WriteBytes(m_Installed / "command.li", "installed\r\n");
    const TTextReadResult result = ReadHelpText(CommandsHelpFile, m_Folders);
    EXPECT_FALSE(result.Ok);
    EXPECT_EQ(WithFullStop(FileErrorMessage(result.ErrorNumber)), "File access denied.");
}

// A help text that is a pipe no one writes, or a link to a device that never ends, is
// refused at once, not waited for or read until memory is gone.
TEST_F(HelpLookup, HelpTextThatIsNoFileIsRefusedAtOnce)
{
    test::WriteBytes(m_Installed / "command.li", "installed\r\n");
    for (const bool pipe : {true, false}) {
        fs::remove(m_Working / "command.li");
        if (pipe)
            ASSERT_EQ(mkfifo((m_Working / "command.li").c_str(), 0644), 0);
        else
            fs::create_symlink("/dev/zero", m_Working / "command.li");
        const TTextReadResult result = ReadHelpText(CommandsHelpFile, m_Folders);
        EXPECT_FALSE(result.Ok);
        EXPECT_EQ(WithFullStop(FileErrorMessage(result.ErrorNumber)), "File access denied.");
    }
}

TEST_F(HelpLookup, FolderPathThroughAFileCountsAsNotThere)
{
    test::WriteBytes(m_Root / "plain", "");
    test::WriteBytes(m_Installed / "command.li", "installed\r\n");
    const std::vector<fs::path> folders{m_Root / "plain", m_Installed};
    EXPECT_EQ(ReadHelpText(CommandsHelpFile, folders).Lines, TLines{"installed"});
}

TEST_F(HelpLookup, ReadWholeWithTheReadingRules)
{
    test::WriteBytes(m_Working / "command.li", "one\r\n\r\nthree\nlast without break");
    EXPECT_EQ(Read(), (TLines{"one", "", "three", "last without break"}));
}

} // namespace
} // namespace kindra
