#include "files/FileStamp.h"
#include "tests/files/TempFolder.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <functional>

#include <fcntl.h>
#include <sys/stat.h>

namespace kindra {
namespace {

using test::TTempFolder;
using test::WriteBytes;

// Puts the file's modification time back to what it was, as a program that keeps
// a file's times may.
void SetModified(const std::filesystem::path& path, const TFileStamp& to)
{
    const timespec times[2] = {{0, UTIME_OMIT}, {to.ModifiedNs / 1'000'000'000, to.ModifiedNs % 1'000'000'000}};
    ASSERT_EQ(utimensat(AT_FDCWD, path.c_str(), times, 0), 0);
}

// Each way another program may change the file, from a stamp taken after the file was
// first written: the stamp tells each of them apart from the file as it was.
TEST(FileStampTest, EveryChangeOfTheFileChangesItsStamp)
{
    struct TRow {
        const char* Name;
        std::function<void(const std::filesystem::path& file, const TFileStamp& before)> Change;
    };
    const TRow rows[] = {
        {"the contents rewritten, as long as before, with the old time put back",
            [](const std::filesystem::path& file, const TFileStamp& before) {
                WriteBytes(file, "var\r\nb:dint\r\n");
                SetModified(file, before);
            }},
        {"a line added", [](const std::filesystem::path& file, const TFileStamp&) { WriteBytes(file, "var\r\na:dint\r\nbegin\r\n"); }},
        {"another file put in its place",
            [](const std::filesystem::path& file, const TFileStamp& before) {
                const std::filesystem::path other = file.parent_path() / "other";
                WriteBytes(other, "var\r\na:dint\r\n");
                std::filesystem::rename(other, file);
                SetModified(file, before);
            }},
        {"removed", [](const std::filesystem::path& file, const TFileStamp&) { std::filesystem::remove(file); }},
    };
    for (const TRow& row : rows) {
        SCOPED_TRACE(row.Name);
        TTempFolder folder;
        const std::filesystem::path file = folder / "prog.kdf";
        WriteBytes(file, "var\r\na:dint\r\n");
        const TFileStamp before = StampOf(file.string());
        ASSERT_TRUE(before.Exists);
        EXPECT_EQ(before.Size, 13u);
        // Looked at again, and read, it is the same.
        EXPECT_EQ(StampOf(file.string()), before);
        EXPECT_EQ(test::ReadBytes(file), "var\r\na:dint\r\n");
        EXPECT_EQ(StampOf(file.string()), before);

        row.Change(file, before);
        EXPECT_NE(StampOf(file.string()), before);
    }
}

TEST(FileStampTest, ANameThatLeadsToNoFileHasNoStamp)
{
    TTempFolder folder;
    for (const std::string& name : {std::string(), (folder / "missing.kdf").string(), (folder / "a/b.kdf").string()}) {
        SCOPED_TRACE(name);
        EXPECT_EQ(StampOf(name), TFileStamp {});
    }
    // A link is the file it leads to; one that leads nowhere is no file.
    WriteBytes(folder / "prog.kdf", "var\r\n");
    std::filesystem::create_symlink(folder / "prog.kdf", folder / "link.kdf");
    EXPECT_EQ(StampOf((folder / "link.kdf").string()), StampOf((folder / "prog.kdf").string()));
    std::filesystem::create_symlink(folder / "gone.kdf", folder / "dangling.kdf");
    EXPECT_FALSE(StampOf((folder / "dangling.kdf").string()).Exists);
}

} // namespace
} // namespace kindra
