#include "files/RecoveryCopy.h"

#include "files/Descriptor.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <charconv>
#include <cstdlib>
#include <ctime>
#include <new>
#include <utility>

#include <dirent.h>
#include <fcntl.h>
#include <pwd.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace kindra {
namespace {

namespace fs = std::filesystem;

constexpr std::string_view Magic = "kindra-recovery 1\n";
constexpr std::string_view HashKey = "fnv1a64 ";
constexpr std::string_view NamePrefix = "unsaved-";
constexpr std::string_view NameSuffix = ".kdr";
constexpr std::string_view TemporarySuffix = ".tmp";
// A copy larger than this is no copy of ours: not read.
constexpr off_t MaxCopyBytes = off_t(1) << 32;
// An unheld temporary file this old was left by a write that was cut short. A writer
// locks its temporary file at once after creating it; the age keeps the moment between
// the two from looking like that.
constexpr std::time_t StaleTemporarySeconds = 60;

// Owners made by this process so far: the N of "unsaved-PID-N.kdr".
std::atomic<unsigned> g_Owners {0};

uint64_t Fnv1a(std::string_view bytes)
{
    uint64_t hash = 0xcbf29ce484222325u;
    for (const char c : bytes) {
        hash ^= static_cast<unsigned char>(c);
        hash *= 0x100000001b3u;
    }
    return hash;
}

void AppendNumberLine(std::string& out, std::string_view key, uint64_t value)
{
    out += key;
    out += ' ';
    out += std::to_string(value);
    out += '\n';
}

// Reads the copy's lines and fields strictly in their order.
class TReader {
public:
    explicit TReader(std::string_view bytes) : m_All(bytes) {}

    std::size_t At() const { return m_At; }
    bool AtEnd() const { return m_At == m_All.size(); }

    bool Line(std::string_view& line)
    {
        const std::size_t end = m_All.find('\n', m_At);
        if (end == std::string_view::npos)
            return false;
        line = m_All.substr(m_At, end - m_At);
        m_At = end + 1;
        return true;
    }

    // "KEY N": N in decimal digits, without a sign or leading zeros.
    bool Number(std::string_view key, uint64_t& value)
    {
        std::string_view line;
        if (!Line(line) || line.size() <= key.size() + 1 || line.substr(0, key.size()) != key
            || line[key.size()] != ' ')
            return false;
        const std::string_view digits = line.substr(key.size() + 1);
        if (digits.size() > 1 && digits[0] == '0')
            return false;
        const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
        return error == std::errc() && end == digits.data() + digits.size() && digits[0] != '+'
            && digits[0] != '-';
    }

    bool Flag(std::string_view key, bool& value)
    {
        uint64_t number = 0;
        if (!Number(key, number) || number > 1)
            return false;
        value = number == 1;
        return true;
    }

    // "KEY N", then N bytes and a line feed.
    bool Bytes(std::string_view key, std::string& out)
    {
        uint64_t size = 0;
        if (!Number(key, size) || size >= m_All.size() - m_At || m_All[m_At + size] != '\n')
            return false;
        out.assign(m_All.substr(m_At, size));
        m_At += size + 1;
        return true;
    }

private:
    std::string_view m_All;
    std::size_t m_At = 0;
};

int WriteAll(int fd, std::string_view bytes)
{
    while (!bytes.empty()) {
        const ssize_t written = ::write(fd, bytes.data(), bytes.size());
        if (written < 0) {
            if (errno == EINTR)
                continue;
            return LastErrorNumber();
        }
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
    return 0;
}

int ReadAll(int fd, std::string& out)
{
    out.clear();
    char block[65536];
    while (true) {
        const ssize_t got = ::pread(fd, block, sizeof block, static_cast<off_t>(out.size()));
        if (got < 0) {
            if (errno == EINTR)
                continue;
            return LastErrorNumber();
        }
        if (got == 0)
            return 0;
        if (static_cast<off_t>(out.size()) + got > MaxCopyBytes)
            return EFBIG;
        out.append(block, static_cast<std::size_t>(got));
    }
}

bool SameFile(const struct stat& a, const struct stat& b) { return a.st_dev == b.st_dev && a.st_ino == b.st_ino; }

// Opens the folder of the copies, creating it when asked (and the folders above it that
// are missing, mode 0700 as the XDG rules ask). Only a folder of the user's own that no
// one else may write, reached by no symbolic link in its own place, is used.
int OpenFolder(const fs::path& folder, bool create, TDescriptor& out)
{
    if (folder.empty() || !folder.is_absolute())
        return ENOENT;
    if (create) {
        fs::path partial;
        for (const fs::path& part : folder) {
            partial /= part;
            if (part.empty() || part == partial.root_path())
                continue;
            errno = 0;
            const bool created = ::mkdir(partial.c_str(), 0700) == 0;
            if (!created && errno != EEXIST)
                return LastErrorNumber();
            // The creation's mode passed through the umask, which may have taken the
            // owner's own bits away.
            if (created && ::chmod(partial.c_str(), 0700) != 0)
                return LastErrorNumber();
        }
    }
    TDescriptor fd(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
    if (!fd.Valid())
        return errno == ELOOP || errno == ENOTDIR ? EACCES : LastErrorNumber();
    struct stat status {};
    if (::fstat(fd.Get(), &status) != 0)
        return LastErrorNumber();
    if (!S_ISDIR(status.st_mode) || status.st_uid != ::geteuid() || (status.st_mode & (S_IWGRP | S_IWOTH)) != 0)
        return EACCES;
    out.Reset(fd.Release());
    return 0;
}

// Opens the entry `name` of the folder and locks it: only a regular file of the user's
// own, not a link, that nobody holds, and that still stands under that name once it is
// locked (its owner may have renamed a newer copy over it meanwhile: then that one is
// looked at).
int LockEntry(int folder, const std::string& name, TDescriptor& out, struct stat& status)
{
    for (int attempt = 0; attempt < 4; ++attempt) {
        TDescriptor fd(::openat(folder, name.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
        if (!fd.Valid())
            return LastErrorNumber();
        if (::fstat(fd.Get(), &status) != 0)
            return LastErrorNumber();
        if (!S_ISREG(status.st_mode) || status.st_uid != ::geteuid())
            return EACCES;
        if (::flock(fd.Get(), LOCK_EX | LOCK_NB) != 0)
            return LastErrorNumber(); // EWOULDBLOCK: its owner is running
        struct stat there {};
        if (::fstatat(folder, name.c_str(), &there, AT_SYMLINK_NOFOLLOW) == 0 && SameFile(there, status)) {
            out.Reset(fd.Release());
            return 0;
        }
    }
    return EAGAIN;
}

bool IsTemporaryName(std::string_view leaf)
{
    return leaf.size() > 1 + TemporarySuffix.size() && leaf[0] == '.' && leaf.ends_with(TemporarySuffix)
        && IsRecoveryCopyName(leaf.substr(1, leaf.size() - 1 - TemporarySuffix.size()));
}

std::vector<std::string> FolderEntries(int folder)
{
    std::vector<std::string> names;
    const int listed = ::fcntl(folder, F_DUPFD_CLOEXEC, 0);
    if (listed < 0)
        return names;
    DIR* const listing = ::fdopendir(listed);
    if (listing == nullptr) {
        ::close(listed);
        return names;
    }
    while (const dirent* entry = ::readdir(listing))
        names.emplace_back(entry->d_name);
    ::closedir(listing);
    return names;
}

// The first name of this process's owners that nothing in the folder has: an entry of
// that name was left by a process that had this process's number before.
std::string FreeName(int folder)
{
    const std::string pid = std::to_string(::getpid());
    while (true) {
        const std::string name
            = std::string(NamePrefix) + pid + "-" + std::to_string(++g_Owners) + std::string(NameSuffix);
        struct stat status {};
        if (::fstatat(folder, name.c_str(), &status, AT_SYMLINK_NOFOLLOW) != 0 && errno == ENOENT)
            return name;
    }
}

} // namespace

std::string EncodeRecoveryCopy(const TRecoveryContent& content)
{
    std::string out;
    out.reserve(content.Text.size() + content.SourceName.size() + 128);
    out += Magic;
    AppendNumberLine(out, "written", static_cast<uint64_t>(std::max<int64_t>(content.WrittenAt, 0)));
    AppendNumberLine(out, "latin1", content.Latin1 ? 1 : 0);
    AppendNumberLine(out, "bom", content.ByteOrderMark ? 1 : 0);
    AppendNumberLine(out, "source", content.SourceName.size());
    out += content.SourceName;
    out += '\n';
    AppendNumberLine(out, "text", content.Text.size());
    out += content.Text;
    out += '\n';
    static constexpr char Hex[] = "0123456789abcdef";
    const uint64_t hash = Fnv1a(out);
    out += HashKey;
    for (int shift = 60; shift >= 0; shift -= 4)
        out += Hex[(hash >> shift) & 0xF];
    out += '\n';
    return out;
}

std::optional<TRecoveryContent> DecodeRecoveryCopy(std::string_view bytes)
{
    if (!bytes.starts_with(Magic))
        return std::nullopt;
    TReader reader(bytes.substr(Magic.size()));
    TRecoveryContent content;
    uint64_t written = 0;
    if (!reader.Number("written", written) || written > static_cast<uint64_t>(INT64_MAX)
        || !reader.Flag("latin1", content.Latin1) || !reader.Flag("bom", content.ByteOrderMark)
        || !reader.Bytes("source", content.SourceName) || !reader.Bytes("text", content.Text))
        return std::nullopt;
    content.WrittenAt = static_cast<int64_t>(written);
    const std::string_view hashed = bytes.substr(0, Magic.size() + reader.At());
    std::string_view line;
    if (!reader.Line(line) || !reader.AtEnd() || !line.starts_with(HashKey))
        return std::nullopt;
    const std::string_view digits = line.substr(HashKey.size());
    uint64_t hash = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), hash, 16);
    if (digits.size() != 16 || error != std::errc() || end != digits.data() + digits.size()
        || std::any_of(digits.begin(), digits.end(), [](char c) { return c >= 'A' && c <= 'F'; })
        || hash != Fnv1a(hashed))
        return std::nullopt;
    return content;
}

std::filesystem::path RecoveryFolder()
{
    return RecoveryFolder(std::getenv("XDG_STATE_HOME"), std::getenv("HOME"));
}

std::filesystem::path RecoveryFolder(const char* stateHome, const char* home)
{
    if (stateHome != nullptr && stateHome[0] == '/')
        return fs::path(stateHome) / "kindra";
    fs::path homeFolder;
    if (home != nullptr && home[0] == '/') {
        homeFolder = home;
    } else if (const passwd* user = ::getpwuid(::getuid()); user != nullptr && user->pw_dir != nullptr
               && user->pw_dir[0] == '/') {
        homeFolder = user->pw_dir;
    } else {
        return {};
    }
    return homeFolder / ".local" / "state" / "kindra";
}

bool IsRecoveryCopyName(std::string_view leaf)
{
    if (!leaf.starts_with(NamePrefix) || !leaf.ends_with(NameSuffix))
        return false;
    const std::string_view middle = leaf.substr(NamePrefix.size(), leaf.size() - NamePrefix.size() - NameSuffix.size());
    const std::size_t dash = middle.find('-');
    if (dash == std::string_view::npos)
        return false;
    const auto digits = [](std::string_view part) {
        return !part.empty() && part.size() <= 20
            && std::all_of(part.begin(), part.end(), [](char c) { return c >= '0' && c <= '9'; });
    };
    return digits(middle.substr(0, dash)) && digits(middle.substr(dash + 1));
}

TRecoveryCopy::TRecoveryCopy(std::filesystem::path folder) : m_Folder(std::move(folder)) {}

TRecoveryCopy::~TRecoveryCopy()
{
    if (m_Fd >= 0)
        ::close(m_Fd);
}

std::string TRecoveryCopy::TemporaryName(std::string_view name)
{
    return "." + std::string(name) + std::string(TemporarySuffix);
}

int TRecoveryCopy::Write(const TRecoveryContent& content)
{
    TDescriptor folder;
    if (const int error = OpenFolder(m_Folder, true, folder))
        return error;
    std::string bytes;
    try {
        bytes = EncodeRecoveryCopy(content);
        if (m_Name.empty())
            m_Name = FreeName(folder.Get());
    } catch (const std::bad_alloc&) {
        return ENOMEM;
    }
    const std::string temporary = TemporaryName(m_Name);
    TDescriptor fd(::openat(folder.Get(), temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600));
    if (!fd.Valid() && errno == EEXIST) {
        // Left by a process that had this process's number before: this process never
        // leaves one behind. Unlinking removes the entry itself, also a link.
        ::unlinkat(folder.Get(), temporary.c_str(), 0);
        fd.Reset(::openat(folder.Get(), temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600));
    }
    if (!fd.Valid())
        return LastErrorNumber();
    errno = 0;
    if (::flock(fd.Get(), LOCK_EX | LOCK_NB) != 0 || ::fchmod(fd.Get(), 0600) != 0) {
        const int error = LastErrorNumber();
        ::unlinkat(folder.Get(), temporary.c_str(), 0);
        return error;
    }
    int error = WriteAll(fd.Get(), bytes);
    if (error == 0 && ::fsync(fd.Get()) != 0)
        error = LastErrorNumber();
    // The rename replaces the entry of the copy's name, whatever it is, and follows no
    // link: the new copy, locked already, takes the place of the old one at once.
    if (error == 0 && ::renameat(folder.Get(), temporary.c_str(), folder.Get(), m_Name.c_str()) != 0)
        error = LastErrorNumber();
    if (error != 0) {
        ::unlinkat(folder.Get(), temporary.c_str(), 0);
        return error;
    }
    // The rename itself on the disk (best effort: some file systems cannot sync a folder).
    ::fsync(folder.Get());
    if (m_Fd >= 0)
        ::close(m_Fd);
    m_Fd = fd.Release();
    return 0;
}

void TRecoveryCopy::Remove()
{
    if (m_Fd < 0)
        return;
    TDescriptor folder;
    struct stat mine {};
    struct stat there {};
    // Only the file this owner holds goes, never something else put in its place.
    if (OpenFolder(m_Folder, false, folder) == 0 && ::fstat(m_Fd, &mine) == 0
        && ::fstatat(folder.Get(), m_Name.c_str(), &there, AT_SYMLINK_NOFOLLOW) == 0 && SameFile(mine, there)) {
        ::unlinkat(folder.Get(), m_Name.c_str(), 0);
        ::fsync(folder.Get());
    }
    ::close(m_Fd);
    m_Fd = -1;
}

void TRecoveryCopy::Release()
{
    if (m_Fd >= 0)
        ::close(m_Fd);
    m_Fd = -1;
    m_Name.clear();
}

std::vector<TOrphanCopy> TRecoveryCopy::FindOrphans()
{
    std::vector<TOrphanCopy> found;
    TDescriptor folder;
    if (OpenFolder(m_Folder, false, folder) != 0)
        return found;
    for (const std::string& name : FolderEntries(folder.Get())) {
        const bool copy = IsRecoveryCopyName(name);
        if (!copy && !IsTemporaryName(name))
            continue;
        TDescriptor fd;
        struct stat status {};
        if (LockEntry(folder.Get(), name, fd, status) != 0)
            continue;
        if (!copy) {
            if (status.st_mtime + StaleTemporarySeconds < std::time(nullptr))
                ::unlinkat(folder.Get(), name.c_str(), 0);
            continue;
        }
        try {
            std::string bytes;
            if (status.st_size > MaxCopyBytes || ReadAll(fd.Get(), bytes) != 0)
                continue;
            std::optional<TRecoveryContent> content = DecodeRecoveryCopy(bytes);
            if (!content)
                continue;
            const int64_t modified
                = static_cast<int64_t>(status.st_mtim.tv_sec) * 1000000000 + status.st_mtim.tv_nsec;
            found.push_back({name, std::move(*content), modified});
        } catch (const std::bad_alloc&) {
            continue;
        }
    }
    std::sort(found.begin(), found.end(), [](const TOrphanCopy& a, const TOrphanCopy& b) {
        return a.ModifiedNs != b.ModifiedNs ? a.ModifiedNs > b.ModifiedNs : a.Name > b.Name;
    });
    return found;
}

std::optional<TRecoveryContent> TRecoveryCopy::Adopt(const std::string& name)
{
    if (!IsRecoveryCopyName(name) || (Holds() && name == m_Name))
        return std::nullopt;
    TDescriptor folder;
    if (OpenFolder(m_Folder, false, folder) != 0)
        return std::nullopt;
    TDescriptor fd;
    struct stat status {};
    if (LockEntry(folder.Get(), name, fd, status) != 0)
        return std::nullopt;
    std::optional<TRecoveryContent> content;
    try {
        std::string bytes;
        if (status.st_size > MaxCopyBytes || ReadAll(fd.Get(), bytes) != 0)
            return std::nullopt;
        content = DecodeRecoveryCopy(bytes);
        if (!content)
            return std::nullopt;
        if (m_Name.empty())
            m_Name = FreeName(folder.Get());
    } catch (const std::bad_alloc&) {
        return std::nullopt;
    }
    // Under this owner's name, replacing the copy it held; where the rename fails, the
    // orphan is held under its own name instead.
    if (::renameat(folder.Get(), name.c_str(), folder.Get(), m_Name.c_str()) == 0) {
        ::fsync(folder.Get());
        if (m_Fd >= 0)
            ::close(m_Fd);
    } else {
        Remove();
        m_Name = name;
    }
    m_Fd = fd.Release();
    return content;
}

bool TRecoveryCopy::Discard(const std::string& name)
{
    if (!IsRecoveryCopyName(name) || (Holds() && name == m_Name))
        return false;
    TDescriptor folder;
    if (OpenFolder(m_Folder, false, folder) != 0)
        return false;
    TDescriptor fd;
    struct stat status {};
    if (LockEntry(folder.Get(), name, fd, status) != 0 || ::unlinkat(folder.Get(), name.c_str(), 0) != 0)
        return false;
    ::fsync(folder.Get());
    return true;
}

} // namespace kindra
