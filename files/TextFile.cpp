#include "files/TextFile.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>
#include <system_error>
#include <utility>

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace kindra {
namespace {

namespace fs = std::filesystem;

constexpr std::string_view ScratchPrefix = ".kindra-save-";
constexpr std::string_view ScratchSuffix = ".tmp";

// errno after a failed call, or EIO when the library left it at 0, so that a failure
// is never reported as success.
int LastErrorNumber()
{
    return errno != 0 ? errno : EIO;
}

using TFileHandle = std::unique_ptr<std::FILE, int (*)(std::FILE*)>;

// A descriptor that is closed when it goes out of scope.
class TDescriptor {
public:
    explicit TDescriptor(int fd = -1) : m_Fd(fd) {}
    ~TDescriptor() { Reset(); }
    TDescriptor(const TDescriptor&) = delete;
    TDescriptor& operator=(const TDescriptor&) = delete;

    int Get() const { return m_Fd; }
    bool Valid() const { return m_Fd >= 0; }
    int Release() { return std::exchange(m_Fd, -1); }
    void Reset(int fd = -1)
    {
        if (m_Fd >= 0)
            ::close(m_Fd);
        m_Fd = fd;
    }

private:
    int m_Fd;
};

// Closes the stream and reports a failure of the flush that closing does: with
// buffered output a full disk is often noticed only here.
int CloseFile(TFileHandle& file)
{
    errno = 0;
    const int result = std::fclose(file.release());
    return result == 0 ? 0 : LastErrorNumber();
}

// The folder a new file for `target` goes into, so that the rename stays on one file
// system and is atomic.
fs::path FolderOf(const fs::path& target)
{
    const fs::path folder = target.parent_path();
    return folder.empty() ? fs::path(".") : folder;
}

// What a file that is no regular file and no folder gets when it is to be read.
int RefusalFor(mode_t mode)
{
    return S_ISDIR(mode) ? EISDIR : EACCES;
}

// Cuts bytes, handed in blocks of any size, into lines by the reading rules and hands
// each line to the taker as soon as its break is seen. A line that lies in one block
// and holds no CR is handed in place; one that spans blocks, or holds a CR, is put
// together in m_Line first. The byte order mark is looked for in the first three bytes
// of all, which may come in several blocks (a pipe hands what it has).
class TLineSplitter {
public:
    TLineSplitter(const TLineTaker& take, bool lookForMark) : m_Take(take), m_HeadDone(!lookForMark) {}

    bool HadByteOrderMark() const { return m_HadMark; }

    TLineAnswer Feed(std::string_view bytes)
    {
        if (!m_HeadDone) {
            const std::size_t wanted = std::min(ByteOrderMark.size() - m_Head.size(), bytes.size());
            m_Head.append(bytes.substr(0, wanted));
            bytes.remove_prefix(wanted);
            if (m_Head.size() < ByteOrderMark.size())
                return TLineAnswer::Next;
            if (const TLineAnswer answer = EndHead(); answer != TLineAnswer::Next)
                return answer;
        }
        return Split(bytes);
    }

    // The end of the bytes: a last line without a break is handed unless it is empty
    // (so a final break adds no empty line, and neither does a final lone CR).
    TLineAnswer Finish()
    {
        if (!m_HeadDone) {
            if (const TLineAnswer answer = EndHead(); answer != TLineAnswer::Next)
                return answer;
        }
        if (m_Line.empty())
            return TLineAnswer::Next;
        const TLineAnswer answer = m_Take(m_Line);
        m_Line.clear();
        return answer;
    }

private:
    TLineAnswer EndHead()
    {
        m_HeadDone = true;
        std::string_view head = m_Head;
        if (head == ByteOrderMark) {
            m_HadMark = true;
            head = {};
        }
        return Split(head);
    }

    // A CR ends the line together with the LF that follows it; alone it is dropped.
    void AppendWithoutCr(std::string_view piece)
    {
        for (std::size_t cr; (cr = piece.find('\r')) != std::string_view::npos; piece.remove_prefix(cr + 1))
            m_Line.append(piece.substr(0, cr));
        m_Line.append(piece);
    }

    TLineAnswer Split(std::string_view bytes)
    {
        while (!bytes.empty()) {
            const void* const found = std::memchr(bytes.data(), '\n', bytes.size());
            if (found == nullptr) {
                AppendWithoutCr(bytes);
                return TLineAnswer::Next;
            }
            const std::size_t length = static_cast<std::size_t>(static_cast<const char*>(found) - bytes.data());
            const std::string_view piece = bytes.substr(0, length);
            bytes.remove_prefix(length + 1);
            TLineAnswer answer;
            if (m_Line.empty() && piece.find('\r') == std::string_view::npos) {
                answer = m_Take(piece);
            } else {
                AppendWithoutCr(piece);
                answer = m_Take(m_Line);
                m_Line.clear();
                // One very long line does not keep its room for all the short ones after it.
                if (m_Line.capacity() > LineRoomKept)
                    std::string().swap(m_Line);
            }
            if (answer != TLineAnswer::Next)
                return answer;
        }
        return TLineAnswer::Next;
    }

    static constexpr std::size_t LineRoomKept = std::size_t{1} << 20;
    const TLineTaker& m_Take;
    std::string m_Head;
    std::string m_Line;
    bool m_HeadDone;
    bool m_HadMark = false;
};

// A taker that keeps every line.
TLineTaker KeepingAll(std::vector<std::string>& lines)
{
    return [&lines](std::string_view line) {
        lines.emplace_back(line);
        return TLineAnswer::Next;
    };
}

// Large enough that the system call per block costs nothing beside the splitting.
constexpr std::size_t ReadBlockSize = std::size_t{1} << 18;

// A descriptor to write `path` in place, or the error number. Never waits: a device is
// opened without waiting for it, and a pipe or a socket, whose writes wait for a
// reader, is refused before it is opened.
int OpenInPlace(const std::string& path, TLinks links, TDescriptor& out)
{
    struct stat seen {};
    const bool follow = links == TLinks::Follow;
    const int looked = follow ? ::stat(path.c_str(), &seen) : ::lstat(path.c_str(), &seen);
    const bool exists = looked == 0;
    if (!exists && errno != ENOENT)
        return LastErrorNumber();
    if (exists) {
        if (S_ISDIR(seen.st_mode))
            return EISDIR;
        if (S_ISFIFO(seen.st_mode) || S_ISSOCK(seen.st_mode))
            return EACCES;
        if (!follow && (!S_ISREG(seen.st_mode) || seen.st_nlink > 1))
            return EACCES;
    }

    // Not truncated on opening: what stands under the name is checked again first,
    // since it may have changed since the look above.
    int flags = O_WRONLY | O_CREAT | O_NONBLOCK | O_CLOEXEC;
    if (!follow)
        flags |= O_NOFOLLOW;
    errno = 0;
    TDescriptor fd(::open(path.c_str(), flags, 0666));
    if (!fd.Valid()) {
        // ELOOP: a link where none is followed; ENXIO: a pipe without a reader.
        return errno == ELOOP || errno == ENXIO ? EACCES : LastErrorNumber();
    }
    struct stat opened {};
    if (::fstat(fd.Get(), &opened) != 0)
        return LastErrorNumber();
    if (S_ISFIFO(opened.st_mode) || S_ISSOCK(opened.st_mode) || S_ISDIR(opened.st_mode))
        return EACCES;
    if (!follow && (!S_ISREG(opened.st_mode) || opened.st_nlink > 1))
        return EACCES;
    // From here on writes wait as usual (a terminal would refuse them with EAGAIN).
    ::fcntl(fd.Get(), F_SETFL, ::fcntl(fd.Get(), F_GETFL) & ~O_NONBLOCK);
    if (S_ISREG(opened.st_mode) && ::ftruncate(fd.Get(), 0) != 0)
        return LastErrorNumber();
    out.Reset(fd.Release());
    return 0;
}

TFileHandle StreamOver(TDescriptor& fd)
{
    TFileHandle file(::fdopen(fd.Get(), "wb"), &std::fclose);
    if (file)
        fd.Release();
    return file;
}

int WriteLinesFrom(std::FILE* stream, std::string_view head, const TLineSource& next)
{
    errno = 0;
    if (!head.empty() && std::fwrite(head.data(), 1, head.size(), stream) != head.size())
        return LastErrorNumber();
    std::string line;
    while (next(line)) {
        if (std::fwrite(line.data(), 1, line.size(), stream) != line.size() ||
            std::fwrite("\r\n", 1, 2, stream) != 2)
            return LastErrorNumber();
    }
    return std::fflush(stream) == 0 ? 0 : LastErrorNumber();
}

TLineSource SourceOf(std::span<const std::string> lines)
{
    return [lines, i = std::size_t{0}](std::string& line) mutable {
        if (i == lines.size())
            return false;
        line = lines[i++];
        return true;
    };
}

// EACCES when the file's mode has no write bit at all, for root too, who may write
// everything; otherwise whether this process may write it, as the system decides
// (0 or the error number: EACCES, EROFS).
int MayWrite(const fs::path& path, const struct stat& seen, int access)
{
    if ((seen.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0)
        return EACCES;
    errno = 0;
    return ::faccessat(AT_FDCWD, path.c_str(), access, AT_EACCESS) == 0 ? 0 : LastErrorNumber();
}

std::string ScratchLeaf()
{
    static std::atomic<unsigned> counter{0};
    const auto seed = static_cast<unsigned long long>(std::chrono::steady_clock::now().time_since_epoch().count()) ^
                      (static_cast<unsigned long long>(::getpid()) << 32);
    char leaf[48];
    std::snprintf(leaf, sizeof leaf, "%.*s%08llx%.*s", static_cast<int>(ScratchPrefix.size()),
                  ScratchPrefix.data(),
                  (seed + counter.fetch_add(1) * 0x9e3779b97f4a7c15ULL) & 0xffffffffULL,
                  static_cast<int>(ScratchSuffix.size()), ScratchSuffix.data());
    return leaf;
}

// Removes the scratch files of saves that were killed: a running save holds a lock on
// its scratch file, which the system releases when the process ends, so a scratch file
// whose lock can be taken belongs to no running save. Whatever cannot be looked at or
// locked is left alone.
void RemoveAbandonedScratchFiles(const fs::path& folder)
{
    std::unique_ptr<DIR, int (*)(DIR*)> listing(::opendir(folder.c_str()), &::closedir);
    if (!listing)
        return;
    while (const dirent* entry = ::readdir(listing.get())) {
        if (!IsSaveScratchName(entry->d_name))
            continue;
        const fs::path name = folder / entry->d_name;
        TDescriptor fd(::open(name.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
        struct stat opened {};
        if (!fd.Valid() || ::fstat(fd.Get(), &opened) != 0 || !S_ISREG(opened.st_mode) ||
            ::flock(fd.Get(), LOCK_EX | LOCK_NB) != 0)
            continue;
        // Still the file that was locked, not one a new save has put under the name.
        struct stat named {};
        if (::lstat(name.c_str(), &named) == 0 && named.st_dev == opened.st_dev && named.st_ino == opened.st_ino)
            ::unlink(name.c_str());
    }
}

// The new file's attributes, taken from the file it replaces before it holds any
// text. The group first and the permission bits last, so that the file is never open
// to more people than the old one was. Set-user-ID and the like are not carried over:
// the new file is a text. A file system without owners or permissions refuses these,
// which costs the user nothing, so a refusal is no failed save.
void TakeAttributes(int fd, const struct stat& old)
{
    if (::fchown(fd, old.st_uid, old.st_gid) != 0) {
        [[maybe_unused]] const int groupOnly = ::fchown(fd, static_cast<uid_t>(-1), old.st_gid);
    }
    [[maybe_unused]] const int permissions = ::fchmod(fd, old.st_mode & 0777);
}

// A scratch file being written: its descriptor, and its name once it has one.
struct TScratch {
    TDescriptor Fd;
    fs::path Name;
};

// Creates a named scratch file in `folder` that no one else uses, locked for this
// save. `mode` is given at creation, so the umask applies as to any new file.
int CreateNamedScratch(const fs::path& folder, mode_t mode, TScratch& scratch)
{
    for (int attempt = 0; attempt < 100; ++attempt) {
        scratch.Name = folder / ScratchLeaf();
        errno = 0;
        // O_EXCL: fails with EEXIST instead of opening a file that is already there.
        scratch.Fd.Reset(
            ::open(scratch.Name.c_str(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode));
        if (!scratch.Fd.Valid()) {
            if (errno != EEXIST)
                return LastErrorNumber();
            continue;
        }
        // Between creating and locking, a save cleaning the folder may have taken it
        // for abandoned and removed it: then it is no longer under its name.
        struct stat opened {};
        struct stat named {};
        if (::flock(scratch.Fd.Get(), LOCK_EX) == 0 && ::fstat(scratch.Fd.Get(), &opened) == 0 &&
            ::lstat(scratch.Name.c_str(), &named) == 0 && named.st_ino == opened.st_ino &&
            named.st_dev == opened.st_dev)
            return 0;
        scratch.Fd.Reset();
    }
    return EEXIST;
}

// An unnamed file in `folder`, which a save killed before it is linked in leaves no
// trace of. -1 where the system or the file system has none; the caller then makes a
// named one.
int CreateUnnamedScratch([[maybe_unused]] const fs::path& folder, [[maybe_unused]] mode_t mode)
{
#ifdef O_TMPFILE
    const int fd = ::open(folder.c_str(), O_TMPFILE | O_RDWR | O_CLOEXEC, mode);
    if (fd >= 0)
        ::flock(fd, LOCK_EX);
    return fd;
#else
    return -1;
#endif
}

// Gives the unnamed scratch file a scratch name in `folder`. Without /proc (and without
// the right to link a descriptor directly) it cannot be linked; its text is then
// copied into a named scratch file, which becomes `scratch`.
int NameScratch(const fs::path& folder, mode_t mode, TScratch& scratch)
{
    char byDescriptor[64];
    std::snprintf(byDescriptor, sizeof byDescriptor, "/proc/self/fd/%d", scratch.Fd.Get());
    for (int attempt = 0; attempt < 100; ++attempt) {
        const fs::path name = folder / ScratchLeaf();
#ifdef AT_EMPTY_PATH
        if (::linkat(scratch.Fd.Get(), "", AT_FDCWD, name.c_str(), AT_EMPTY_PATH) == 0) {
            scratch.Name = name;
            return 0;
        }
#endif
        if (errno != EEXIST &&
            ::linkat(AT_FDCWD, byDescriptor, AT_FDCWD, name.c_str(), AT_SYMLINK_FOLLOW) == 0) {
            scratch.Name = name;
            return 0;
        }
        if (errno != EEXIST)
            break;
    }

    TScratch copy;
    if (const int created = CreateNamedScratch(folder, mode, copy); created != 0)
        return created;
    struct stat unnamed {};
    if (::fstat(scratch.Fd.Get(), &unnamed) == 0)
        TakeAttributes(copy.Fd.Get(), unnamed);
    char block[1 << 16];
    off_t offset = 0;
    int failure = 0;
    while (failure == 0) {
        const ssize_t got = ::pread(scratch.Fd.Get(), block, sizeof block, offset);
        if (got < 0) {
            if (errno != EINTR)
                failure = LastErrorNumber();
            continue;
        }
        if (got == 0)
            break;
        for (ssize_t done = 0; done < got && failure == 0;) {
            const ssize_t put = ::write(copy.Fd.Get(), block + done, static_cast<std::size_t>(got - done));
            if (put < 0 && errno != EINTR)
                failure = LastErrorNumber();
            else if (put > 0)
                done += put;
        }
        offset += got;
    }
    if (failure == 0 && ::fsync(copy.Fd.Get()) != 0)
        failure = LastErrorNumber();
    if (failure != 0) {
        ::unlink(copy.Name.c_str());
        return failure;
    }
    scratch.Fd.Reset(copy.Fd.Release());
    scratch.Name = std::move(copy.Name);
    return 0;
}

// Writes a device in place (see SaveTextFile).
int WriteDevice(const std::string& path, std::string_view head, const TLineSource& next)
{
    TDescriptor fd;
    if (const int opened = OpenInPlace(path, TLinks::Follow, fd); opened != 0)
        return opened;
    TFileHandle file = StreamOver(fd);
    if (!file)
        return LastErrorNumber();
    const int written = WriteLinesFrom(file.get(), head, next);
    const int closed = CloseFile(file);
    return written != 0 ? written : closed;
}

} // namespace

bool IsSaveScratchName(std::string_view leaf)
{
    return leaf.size() > ScratchPrefix.size() + ScratchSuffix.size() && leaf.starts_with(ScratchPrefix) &&
           leaf.ends_with(ScratchSuffix);
}

std::vector<std::string> SplitTextLines(std::string_view bytes)
{
    std::vector<std::string> lines;
    const TLineTaker keep = KeepingAll(lines);
    TLineSplitter splitter(keep, false);
    splitter.Feed(bytes);
    splitter.Finish();
    return lines;
}

TTextScanResult ScanTextStream(std::FILE* stream, const TLineTaker& take)
{
    TTextScanResult result;
    TLineSplitter splitter(take, true);
    TLineAnswer answer = TLineAnswer::Next;
    char block[1 << 16];
    std::size_t got;
    errno = 0;
    while (answer != TLineAnswer::Stop && (got = std::fread(block, 1, sizeof block, stream)) > 0) {
        if (answer == TLineAnswer::Next)
            answer = splitter.Feed(std::string_view(block, got));
    }
    if (std::ferror(stream)) {
        result.ErrorNumber = LastErrorNumber();
        return result;
    }
    if (answer == TLineAnswer::Next)
        splitter.Finish();
    result.HadByteOrderMark = splitter.HadByteOrderMark();
    result.Ok = true;
    return result;
}

TTextScanResult ScanTextFile(const std::string& path, const TLineTaker& take, TLinks links)
{
    TTextScanResult result;
    // A look at what the name stands for before opening it: opening some devices does
    // something (or waits) by itself.
    struct stat seen {};
    errno = 0;
    if ((links == TLinks::Follow ? ::stat(path.c_str(), &seen) : ::lstat(path.c_str(), &seen)) != 0) {
        result.ErrorNumber = LastErrorNumber();
        return result;
    }
    if (!S_ISREG(seen.st_mode)) {
        result.ErrorNumber = RefusalFor(seen.st_mode);
        return result;
    }

    // O_NONBLOCK: should the name have become a pipe since the look, opening it does
    // not wait for a writer; the check below then refuses it.
    int flags = O_RDONLY | O_NONBLOCK | O_CLOEXEC;
    if (links == TLinks::Refuse)
        flags |= O_NOFOLLOW;
    errno = 0;
    const TDescriptor fd(::open(path.c_str(), flags));
    if (!fd.Valid()) {
        result.ErrorNumber = errno == ELOOP || errno == ENXIO ? EACCES : LastErrorNumber();
        return result;
    }
    struct stat opened {};
    if (::fstat(fd.Get(), &opened) != 0) {
        result.ErrorNumber = LastErrorNumber();
        return result;
    }
    if (!S_ISREG(opened.st_mode)) {
        result.ErrorNumber = RefusalFor(opened.st_mode);
        return result;
    }

    TLineSplitter splitter(take, true);
    const std::unique_ptr<char[]> block(new char[ReadBlockSize]);
    while (true) {
        const ssize_t got = ::read(fd.Get(), block.get(), ReadBlockSize);
        if (got > 0) {
            if (splitter.Feed(std::string_view(block.get(), static_cast<std::size_t>(got))) != TLineAnswer::Next)
                break;
        } else if (got == 0) {
            splitter.Finish();
            break;
        } else if (errno != EINTR) {
            // A file whose reading would wait (a kernel log that has nothing new) is
            // refused like a pipe.
            result.ErrorNumber = errno == EAGAIN || errno == EWOULDBLOCK ? EACCES : LastErrorNumber();
            return result;
        }
    }
    result.HadByteOrderMark = splitter.HadByteOrderMark();
    result.Ok = true;
    return result;
}

namespace {

TTextReadResult WholeRead(const TTextScanResult& scan, std::vector<std::string>& lines)
{
    TTextReadResult result;
    result.Ok = scan.Ok;
    result.ErrorNumber = scan.ErrorNumber;
    result.HadByteOrderMark = scan.HadByteOrderMark;
    if (scan.Ok)
        result.Lines = std::move(lines);
    return result;
}

} // namespace

TTextReadResult ReadTextStream(std::FILE* stream)
{
    std::vector<std::string> lines;
    const TTextScanResult scan = ScanTextStream(stream, KeepingAll(lines));
    return WholeRead(scan, lines);
}

TTextReadResult ReadTextFile(const std::string& path, TLinks links)
{
    std::vector<std::string> lines;
    const TTextScanResult scan = ScanTextFile(path, KeepingAll(lines), links);
    return WholeRead(scan, lines);
}

int WriteTextLines(std::FILE* stream, std::span<const std::string> lines)
{
    return WriteLinesFrom(stream, {}, SourceOf(lines));
}

TTextWriteResult WriteTextFile(const std::string& path, std::span<const std::string> lines, TLinks links)
{
    TDescriptor fd;
    if (const int opened = OpenInPlace(path, links, fd); opened != 0)
        return {opened, TWriteStep::Create};
    errno = 0;
    TFileHandle file = StreamOver(fd);
    if (!file)
        return {LastErrorNumber(), TWriteStep::Create};
    const int written = WriteTextLines(file.get(), lines);
    const int closed = CloseFile(file);
    return {written != 0 ? written : closed, TWriteStep::Write};
}

int SaveTextFile(const std::string& path, std::span<const std::string> lines, std::string_view head)
{
    return SaveTextFileFrom(path, SourceOf(lines), head);
}

int SaveTextFileFrom(const std::string& path, const TLineSource& next, std::string_view head)
{
    std::error_code error;
    fs::path target(path);
    if (fs::is_symlink(fs::symlink_status(target, error))) {
        target = fs::weakly_canonical(target, error);
        if (error)
            return error.value();
    }
    struct stat old {};
    errno = 0;
    const bool exists = ::stat(target.c_str(), &old) == 0;
    // ENOTDIR: a part of the path is a file; creating reports it below.
    if (!exists && errno != ENOENT && errno != ENOTDIR)
        return LastErrorNumber();
    if (exists && !S_ISREG(old.st_mode)) {
        if (S_ISDIR(old.st_mode))
            return EISDIR;
        return WriteDevice(target.string(), head, next);
    }
    if (exists) {
        if (const int refused = MayWrite(target, old, W_OK); refused != 0)
            return refused;
    }
    const fs::path folder = FolderOf(target);
    struct stat folderSeen {};
    errno = 0;
    if (::stat(folder.c_str(), &folderSeen) != 0)
        return LastErrorNumber();
    if (!S_ISDIR(folderSeen.st_mode))
        return ENOTDIR;
    if (const int refused = MayWrite(folder, folderSeen, W_OK | X_OK); refused != 0)
        return refused;

    RemoveAbandonedScratchFiles(folder);

    // An existing file's attributes are given to the new one before it holds text; a
    // replacing file starts private, a new file with what any new file gets.
    const mode_t mode = exists ? 0600 : 0666;
    TScratch scratch;
    scratch.Fd.Reset(CreateUnnamedScratch(folder, mode));
    if (!scratch.Fd.Valid()) {
        if (const int created = CreateNamedScratch(folder, mode, scratch); created != 0)
            return created;
    }
    if (exists)
        TakeAttributes(scratch.Fd.Get(), old);

    // The stream writes through its own descriptor; the scratch keeps the original, and
    // with it the lock, until the file has its final name.
    TDescriptor streamFd(::dup(scratch.Fd.Get()));
    if (!streamFd.Valid()) {
        if (!scratch.Name.empty())
            ::unlink(scratch.Name.c_str());
        return LastErrorNumber();
    }
    TFileHandle file = StreamOver(streamFd);
    int failure = file ? WriteLinesFrom(file.get(), head, next) : LastErrorNumber();
    if (file) {
        if (const int closed = CloseFile(file); failure == 0)
            failure = closed;
    }
    if (failure == 0 && ::fsync(scratch.Fd.Get()) != 0)
        failure = LastErrorNumber();
    if (failure == 0 && scratch.Name.empty())
        failure = NameScratch(folder, mode, scratch);
    if (failure == 0) {
        errno = 0;
        if (std::rename(scratch.Name.c_str(), target.c_str()) != 0)
            failure = LastErrorNumber();
    }
    if (failure != 0 && !scratch.Name.empty())
        ::unlink(scratch.Name.c_str());
    return failure;
}

} // namespace kindra
