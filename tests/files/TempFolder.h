#pragma once

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <system_error>
#include <vector>

#include <sys/stat.h>
#include <sys/wait.h>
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

// Another user than the one running the tests: nobody (65534), whom root becomes for a
// command through setpriv. Tests of what another user plants in a shared folder need
// both; without them they skip.
inline constexpr uid_t OtherUser = 65534;
inline bool OtherUserAvailable()
{
    return RunningAsRoot() && (access("/usr/bin/setpriv", X_OK) == 0 || access("/bin/setpriv", X_OK) == 0);
}

// Runs `command` (a program and its arguments, found on PATH) as OtherUser, with no
// supplementary groups and a umask of 0, so that what it creates is open to everyone
// unless the command says otherwise. Returns the command's exit status, or -1.
inline int RunAsOtherUser(const std::vector<std::string>& command)
{
    std::vector<std::string> words{"setpriv", "--reuid=65534", "--regid=65534", "--clear-groups", "--"};
    words.insert(words.end(), command.begin(), command.end());
    std::vector<char*> argv;
    for (std::string& word : words)
        argv.push_back(word.data());
    argv.push_back(nullptr);
    const pid_t child = fork();
    if (child < 0)
        return -1;
    if (child == 0) {
        umask(0);
        execvp(argv[0], argv.data());
        _exit(127);
    }
    int status = 0;
    if (waitpid(child, &status, 0) != child || !WIFEXITED(status))
        return -1;
    return WEXITSTATUS(status);
}

// A folder everyone may write, with the sticky bit (as /tmp is): each user may remove
// or replace only their own entries. It lies in `parent`, which is opened for others
// to pass through.
inline std::filesystem::path MakeSharedFolder(const std::filesystem::path& parent, const std::string& name = "shared")
{
    const std::filesystem::path shared = parent / name;
    std::filesystem::create_directory(shared);
    if (chmod(parent.c_str(), 0711) != 0 || chmod(shared.c_str(), 01777) != 0)
        throw std::runtime_error("cannot open " + shared.string() + " to everyone");
    return shared;
}

} // namespace kindra::test
