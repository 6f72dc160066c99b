/*
 * Checks the recovery copies of unsaved text from their byte encoding up to the rules for sharing
 * a folder between owners. An owner writes a copy into a folder and holds it. Once that owner is
 * gone or lets go, another one can find the copy as an orphan, then adopt or discard it. Tests
 * that need a folder make a temporary one, and the helpers at the top plant orphans there or keep
 * a second process alive as a rival owner. Assertions then compare return values with what is
 * really on disk: names, bytes, modes and inode numbers.
 */
#include "files/RecoveryCopy.h"
#include "tests/files/TempFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace kindra {
namespace {

namespace fs = std::filesystem;
using test::ReadBytes;
using test::TTempFolder;
using test::WriteBytes;

// Directory iteration has no specified order, so the names are sorted to let tests compare against
// a fixed list. Names starting with a dot are included, which is how a leftover hidden file would
// show up. The folder must exist, since the iterator throws otherwise.
std::vector<std::string> FolderListing(const fs::path& folder)
{
    std::vector<std::string> names;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

// Every byte value, line breaks of each kind, NUL and byte sequences that are no UTF-8.
std::string AwkwardBytes()
{
    std::string bytes = "var\r\na:dint\rbegin\n\n\r\r\n";
    // The explicit length of 3 is needed: built from the bare literal, the string would end at its
    // first NUL and be empty.
    bytes += std::string("\0x\0", 3);
    bytes += "\xC3\x28 \xFF\xFE \xC0\x80 \xED\xA0\x80 \xF4\x90\x80\x80 \xE2\x82 \xEF\xBB\xBF";
    for (int c = 0; c < 256; ++c)
        bytes += static_cast<char>(c);
    bytes += "\n";
    return bytes;
}

// The time is a constant and not the clock, so two calls with the same text give equal contents.
// Tests rely on this when they compare a file with a freshly encoded Sample. The source name
// carries line breaks and a byte that is not UTF-8, so that field is tested along with the text.
TRecoveryContent Sample(std::string text = "var\na:dint\nbegin\na:=1\nend.")
{
    TRecoveryContent content;
    content.Text = std::move(text);
    content.SourceName = "/home/learner/prog\n\r\xFF.kdf";
    content.Latin1 = true;
    content.ByteOrderMark = false;
    content.WrittenAt = 1767225600;
    return content;
}

// Uses lstat, so a link reports its own mode and not its target's. The mask drops the file type
// and keeps the permission bits. A failed lookup gives 0, which matches none of the modes expected
// below.
mode_t ModeOf(const fs::path& path)
{
    struct stat status {};
    if (::lstat(path.c_str(), &status) != 0)
        return 0;
    return status.st_mode & 07777;
}

// Gives 0 when nothing stands under the path. Comparing two results tells whether a name still
// leads to the same file or to a new one.
ino_t InodeOf(const fs::path& path)
{
    struct stat status {};
    return ::lstat(path.c_str(), &status) == 0 ? status.st_ino : 0;
}

// Writes a copy as an owner that has ended without removing it: an orphan.
std::string LeaveOrphan(const fs::path& folder, const TRecoveryContent& content)
{
    // The name is copied out before the destructor runs at the end of this scope, and the
    // destructor leaves the file in place. The folder need not exist beforehand, because Write
    // creates it.
    TRecoveryCopy owner(folder);
    EXPECT_EQ(owner.Write(content), 0);
    return owner.Name();
}

// A child process that writes a copy and holds it until it is killed, as a running
// window does.
struct TLiveOwner {
    pid_t Pid = -1;
    std::string Name;

    // The pipe is a handshake: the constructor blocks until the child has sent a line, so the copy
    // is already written and held when it returns. A failed write in the child arrives as the name
    // "failed", which the test rejects as no copy name.
    TLiveOwner(const fs::path& folder, const TRecoveryContent& content)
    {
        int pipes[2];
        if (::pipe(pipes) != 0)
            return;
        Pid = ::fork();
        if (Pid == 0) {
            ::close(pipes[0]);
            TRecoveryCopy copy(folder);
            const std::string line = copy.Write(content) == 0 ? copy.Name() + "\n" : std::string("failed\n");
            if (::write(pipes[1], line.data(), line.size()) < 0)
                ::_exit(2);
            // The child must never leave this loop, or it would return into the test runner as a
            // second process and destroy its copy object in the normal way.
            while (true)
                ::pause();
        }
        ::close(pipes[1]);
        // The loop ends at the line break or at end of file. The parent has closed its own writing
        // end first, so a child that dies early ends the read instead of leaving it waiting for
        // good.
        char c = 0;
        while (::read(pipes[0], &c, 1) == 1 && c != '\n')
            Name += c;
        ::close(pipes[0]);
    }
    ~TLiveOwner() { Kill(); }

    // As kill -9 does: no destructor, no clean-up, only the system's release of the lock.
    void Kill()
    {
        // Covers a failed fork and a second call from the destructor. Without this guard, kill
        // with -1 would signal every process the user may signal.
        if (Pid <= 0)
            return;
        ::kill(Pid, SIGKILL);
        // Waiting matters for more than reaping: once waitpid returns, the child's files are
        // closed and its lock is gone, so a search straight afterwards sees an orphan.
        int status = 0;
        ::waitpid(Pid, &status, 0);
        Pid = -1;
    }
};

TEST(RecoveryCopy, EncodingRoundTripsAnyBytes)
{
    // Four texts with two values for each of two flags make 16 round trips. They cover an empty
    // text, a lone NUL and one made of 100000 line breaks.
    for (const std::string& text : {std::string(), AwkwardBytes(), std::string(100000, '\n'), std::string(1, '\0')}) {
        TRecoveryContent content = Sample(text);
        content.SourceName = AwkwardBytes();
        for (const bool latin1 : {false, true}) {
            for (const bool mark : {false, true}) {
                content.Latin1 = latin1;
                content.ByteOrderMark = mark;
                const std::optional<TRecoveryContent> back = DecodeRecoveryCopy(EncodeRecoveryCopy(content));
                ASSERT_TRUE(back.has_value());
                EXPECT_EQ(*back, content);
            }
        }
    }
}

TEST(RecoveryCopy, TheFileHoldsTheEncodingAndRoundTripsThroughAnOrphan)
{
    TTempFolder temp;
    const fs::path folder = temp / "state" / "kindra";
    const TRecoveryContent content = Sample(AwkwardBytes());
    const std::string name = LeaveOrphan(folder, content);
    ASSERT_TRUE(IsRecoveryCopyName(name)) << name;
    // Searching backwards from position 0 can match only at the start, so this is a test for the
    // prefix with this process's number.
    EXPECT_EQ(name.rfind("unsaved-" + std::to_string(::getpid()) + "-", 0), 0u) << name;
    EXPECT_EQ(ReadBytes(folder / name), EncodeRecoveryCopy(content));

    TRecoveryCopy next(folder);
    const std::vector<TOrphanCopy> orphans = next.FindOrphans();
    ASSERT_EQ(orphans.size(), 1u);
    EXPECT_EQ(orphans[0].Name, name);
    EXPECT_EQ(orphans[0].Content, content);
    const std::optional<TRecoveryContent> adopted = next.Adopt(name);
    ASSERT_TRUE(adopted.has_value());
    EXPECT_EQ(*adopted, content);
    // Now the adopter's, under its own name.
    EXPECT_TRUE(next.Holds());
    // This adopter held nothing before, so the file moves to a name of the adopter's own. The
    // listing below shows it was moved and not duplicated.
    EXPECT_NE(next.Name(), name);
    EXPECT_EQ(FolderListing(folder), std::vector<std::string> {next.Name()});
    EXPECT_EQ(ReadBytes(folder / next.Name()), EncodeRecoveryCopy(content));
    next.Remove();
    EXPECT_TRUE(FolderListing(folder).empty());
}

TEST(RecoveryCopy, TheFolderIsCreatedPrivateAndTheCopyToo)
{
    TTempFolder temp;
    const fs::path folder = temp / "a" / "b" / "kindra";
    const mode_t old = ::umask(0);
    TRecoveryCopy copy(folder);
    // With the mask at 0 nothing is filtered out, so the modes checked below are the ones the code
    // asks for. The mask belongs to the whole process, so it is put back before an assertion can
    // leave the test.
    const int error = copy.Write(Sample());
    ::umask(old);
    ASSERT_EQ(error, 0);
    EXPECT_EQ(ModeOf(temp / "a"), 0700u);
    EXPECT_EQ(ModeOf(temp / "a" / "b"), 0700u);
    EXPECT_EQ(ModeOf(folder), 0700u);
    EXPECT_EQ(ModeOf(folder / copy.Name()), 0600u);
    // Even a umask that takes the owner's own bits away.
    const mode_t harsh = ::umask(0377);
    // A mask of 0377 would cut both 0700 and 0600 down to 0400, so the expected modes can come
    // about only if they are set explicitly after creation. The variable holds the previous mask,
    // ready for restoring.
    TRecoveryCopy other(temp / "c" / "kindra");
    const int otherError = other.Write(Sample());
    ::umask(harsh);
    ASSERT_EQ(otherError, 0);
    EXPECT_EQ(ModeOf(temp / "c" / "kindra"), 0700u);
    EXPECT_EQ(ModeOf(temp / "c" / "kindra" / other.Name()), 0600u);
    copy.Remove();
    other.Remove();
}

TEST(RecoveryCopy, AWriteReplacesTheCopyAtomically)
{
    TTempFolder temp;
    const fs::path folder = temp / "kindra";
    TRecoveryCopy copy(folder);
    ASSERT_EQ(copy.Write(Sample("first")), 0);
    const fs::path path = folder / copy.Name();
    const ino_t first = InodeOf(path);
    // A reader that opened the old copy reads it whole; the new one is another file,
    // which took the old one's place under its name in one step.
    const int reader = ::open(path.c_str(), O_RDONLY);
    ASSERT_GE(reader, 0);
    ASSERT_EQ(copy.Write(Sample("second, longer than the first")), 0);
    // The open reader keeps the old file alive, so its inode number cannot be reused for the new
    // one and the comparison is dependable.
    EXPECT_NE(InodeOf(path), first);
    std::string old(4096, '\0');
    const ssize_t got = ::read(reader, old.data(), old.size());
    ::close(reader);
    ASSERT_GT(got, 0);
    // The buffer began as 4096 NULs, so it is cut to the bytes really read before the comparison.
    old.resize(static_cast<std::size_t>(got));
    EXPECT_EQ(old, EncodeRecoveryCopy(Sample("first")));
    EXPECT_EQ(ReadBytes(path), EncodeRecoveryCopy(Sample("second, longer than the first")));
    // No temporary file is left.
    EXPECT_EQ(FolderListing(folder), std::vector<std::string> {copy.Name()});
    EXPECT_EQ(ModeOf(path), 0600u);
    copy.Remove();
    EXPECT_TRUE(FolderListing(folder).empty());
}

TEST(RecoveryCopy, ALinkAtTheCopysPlaceIsReplacedNotFollowed)
{
    TTempFolder temp;
    const fs::path folder = temp / "kindra";
    const fs::path victim = temp / "victim";
    WriteBytes(victim, "precious");
    TRecoveryCopy copy(folder);
    ASSERT_EQ(copy.Write(Sample("one")), 0);
    const fs::path path = folder / copy.Name();
    // The file is swapped behind the owner's back, while the owner still counts it as held. The
    // next write has to replace the link itself, leaving the file it points to as it was.
    fs::remove(path);
    fs::create_symlink(victim, path);
    ASSERT_EQ(copy.Write(Sample("two")), 0);
    EXPECT_EQ(ReadBytes(victim), "precious");
    EXPECT_FALSE(fs::is_symlink(path));
    EXPECT_EQ(ReadBytes(path), EncodeRecoveryCopy(Sample("two")));

    // A link at the temporary file's place: the write goes on and the link's file is
    // never written.
    const fs::path temporary = folder / TRecoveryCopy::TemporaryName(copy.Name());
    fs::create_symlink(victim, temporary);
    ASSERT_EQ(copy.Write(Sample("three")), 0);
    EXPECT_EQ(ReadBytes(victim), "precious");
    EXPECT_EQ(ReadBytes(path), EncodeRecoveryCopy(Sample("three")));
    // symlink_status looks at the link itself. A plain exists would follow a leftover link and
    // report on the victim instead.
    EXPECT_FALSE(fs::exists(fs::symlink_status(temporary)));

    // Remove takes only the file the owner holds, not what was put in its place.
    fs::remove(path);
    fs::create_symlink(victim, path);
    copy.Remove();
    EXPECT_TRUE(fs::is_symlink(path));
    EXPECT_EQ(ReadBytes(victim), "precious");
}

TEST(RecoveryCopy, ALinkNamedLikeACopyIsNoOrphan)
{
    TTempFolder temp;
    const fs::path folder = temp / "kindra";
    const fs::path elsewhere = temp / "elsewhere";
    const std::string real = LeaveOrphan(elsewhere, Sample());
    fs::create_directory(folder);
    // The mode is set outright because create_directory depends on the umask. A folder that others
    // may write would be refused as a whole, and the test would pass without the link being the
    // reason.
    fs::permissions(folder, fs::perms::owner_all, fs::perm_options::replace);
    fs::create_symlink(elsewhere / real, folder / "unsaved-1-1.kdr");
    TRecoveryCopy copy(folder);
    EXPECT_TRUE(copy.FindOrphans().empty());
    EXPECT_FALSE(copy.Adopt("unsaved-1-1.kdr").has_value());
    EXPECT_FALSE(copy.Discard("unsaved-1-1.kdr"));
    EXPECT_TRUE(fs::is_symlink(folder / "unsaved-1-1.kdr"));
    EXPECT_TRUE(fs::exists(elsewhere / real));
    // Names that are no copies' are never taken, even through the calls.
    EXPECT_FALSE(copy.Adopt("../elsewhere/" + real).has_value());
    // The path leads to a genuine orphan in a folder that could be used, so what stops the call is
    // the form of the name.
    EXPECT_FALSE(copy.Discard("../elsewhere/" + real));
    EXPECT_TRUE(fs::exists(elsewhere / real));
}

TEST(RecoveryCopy, AFolderThatIsALinkIsNotUsed)
{
    TTempFolder temp;
    const fs::path real = temp / "real";
    // The orphan behind the link is genuine and would be found if the folder were opened through
    // its real name, so the empty results below come from the link.
    const std::string orphan = LeaveOrphan(real, Sample());
    fs::create_symlink(real, temp / "kindra");
    TRecoveryCopy copy(temp / "kindra");
    EXPECT_EQ(copy.Write(Sample()), EACCES);
    EXPECT_FALSE(copy.Holds());
    EXPECT_TRUE(copy.FindOrphans().empty());
    EXPECT_FALSE(copy.Adopt(orphan).has_value());
    EXPECT_EQ(FolderListing(real), std::vector<std::string> {orphan});
}

TEST(RecoveryCopy, AFolderOthersMayWriteIsNotUsed)
{
    TTempFolder temp;
    const fs::path folder = temp / "kindra";
    const std::string orphan = LeaveOrphan(folder, Sample());
    // The two rounds give the folder modes 0702 and 0720. One write bit outside the owner's is
    // enough for refusal, and the orphan written while the folder was private must survive both
    // rounds.
    for (const fs::perms open : {fs::perms::others_write, fs::perms::group_write}) {
        fs::permissions(folder, fs::perms::owner_all | open, fs::perm_options::replace);
        TRecoveryCopy copy(folder);
        EXPECT_EQ(copy.Write(Sample()), EACCES);
        EXPECT_TRUE(copy.FindOrphans().empty());
        EXPECT_FALSE(copy.Discard(orphan));
        EXPECT_EQ(FolderListing(folder), std::vector<std::string> {orphan});
    }
    // Readable by others is no danger: the copies themselves are private.
    fs::permissions(folder, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec
        | fs::perms::others_read | fs::perms::others_exec, fs::perm_options::replace);
    TRecoveryCopy copy(folder);
    // The same orphan shows up again at mode 0755, which proves that the empty results above were
    // due to the folder's mode and not to the copy.
    EXPECT_EQ(copy.FindOrphans().size(), 1u);
}

TEST(RecoveryCopy, AFolderOfAnotherUserIsNotUsed)
{
    if (!test::RunningAsRoot())
        GTEST_SKIP() << "only root can give a folder to another user";
    TTempFolder temp;
    const fs::path folder = temp / "kindra";
    const std::string orphan = LeaveOrphan(folder, Sample());
    // Root could still read and write here, so the refusal comes from comparing owners and not
    // from a failed system call.
    ASSERT_EQ(::chown(folder.c_str(), 65534, 65534), 0);
    TRecoveryCopy copy(folder);
    EXPECT_EQ(copy.Write(Sample()), EACCES);
    EXPECT_TRUE(copy.FindOrphans().empty());
    // The folder goes back to root first, so that in the last check the owner of the file is the
    // one thing out of place.
    ASSERT_EQ(::chown(folder.c_str(), 0, 0), 0);
    // A copy that is not the user's own is no orphan of theirs either.
    ASSERT_EQ(::chown((folder / orphan).c_str(), 65534, 65534), 0);
    EXPECT_TRUE(copy.FindOrphans().empty());
}

TEST(RecoveryCopy, DamagedOrForeignBytesReadAsNothing)
{
    const std::string good = EncodeRecoveryCopy(Sample(AwkwardBytes()));
    ASSERT_TRUE(DecodeRecoveryCopy(good).has_value());
    // Tries each proper prefix of a good copy, from no bytes at all to one byte short, as a write
    // cut off at that point would leave it.
    for (std::size_t size = 0; size < good.size(); ++size)
        ASSERT_FALSE(DecodeRecoveryCopy(good.substr(0, size)).has_value()) << size;
    for (std::size_t at = 0; at < good.size(); ++at) {
        // Any byte is legal inside the text, so a flipped bit there still reads as plausible text.
        // Refusing it takes some check over the content in the encoding itself.
        for (const char flip : {'\x01', '\x20', '\x80'}) {
            std::string bad = good;
            bad[at] = static_cast<char>(bad[at] ^ flip);
            ASSERT_FALSE(DecodeRecoveryCopy(bad).has_value()) << at;
        }
    }
    EXPECT_FALSE(DecodeRecoveryCopy(good + "\n").has_value());
    EXPECT_FALSE(DecodeRecoveryCopy(good + good).has_value());
    // The number with 23 digits is larger than a 64-bit integer can hold, so the decoder has to
    // report nothing rather than wrap round or throw.
    const std::vector<std::string> foreigners {"", "hello", "kindra-recovery 2\n", "kindra-recovery 1\nwritten -1\n",
        "kindra-recovery 1\nwritten 99999999999999999999999\n", std::string(64, '\0')};
    for (const std::string& foreign : foreigners)
        EXPECT_FALSE(DecodeRecoveryCopy(foreign).has_value());
}

TEST(RecoveryCopy, ADamagedFileIsNoOrphanAndIsLeftAlone)
{
    TTempFolder temp;
    const fs::path folder = temp / "kindra";
    const std::string name = LeaveOrphan(folder, Sample());
    std::string bytes = ReadBytes(folder / name);
    // Flipping one bit in the middle keeps the name and the length intact, so the damage can be
    // seen only by decoding.
    bytes[bytes.size() / 2] ^= 1;
    WriteBytes(folder / name, bytes);
    WriteBytes(folder / "unsaved-7-7.kdr", "not a copy at all");
    WriteBytes(folder / "unsaved-8-8.kdr", "");
    // The reverse case: the bytes are a perfect copy, but the name is not a copy's, so the file is
    // not offered.
    WriteBytes(folder / "notes.txt", EncodeRecoveryCopy(Sample()));
    fs::create_directory(folder / "unsaved-9-9.kdr");
    TRecoveryCopy copy(folder);
    EXPECT_TRUE(copy.FindOrphans().empty());
    EXPECT_FALSE(copy.Adopt(name).has_value());
    EXPECT_FALSE(copy.Adopt("unsaved-7-7.kdr").has_value());
    EXPECT_FALSE(copy.Adopt("unsaved-9-9.kdr").has_value());
    EXPECT_FALSE(copy.Holds());
    std::vector<std::string> left {"notes.txt", name, "unsaved-7-7.kdr", "unsaved-8-8.kdr", "unsaved-9-9.kdr"};
    // One of the names contains the process number, so its place among the others differs from run
    // to run.
    std::sort(left.begin(), left.end());
    EXPECT_EQ(FolderListing(folder), left);
}

TEST(RecoveryCopy, ACopyHeldByARunningOwnerIsNoOrphan)
{
    TTempFolder temp;
    const fs::path folder = temp / "kindra";
    TLiveOwner owner(folder, Sample("the live one"));
    ASSERT_TRUE(IsRecoveryCopyName(owner.Name)) << owner.Name;
    ASSERT_TRUE(fs::exists(folder / owner.Name));
    TRecoveryCopy other(folder);
    EXPECT_TRUE(other.FindOrphans().empty());
    EXPECT_FALSE(other.Adopt(owner.Name).has_value());
    // The file could be deleted as far as permissions go, since both processes run as the same
    // user. What protects it is that its owner still holds it.
    EXPECT_FALSE(other.Discard(owner.Name));
    EXPECT_TRUE(fs::exists(folder / owner.Name));

    // kill -9: the copy stays, and is an orphan now.
    owner.Kill();
    const std::vector<TOrphanCopy> orphans = other.FindOrphans();
    ASSERT_EQ(orphans.size(), 1u);
    EXPECT_EQ(orphans[0].Name, owner.Name);
    EXPECT_EQ(orphans[0].Content, Sample("the live one"));
    ASSERT_TRUE(other.Adopt(owner.Name).has_value());
    // Its adopter holds it now: no one else is offered it.
    TRecoveryCopy third(folder);
    EXPECT_TRUE(third.FindOrphans().empty());
    EXPECT_FALSE(third.Discard(other.Name()));
    other.Remove();
    EXPECT_TRUE(FolderListing(folder).empty());
}

// Classic POSIX record locks belong to the process and would not keep two owners inside one
// process apart, so this case is tested separately from the one with a child process.
TEST(RecoveryCopy, OwnersOfOneProcessKeepCopiesOfTheirOwn)
{
    TTempFolder temp;
    const fs::path folder = temp / "kindra";
    TRecoveryCopy one(folder);
    TRecoveryCopy two(folder);
    ASSERT_EQ(one.Write(Sample("one")), 0);
    ASSERT_EQ(two.Write(Sample("two")), 0);
    EXPECT_NE(one.Name(), two.Name());
    EXPECT_EQ(ReadBytes(folder / one.Name()), EncodeRecoveryCopy(Sample("one")));
    EXPECT_EQ(ReadBytes(folder / two.Name()), EncodeRecoveryCopy(Sample("two")));
    // Each holds its own: neither is the other's orphan, nor a third owner's.
    EXPECT_TRUE(one.FindOrphans().empty());
    EXPECT_TRUE(two.FindOrphans().empty());
    TRecoveryCopy three(folder);
    EXPECT_TRUE(three.FindOrphans().empty());
    one.Remove();
    EXPECT_EQ(FolderListing(folder), std::vector<std::string> {two.Name()});
    two.Remove();
}

TEST(RecoveryCopy, ANameLeftByAnEarlierProcessOfThisNumberIsNotOverwritten)
{
    TTempFolder temp;
    const fs::path folder = temp / "kindra";
    TRecoveryCopy probe(folder);
    ASSERT_EQ(probe.Write(Sample()), 0);
    probe.Remove();
    // The next names this process would take, as a process of the same number left them.
    const std::string pid = std::to_string(::getpid());
    // Name still answers after Remove. For a name ending in "-5.kdr", the part after the last dash
    // is "5.kdr", stoi stops at the dot and gives 5, and the names planted below end in 6, 7 and
    // 8. The number is read from a probe because earlier tests in this process may have used some
    // already.
    const int next = std::stoi(probe.Name().substr(probe.Name().rfind('-') + 1)) + 1;
    std::vector<std::string> planted;
    for (int n = next; n < next + 3; ++n) {
        planted.push_back("unsaved-" + pid + "-" + std::to_string(n) + ".kdr");
        WriteBytes(folder / planted.back(), EncodeRecoveryCopy(Sample("old " + std::to_string(n))));
    }
    TRecoveryCopy copy(folder);
    ASSERT_EQ(copy.Write(Sample("new")), 0);
    EXPECT_EQ(std::find(planted.begin(), planted.end(), copy.Name()), planted.end()) << copy.Name();
    for (std::size_t i = 0; i < planted.size(); ++i)
        EXPECT_EQ(ReadBytes(folder / planted[i]), EncodeRecoveryCopy(Sample("old " + std::to_string(next + int(i)))));
    // The three planted files have no holder and count as orphans, while the copy just written is
    // held and does not.
    EXPECT_EQ(copy.FindOrphans().size(), 3u);
    copy.Remove();
}

TEST(RecoveryCopy, OrphansComeNewestFirst)
{
    TTempFolder temp;
    const fs::path folder = temp / "kindra";
    std::vector<std::string> names;
    for (int n = 0; n < 3; ++n)
        names.push_back(LeaveOrphan(folder, Sample("copy " + std::to_string(n))));
    // Written a minute apart, the middle one last.
    const auto age = [&](const std::string& name, time_t seconds) {
        // Both the access and the modification time are set. The time stored inside the copies is
        // the same for all three, so the expected order has to come from the file times.
        const timespec times[2] = {{seconds, 0}, {seconds, 0}};
        ASSERT_EQ(::utimensat(AT_FDCWD, (folder / name).c_str(), times, 0), 0);
    };
    age(names[0], 1000000000);
    age(names[1], 1000000120);
    age(names[2], 1000000060);
    TRecoveryCopy copy(folder);
    const std::vector<TOrphanCopy> orphans = copy.FindOrphans();
    ASSERT_EQ(orphans.size(), 3u);
    // With the times at 0, 120 and 60 seconds past the base, the newest first is 1, 2, 0. That is
    // neither the order of creation nor its reverse, so sorting by name or number would fail here.
    EXPECT_EQ(orphans[0].Name, names[1]);
    EXPECT_EQ(orphans[1].Name, names[2]);
    EXPECT_EQ(orphans[2].Name, names[0]);
    // Discard deletes one; the rest stay.
    EXPECT_TRUE(copy.Discard(names[1]));
    // A second discard of the same name finds nothing to delete and says so.
    EXPECT_FALSE(copy.Discard(names[1]));
    EXPECT_EQ(copy.FindOrphans().size(), 2u);
}

TEST(RecoveryCopy, AdoptingReplacesTheCopyTheOwnerHeld)
{
    TTempFolder temp;
    const fs::path folder = temp / "kindra";
    const std::string orphan = LeaveOrphan(folder, Sample("the orphan"));
    TRecoveryCopy copy(folder);
    ASSERT_EQ(copy.Write(Sample("my own")), 0);
    const std::string mine = copy.Name();
    ASSERT_TRUE(copy.Adopt(orphan).has_value());
    // An owner that already has a name keeps it: the orphan's content takes the place of the
    // owner's earlier copy, and the orphan's old name disappears.
    EXPECT_EQ(copy.Name(), mine);
    EXPECT_EQ(FolderListing(folder), std::vector<std::string> {mine});
    EXPECT_EQ(ReadBytes(folder / mine), EncodeRecoveryCopy(Sample("the orphan")));
    ASSERT_EQ(copy.Write(Sample("edited")), 0);
    EXPECT_EQ(FolderListing(folder), std::vector<std::string> {mine});
    copy.Remove();
}

TEST(RecoveryCopy, AReleasedCopyIsAnOrphanAgain)
{
    TTempFolder temp;
    const fs::path folder = temp / "kindra";
    const std::string orphan = LeaveOrphan(folder, Sample("kept for later"));
    TRecoveryCopy copy(folder);
    ASSERT_TRUE(copy.Adopt(orphan).has_value());
    const std::string adopted = copy.Name();
    // Release gives up the hold but leaves the file, whereas Remove deletes it.
    copy.Release();
    EXPECT_FALSE(copy.Holds());
    TRecoveryCopy next(folder);
    const std::vector<TOrphanCopy> orphans = next.FindOrphans();
    ASSERT_EQ(orphans.size(), 1u);
    EXPECT_EQ(orphans[0].Name, adopted);
    EXPECT_EQ(orphans[0].Content, Sample("kept for later"));
    // The owner goes on under a new name and leaves the released copy alone.
    ASSERT_EQ(copy.Write(Sample("new")), 0);
    // The released name may already belong to another owner, so reusing it could overwrite text
    // that is waiting to be recovered.
    EXPECT_NE(copy.Name(), adopted);
    copy.Remove();
    EXPECT_EQ(FolderListing(folder), std::vector<std::string> {adopted});
}

TEST(RecoveryCopy, TemporaryFilesOfAWriteCutShortAreRemoved)
{
    TTempFolder temp;
    const fs::path folder = temp / "kindra";
    const std::string orphan = LeaveOrphan(folder, Sample());
    const std::string stale = TRecoveryCopy::TemporaryName("unsaved-1-1.kdr");
    const std::string fresh = TRecoveryCopy::TemporaryName("unsaved-1-2.kdr");
    WriteBytes(folder / stale, "half a cop");
    WriteBytes(folder / fresh, "being writ");
    const timespec old[2] = {{1000000000, 0}, {1000000000, 0}};
    // Only the age tells the two apart. A recent temporary file may belong to a write still going
    // on in another process, so the search clears away the old one and spares the fresh one.
    ASSERT_EQ(::utimensat(AT_FDCWD, (folder / stale).c_str(), old, 0), 0);
    TRecoveryCopy copy(folder);
    EXPECT_EQ(copy.FindOrphans().size(), 1u);
    // The listing is sorted, so this order also relies on the temporary name sorting before the
    // orphan's.
    EXPECT_EQ(FolderListing(folder), (std::vector<std::string> {fresh, orphan}));
}

TEST(RecoveryCopy, NothingIsReadOrWrittenWithoutAFolder)
{
    TRecoveryCopy nowhere {fs::path()};
    EXPECT_NE(nowhere.Write(Sample()), 0);
    EXPECT_TRUE(nowhere.FindOrphans().empty());
    TRecoveryCopy relative {fs::path("relative/kindra")};
    EXPECT_NE(relative.Write(Sample()), 0);
    // A relative path would depend on the working directory, so it is refused before anything is
    // created there.
    EXPECT_FALSE(fs::exists("relative"));
    TTempFolder temp;
    TRecoveryCopy missing(temp / "missing" / "kindra");
    EXPECT_TRUE(missing.FindOrphans().empty());
    // Looking creates nothing.
    EXPECT_FALSE(fs::exists(temp / "missing"));
}

TEST(RecoveryCopy, TheFolderFollowsTheXdgRules)
{
    EXPECT_EQ(RecoveryFolder("/state", "/home/me"), fs::path("/state/kindra"));
    EXPECT_EQ(RecoveryFolder(nullptr, "/home/me"), fs::path("/home/me/.local/state/kindra"));
    EXPECT_EQ(RecoveryFolder("", "/home/me"), fs::path("/home/me/.local/state/kindra"));
    // The XDG base directory rules call for absolute paths, so a relative value is treated like an
    // unset one.
    EXPECT_EQ(RecoveryFolder("relative/state", "/home/me"), fs::path("/home/me/.local/state/kindra"));
    // Without a usable HOME, the user database's home folder.
    const fs::path fromDatabase = RecoveryFolder(nullptr, "not/absolute");
    // The answer depends on the machine's user database, so the test accepts either no folder or
    // an absolute one with the right last part.
    EXPECT_TRUE(fromDatabase.empty() || (fromDatabase.is_absolute() && fromDatabase.filename() == "kindra"));
    EXPECT_EQ(RecoveryFolder(nullptr, nullptr), fromDatabase);
}

TEST(RecoveryCopy, CopyNames)
{
    EXPECT_TRUE(IsRecoveryCopyName("unsaved-123-1.kdr"));
    // The accepted form is two runs of digits between fixed parts. The rejected names include
    // temporary ones, so a half-written file is not taken for a copy, and one with a folder in
    // front, which would lead outside.
    for (const char* bad : {"unsaved-123.kdr", "unsaved--1.kdr", "unsaved-1-.kdr", "unsaved-1-1.kdf", "unsaved-a-1.kdr",
             "unsaved-1-1.kdr.tmp", ".unsaved-1-1.kdr.tmp", "../unsaved-1-1.kdr", "unsaved-1-1-1.kdr", ""})
        EXPECT_FALSE(IsRecoveryCopyName(bad)) << bad;
}

} // namespace
} // namespace kindra
