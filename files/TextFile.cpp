#include "files/TextFile.h"

#include "files/Descriptor.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace kindra {
namespace {

constexpr std::string_view ScratchPrefix = ".kindra-save-";
constexpr std::string_view ScratchSuffix = ".tmp";

using TFileHandle = std::unique_ptr<std::FILE, int (*)(std::FILE*)>;

// Closes the stream and reports a failure of the flush that closing does: with
// buffered output a full disk is often noticed only here.
int CloseFile(TFileHandle& file)
{
    errno = 0;
    const int result = std::fclose(file.release());
    return result == 0 ? 0 : LastErrorNumber();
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

// What a name opened in place must be beside what it is asked for: TLinks::Refuse takes
// only a scratch file of the user's own, a regular file with no second name that the
// user (the effective user) owns, so that another user's file of that name in a shared
// folder is neither written for them nor read back from them. A file opened under the
// name may have lost it since (another file renamed over it): with no name at all it
// reaches no one else, so that is no refusal.
bool IsOwnScratch(const struct stat& seen)
{
    return S_ISREG(seen.st_mode) && seen.st_nlink <= 1 && seen.st_uid == ::geteuid();
}

// A descriptor to write `name` (in the folder `folder`, or AT_FDCWD) in place, opened
// with `access` (O_WRONLY or O_RDWR), or the error number. Never waits: a device is
// opened without waiting for it, and a pipe or a socket, whose writes wait for a
// reader, is refused before it is opened.
int OpenInPlaceAt(int folder, const char* name, TLinks links, int access, TDescriptor& out)
{
    struct stat seen {};
    const bool follow = links == TLinks::Follow;
    const bool exists = ::fstatat(folder, name, &seen, follow ? 0 : AT_SYMLINK_NOFOLLOW) == 0;
    if (!exists && errno != ENOENT)
        return LastErrorNumber();
    if (exists) {
        if (S_ISDIR(seen.st_mode))
            return EISDIR;
        if (S_ISFIFO(seen.st_mode) || S_ISSOCK(seen.st_mode))
            return EACCES;
        if (!follow && !IsOwnScratch(seen))
            return EACCES;
    }

    // Not truncated on opening: what stands under the name is checked again first,
    // since it may have changed since the look above. A scratch file that was not there
    // is created exclusively, so that nothing put there meanwhile is opened instead.
    int flags = access | O_NONBLOCK | O_CLOEXEC;
    if (follow)
        flags |= O_CREAT;
    else
        flags |= O_NOFOLLOW | (exists ? 0 : O_CREAT | O_EXCL);
    errno = 0;
    TDescriptor fd(::openat(folder, name, flags, 0666));
    if (!fd.Valid()) {
        // ELOOP: a link where none is followed; ENXIO: a pipe without a reader; EEXIST:
        // a scratch name taken since the look.
        return errno == ELOOP || errno == ENXIO || errno == EEXIST ? EACCES : LastErrorNumber();
    }
    struct stat opened {};
    if (::fstat(fd.Get(), &opened) != 0)
        return LastErrorNumber();
    if (S_ISFIFO(opened.st_mode) || S_ISSOCK(opened.st_mode) || S_ISDIR(opened.st_mode))
        return EACCES;
    if (!follow && !IsOwnScratch(opened))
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

// Writes through a stream of its own over a duplicate of `fd`, which stays open (and
// keeps its place in the file for the caller); closing the stream reports what the
// flush found.
int WriteThroughDuplicate(int fd, const std::function<int(std::FILE*)>& write)
{
    TDescriptor streamFd(::dup(fd));
    if (!streamFd.Valid())
        return LastErrorNumber();
    TFileHandle file = StreamOver(streamFd);
    if (!file)
        return LastErrorNumber();
    const int written = write(file.get());
    const int closed = CloseFile(file);
    return written != 0 ? written : closed;
}

// EACCES when the file's mode has no write bit at all, for root too, who may write
// everything; otherwise whether this process may write `name` in `folder`, as the
// system decides (0 or the error number: EACCES, EROFS).
int MayWrite(int folder, const char* name, const struct stat& seen, int access)
{
    if ((seen.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0)
        return EACCES;
    errno = 0;
    return ::faccessat(folder, name, access, AT_EACCESS) == 0 ? 0 : LastErrorNumber();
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

// The most links one save follows, as the system follows at most 40 in one name.
constexpr int MaxLinksFollowed = 40;

// Where a save writes: the folder, held open (O_PATH) so that everything the save does
// happens in that one folder whatever is renamed meanwhile, and the name in it, which
// is no symbolic link (or was none when it was looked at).
struct TSavePlace {
    TDescriptor Folder;
    std::string Leaf;
};

// Cuts a name into its parts, in order; empty parts (from "//") and "." are dropped.
void PushParts(std::string_view name, std::vector<std::string>& parts)
{
    std::vector<std::string> cut;
    for (std::size_t at = 0; at <= name.size();) {
        std::size_t end = name.find('/', at);
        if (end == std::string_view::npos)
            end = name.size();
        const std::string_view part = name.substr(at, end - at);
        if (!part.empty() && part != ".")
            cut.emplace_back(part);
        at = end + 1;
    }
    // `parts` is a stack: its last part comes next.
    parts.insert(parts.end(), cut.rbegin(), cut.rend());
}

// Whether the system's rule for links in shared folders lets this process follow a
// link of owner `linkOwner` in the folder `folder`: in a folder that everyone may write
// and that has the sticky bit (/tmp), only a link of the user's own or of the folder's
// owner is followed. The kernel applies the rule itself when it opens a name
// (fs.protected_symlinks), but only where it is switched on, and a save resolves the
// links itself; so the rule is kept here always.
bool MayFollowLink(const struct stat& folder, uid_t linkOwner)
{
    const bool shared = (folder.st_mode & S_ISVTX) != 0 && (folder.st_mode & S_IWOTH) != 0;
    return !shared || linkOwner == ::geteuid() || linkOwner == folder.st_uid;
}

// Finds the folder and the name that saving under `path` writes, following every
// symbolic link on the way (a link stays a link: the file it names is replaced, and a
// link that names nothing yet gets its file made where it points) by the rule above,
// one part of the name at a time, each folder opened as it is reached.
int FindSavePlace(const std::string& path, TSavePlace& place)
{
    if (path.empty())
        return ENOENT;
    // A name ending in "/" names a folder, which is no file to save.
    if (path.back() == '/')
        return EISDIR;
    std::vector<std::string> parts;
    PushParts(path, parts);
    place.Folder.Reset(::open(path.front() == '/' ? "/" : ".", O_PATH | O_DIRECTORY | O_CLOEXEC));
    if (!place.Folder.Valid())
        return LastErrorNumber();
    int linksFollowed = 0;
    while (!parts.empty()) {
        const std::string part = std::move(parts.back());
        parts.pop_back();
        const bool last = parts.empty();
        if (part == "..") {
            if (last)
                return EISDIR;
            place.Folder.Reset(::openat(place.Folder.Get(), "..", O_PATH | O_DIRECTORY | O_CLOEXEC));
            if (!place.Folder.Valid())
                return LastErrorNumber();
            continue;
        }
        struct stat seen {};
        errno = 0;
        if (::fstatat(place.Folder.Get(), part.c_str(), &seen, AT_SYMLINK_NOFOLLOW) != 0) {
            if (errno == ENOENT && last) {
                place.Leaf = part; // a new file
                return 0;
            }
            return LastErrorNumber();
        }
        if (S_ISLNK(seen.st_mode)) {
            struct stat folder {};
            if (::fstat(place.Folder.Get(), &folder) != 0)
                return LastErrorNumber();
            if (!MayFollowLink(folder, seen.st_uid))
                return EACCES;
            if (++linksFollowed > MaxLinksFollowed)
                return ELOOP;
            std::string target(static_cast<std::size_t>(seen.st_size) + 1, '\0');
            ssize_t length;
            while ((length = ::readlinkat(place.Folder.Get(), part.c_str(), target.data(), target.size())) >= 0 &&
                   static_cast<std::size_t>(length) == target.size())
                target.resize(target.size() * 2);
            if (length < 0)
                return LastErrorNumber();
            if (length == 0)
                return ENOENT;
            target.resize(static_cast<std::size_t>(length));
            // A link whose text ends in "/" names a folder as well.
            if (last && target.back() == '/')
                return EISDIR;
            PushParts(target, parts);
            if (target.front() == '/') {
                place.Folder.Reset(::open("/", O_PATH | O_DIRECTORY | O_CLOEXEC));
                if (!place.Folder.Valid())
                    return LastErrorNumber();
            }
            // A link to "." or to a folder's own name leaves nothing to save under.
            if (parts.empty())
                return EISDIR;
            continue;
        }
        if (last) {
            place.Leaf = part;
            return 0;
        }
        if (!S_ISDIR(seen.st_mode))
            return ENOTDIR;
        place.Folder.Reset(::openat(place.Folder.Get(), part.c_str(), O_PATH | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
        if (!place.Folder.Valid())
            return LastErrorNumber();
    }
    // Only "." and "/" parts: the name is a folder.
    return EISDIR;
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

// A scratch file being written in the save's folder: its descriptor, and its name in
// the folder once it has one. A save removes no scratch file but the one it made.
struct TScratch {
    TDescriptor Fd;
    std::string Name;
};

// Creates a named scratch file in `folder` that no one else uses. `mode` is given at
// creation, so the umask applies as to any new file.
int CreateNamedScratch(int folder, mode_t mode, TScratch& scratch)
{
    for (int attempt = 0; attempt < 100; ++attempt) {
        scratch.Name = ScratchLeaf();
        errno = 0;
        // O_EXCL: fails with EEXIST instead of opening a file that is already there.
        scratch.Fd.Reset(
            ::openat(folder, scratch.Name.c_str(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode));
        if (scratch.Fd.Valid())
            return 0;
        if (errno != EEXIST)
            return LastErrorNumber();
    }
    scratch.Name.clear();
    return EEXIST;
}

// An unnamed file in `folder`, which a save killed before it is linked in leaves no
// trace of. -1 where the system or the file system has none; the caller then makes a
// named one.
int CreateUnnamedScratch([[maybe_unused]] int folder, [[maybe_unused]] mode_t mode)
{
#ifdef O_TMPFILE
    return ::openat(folder, ".", O_TMPFILE | O_RDWR | O_CLOEXEC, mode);
#else
    return -1;
#endif
}

// Copies the whole of `from` over `to` from its start and cuts `to` to that length, so
// that `to` ends up holding exactly the bytes of `from`. Returns 0 or the error number.
int CopyOver(int from, int to)
{
    char block[1 << 16];
    off_t offset = 0;
    while (true) {
        const ssize_t got = ::pread(from, block, sizeof block, offset);
        if (got < 0) {
            if (errno != EINTR)
                return LastErrorNumber();
            continue;
        }
        if (got == 0)
            break;
        for (ssize_t done = 0; done < got;) {
            const ssize_t put = ::pwrite(to, block + done, static_cast<std::size_t>(got - done), offset + done);
            if (put < 0 && errno != EINTR)
                return LastErrorNumber();
            if (put > 0)
                done += put;
        }
        offset += got;
    }
    if (::ftruncate(to, offset) != 0 || ::fsync(to) != 0)
        return LastErrorNumber();
    return 0;
}

// Gives the unnamed scratch file a scratch name in `folder`. Without /proc (and without
// the right to link a descriptor directly) it cannot be linked; its text is then
// copied into a named scratch file, which becomes `scratch`.
int NameScratch(int folder, mode_t mode, TScratch& scratch)
{
    char byDescriptor[64];
    std::snprintf(byDescriptor, sizeof byDescriptor, "/proc/self/fd/%d", scratch.Fd.Get());
    for (int attempt = 0; attempt < 100; ++attempt) {
        const std::string name = ScratchLeaf();
#ifdef AT_EMPTY_PATH
        if (::linkat(scratch.Fd.Get(), "", folder, name.c_str(), AT_EMPTY_PATH) == 0) {
            scratch.Name = name;
            return 0;
        }
#endif
        if (errno != EEXIST &&
            ::linkat(AT_FDCWD, byDescriptor, folder, name.c_str(), AT_SYMLINK_FOLLOW) == 0) {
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
    if (const int copied = CopyOver(scratch.Fd.Get(), copy.Fd.Get()); copied != 0) {
        ::unlinkat(folder, copy.Name.c_str(), 0);
        return copied;
    }
    scratch.Fd.Reset(copy.Fd.Release());
    scratch.Name = std::move(copy.Name);
    return 0;
}

// Writes what `write` writes into the file `leaf` of `folder` in place: a device
// (/dev/null) is opened and written as it is.
int WriteInPlace(int folder, const char* leaf, const std::function<int(std::FILE*)>& write)
{
    TDescriptor fd;
    if (const int opened = OpenInPlaceAt(folder, leaf, TLinks::Follow, O_WRONLY, fd); opened != 0)
        return opened;
    return WriteThroughDuplicate(fd.Get(), write);
}

// Copies the finished scratch file into the file `leaf`, which has a second name that
// a rename would leave holding the old text. The file is opened as it was looked at:
// no link, no other file put there meanwhile.
int CopyIntoLinkedFile(int folder, const char* leaf, const struct stat& old, int scratch)
{
    errno = 0;
    const TDescriptor fd(::openat(folder, leaf, O_WRONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
    if (!fd.Valid())
        return errno == ELOOP || errno == ENXIO ? EACCES : LastErrorNumber();
    struct stat opened {};
    if (::fstat(fd.Get(), &opened) != 0)
        return LastErrorNumber();
    if (opened.st_dev != old.st_dev || opened.st_ino != old.st_ino || !S_ISREG(opened.st_mode))
        return EACCES;
    ::fcntl(fd.Get(), F_SETFL, ::fcntl(fd.Get(), F_GETFL) & ~O_NONBLOCK);
    return CopyOver(scratch, fd.Get());
}

// The save of SaveTextFile, for any writer of the bytes.
int SaveWith(const std::string& path, const std::function<int(std::FILE*)>& write)
{
    TSavePlace place;
    if (const int found = FindSavePlace(path, place); found != 0)
        return found;
    const int folder = place.Folder.Get();
    const char* const leaf = place.Leaf.c_str();
    struct stat old {};
    errno = 0;
    const bool exists = ::fstatat(folder, leaf, &old, AT_SYMLINK_NOFOLLOW) == 0;
    if (!exists && errno != ENOENT)
        return LastErrorNumber();
    if (exists && !S_ISREG(old.st_mode)) {
        if (S_ISDIR(old.st_mode))
            return EISDIR;
        // A link put there since the name was followed is not followed blindly.
        if (S_ISLNK(old.st_mode))
            return EACCES;
        return WriteInPlace(folder, leaf, write);
    }
    if (exists) {
        if (const int refused = MayWrite(folder, leaf, old, W_OK); refused != 0)
            return refused;
    }
    struct stat folderSeen {};
    if (::fstat(folder, &folderSeen) != 0)
        return LastErrorNumber();
    if (const int refused = MayWrite(folder, ".", folderSeen, W_OK | X_OK); refused != 0)
        return refused;

    // An existing file's attributes are given to the new one before it holds text; a
    // replacing file starts private, a new file with what any new file gets.
    const mode_t mode = exists ? 0600 : 0666;
    // A file with a second name is written in place, once the whole text stands in the
    // scratch file: a rename would leave the other name holding the old text.
    const bool inPlace = exists && old.st_nlink > 1;
    TScratch scratch;
    scratch.Fd.Reset(CreateUnnamedScratch(folder, mode));
    if (!scratch.Fd.Valid()) {
        if (const int created = CreateNamedScratch(folder, mode, scratch); created != 0)
            return created;
    }
    if (exists && !inPlace)
        TakeAttributes(scratch.Fd.Get(), old);

    int failure = 0;
    try {
        failure = WriteThroughDuplicate(scratch.Fd.Get(), write);
    } catch (...) {
        // The lines could not be made (no memory): the scratch file goes, nothing else
        // was touched.
        if (!scratch.Name.empty())
            ::unlinkat(folder, scratch.Name.c_str(), 0);
        throw;
    }
    if (failure == 0 && ::fsync(scratch.Fd.Get()) != 0)
        failure = LastErrorNumber();
    if (inPlace) {
        if (failure == 0)
            failure = CopyIntoLinkedFile(folder, leaf, old, scratch.Fd.Get());
        if (!scratch.Name.empty())
            ::unlinkat(folder, scratch.Name.c_str(), 0);
        return failure;
    }
    if (failure == 0 && scratch.Name.empty())
        failure = NameScratch(folder, mode, scratch);
    if (failure == 0) {
        errno = 0;
        if (::renameat(folder, scratch.Name.c_str(), folder, leaf) != 0)
            failure = LastErrorNumber();
    }
    if (failure != 0 && !scratch.Name.empty())
        ::unlinkat(folder, scratch.Name.c_str(), 0);
    return failure;
}

// Reads an open regular file from where it stands to its end by the reading rules.
TTextScanResult ScanDescriptor(int fd, const TLineTaker& take)
{
    TTextScanResult result;
    TLineSplitter splitter(take, true);
    const std::unique_ptr<char[]> block(new char[ReadBlockSize]);
    while (true) {
        const ssize_t got = ::read(fd, block.get(), ReadBlockSize);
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

    return ScanDescriptor(fd.Get(), take);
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
    if (const int opened = OpenInPlaceAt(AT_FDCWD, path.c_str(), links, O_WRONLY, fd); opened != 0)
        return {opened, TWriteStep::Create};
    errno = 0;
    TFileHandle file = StreamOver(fd);
    if (!file)
        return {LastErrorNumber(), TWriteStep::Create};
    const int written = WriteTextLines(file.get(), lines);
    const int closed = CloseFile(file);
    return {written != 0 ? written : closed, TWriteStep::Write};
}

TScratchRoundTrip WriteAndReadBackScratchFile(const std::string& path, std::span<const std::string> lines)
{
    TScratchRoundTrip result;
    // A scratch file of the user's that may be written but not read is written all the
    // same, and the reading fails, as reading it by its name would.
    struct stat seen {};
    const bool readable = ::lstat(path.c_str(), &seen) != 0 || !S_ISREG(seen.st_mode) ||
                          ::faccessat(AT_FDCWD, path.c_str(), R_OK, AT_EACCESS | AT_SYMLINK_NOFOLLOW) == 0;
    TDescriptor fd;
    const int opened = OpenInPlaceAt(AT_FDCWD, path.c_str(), TLinks::Refuse, readable ? O_RDWR : O_WRONLY, fd);
    if (opened != 0) {
        result.ErrorNumber = opened;
        result.FailedStep = TScratchStep::Create;
        return result;
    }
    if (const int written = WriteThroughDuplicate(fd.Get(), [lines](std::FILE* stream) {
            return WriteTextLines(stream, lines);
        });
        written != 0) {
        result.ErrorNumber = written;
        result.FailedStep = TScratchStep::Write;
        return result;
    }
    result.FailedStep = TScratchStep::ReadBack;
    if (!readable) {
        result.ErrorNumber = EACCES;
        return result;
    }
    errno = 0;
    if (::lseek(fd.Get(), 0, SEEK_SET) != 0) {
        result.ErrorNumber = LastErrorNumber();
        return result;
    }
    std::vector<std::string> read;
    const TTextScanResult scan = ScanDescriptor(fd.Get(), KeepingAll(read));
    if (!scan.Ok) {
        result.ErrorNumber = scan.ErrorNumber;
        return result;
    }
    result.Ok = true;
    result.Lines = std::move(read);
    result.HadByteOrderMark = scan.HadByteOrderMark;
    return result;
}

int SaveTextFile(const std::string& path, std::span<const std::string> lines, std::string_view head)
{
    return SaveTextFileFrom(path, SourceOf(lines), head);
}

int SaveTextFileFrom(const std::string& path, const TLineSource& next, std::string_view head)
{
    return SaveWith(path, [&](std::FILE* stream) { return WriteLinesFrom(stream, head, next); });
}

int SaveFileBytes(const std::string& path, std::string_view bytes)
{
    return SaveWith(path, [bytes](std::FILE* stream) {
        errno = 0;
        if (std::fwrite(bytes.data(), 1, bytes.size(), stream) != bytes.size())
            return LastErrorNumber();
        return std::fflush(stream) == 0 ? 0 : LastErrorNumber();
    });
}

} // namespace kindra
