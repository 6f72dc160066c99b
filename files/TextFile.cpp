#include "files/TextFile.h"

#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <system_error>

namespace kindra {
namespace {

namespace fs = std::filesystem;

// errno after a failed call, or EIO when the library left it at 0, so that a failure
// is never reported as success.
int LastErrorNumber()
{
    return errno != 0 ? errno : EIO;
}

using TFileHandle = std::unique_ptr<std::FILE, int (*)(std::FILE*)>;

TFileHandle OpenFile(const char* path, const char* mode)
{
    return TFileHandle(std::fopen(path, mode), &std::fclose);
}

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

// Creates a fresh file in `folder` that no one else uses, with a name that does not
// depend on the target's name (a long target name must not make it too long), and
// hands back the open file and its name. Returns 0 or the error number.
int CreateScratchBeside(const fs::path& folder, TFileHandle& file, fs::path& name)
{
    static std::atomic<unsigned> counter{0};
    const auto seed = static_cast<unsigned long long>(std::chrono::steady_clock::now().time_since_epoch().count());
    for (int attempt = 0; attempt < 100; ++attempt) {
        char leaf[48];
        std::snprintf(leaf, sizeof leaf, ".kindra-save-%08llx.tmp",
                      (seed + counter.fetch_add(1) * 0x9e3779b97f4a7c15ULL) & 0xffffffffULL);
        name = folder / leaf;
        errno = 0;
        // "x": fails with EEXIST instead of opening a file that is already there.
        file = OpenFile(name.c_str(), "wbx");
        if (file)
            return 0;
        if (errno != EEXIST)
            return LastErrorNumber();
    }
    return EEXIST;
}

} // namespace

std::vector<std::string> SplitTextLines(std::string_view bytes)
{
    std::vector<std::string> lines;
    std::string line;
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        const char c = bytes[i];
        if (c == '\n') {
            lines.push_back(std::move(line));
            line.clear();
        } else if (c != '\r') {
            line.push_back(c);
        }
        // A CR ends the line together with the LF that follows it; alone it is dropped.
    }
    if (!line.empty())
        lines.push_back(std::move(line));
    return lines;
}

TTextReadResult ReadTextStream(std::FILE* stream)
{
    TTextReadResult result;
    std::string bytes;
    char block[1 << 16];
    std::size_t got;
    errno = 0;
    while ((got = std::fread(block, 1, sizeof block, stream)) > 0)
        bytes.append(block, got);
    if (std::ferror(stream)) {
        result.ErrorNumber = LastErrorNumber();
        return result;
    }
    result.Lines = SplitTextLines(bytes);
    result.Ok = true;
    return result;
}

TTextReadResult ReadTextFile(const std::string& path)
{
    errno = 0;
    const TFileHandle file = OpenFile(path.c_str(), "rb");
    if (!file) {
        TTextReadResult result;
        result.ErrorNumber = LastErrorNumber();
        return result;
    }
    return ReadTextStream(file.get());
}

int WriteTextLines(std::FILE* stream, std::span<const std::string> lines)
{
    errno = 0;
    for (const std::string& line : lines) {
        if (std::fwrite(line.data(), 1, line.size(), stream) != line.size() ||
            std::fwrite("\r\n", 1, 2, stream) != 2)
            return LastErrorNumber();
    }
    return std::fflush(stream) == 0 ? 0 : LastErrorNumber();
}

TTextWriteResult WriteTextFile(const std::string& path, std::span<const std::string> lines)
{
    errno = 0;
    TFileHandle file = OpenFile(path.c_str(), "wb");
    if (!file)
        return {LastErrorNumber(), TWriteStep::Create};
    const int written = WriteTextLines(file.get(), lines);
    const int closed = CloseFile(file);
    return {written != 0 ? written : closed, TWriteStep::Write};
}

int SaveTextFile(const std::string& path, std::span<const std::string> lines)
{
    std::error_code error;
    fs::path target(path);
    if (fs::is_symlink(fs::symlink_status(target, error))) {
        target = fs::weakly_canonical(target, error);
        if (error)
            return error.value();
    }
    const fs::file_status existing = fs::status(target, error);
    const bool exists = fs::exists(existing);
    if (exists && !fs::is_regular_file(existing))
        return WriteTextFile(target.string(), lines).ErrorNumber;

    TFileHandle file(nullptr, &std::fclose);
    fs::path scratch;
    if (const int created = CreateScratchBeside(FolderOf(target), file, scratch); created != 0)
        return created;

    int failure = WriteTextLines(file.get(), lines);
    if (const int closed = CloseFile(file); failure == 0)
        failure = closed;
    if (failure == 0 && exists) {
        // The new file takes the old one's permissions, so that saving does not make a
        // private file readable to others. A file system without permissions refuses
        // this, which costs the user nothing, so that refusal is not a failed save.
        std::error_code ignored;
        fs::permissions(scratch, existing.permissions(), ignored);
    }
    if (failure == 0) {
        errno = 0;
        if (std::rename(scratch.c_str(), target.c_str()) != 0)
            failure = LastErrorNumber();
    }
    if (failure != 0) {
        std::error_code ignored;
        fs::remove(scratch, ignored);
    }
    return failure;
}

} // namespace kindra
