#pragma once

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <system_error>

#include <unistd.h>

namespace kindra::test {

// A fresh folder for one test, removed with everything in it when the test ends.
class TTempFolder {
public:
    TTempFolder()
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "kindra-files-XXXXXX").string();
        if (mkdtemp(pattern.data()) == nullptr)
            throw std::runtime_error("cannot create a temporary folder");
        m_Path = pattern;
    }
    ~TTempFolder()
    {
        std::error_code ignored;
        // A test may have taken the write permission away; give it back to clean up.
        std::filesystem::permissions(m_Path, std::filesystem::perms::owner_all, ignored);
        std::filesystem::remove_all(m_Path, ignored);
    }
    TTempFolder(const TTempFolder&) = delete;
    TTempFolder& operator=(const TTempFolder&) = delete;

    const std::filesystem::path& Path() const { return m_Path; }
    std::filesystem::path operator/(const std::string& name) const { return m_Path / name; }

private:
    std::filesystem::path m_Path;
};

inline void WriteBytes(const std::filesystem::path& path, const std::string& bytes)
{
    std::ofstream out(path, std::ios::binary);
    out << bytes;
    if (!out)
        throw std::runtime_error("cannot write " + path.string());
}

inline std::string ReadBytes(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        throw std::runtime_error("cannot read " + path.string());
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The address space the process holds now, in bytes (VmSize), for tests that put a
// real limit on memory a little above it.
inline std::uintmax_t AddressSpaceInUse()
{
    std::ifstream status("/proc/self/status");
    std::string word;
    while (status >> word) {
        if (word == "VmSize:") {
            std::uintmax_t kilobytes = 0;
            status >> kilobytes;
            return kilobytes << 10;
        }
    }
    throw std::runtime_error("cannot read the process's address space size");
}

// Refused writes and reads cannot be staged for root, who may do anything.
inline bool RunningAsRoot()
{
    return geteuid() == 0;
}

} // namespace kindra::test
