// Linked into every test program that builds the window: its recovery copies
// (workbench/recovery/) and its settings (workbench/settings/) go into fresh folders of
// the process's own, never into the user's state or configuration folder, however the
// program is started (by CTest or by hand). The folders are XDG_STATE_HOME and
// XDG_CONFIG_HOME from before main on, and are removed at the end.

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

#include <unistd.h>

namespace {

class TTestStateFolder {
public:
    TTestStateFolder()
    {
        std::error_code error;
        std::string pattern = (std::filesystem::temp_directory_path(error) / "kindra-test-state-XXXXXX").string();
        if (error || ::mkdtemp(pattern.data()) == nullptr) {
            std::perror("kindra tests: no state folder of their own");
            std::abort();
        }
        m_Path = pattern;
        const std::filesystem::path config = m_Path / "config";
        if (!std::filesystem::create_directory(config, error) || ::setenv("XDG_STATE_HOME", pattern.c_str(), 1) != 0
            || ::setenv("XDG_CONFIG_HOME", config.c_str(), 1) != 0) {
            std::perror("kindra tests: no state and configuration folders of their own");
            std::abort();
        }
    }
    ~TTestStateFolder()
    {
        // Only by the process that made it, not by a child that ends through exit().
        if (::getpid() != m_Owner)
            return;
        std::error_code ignored;
        std::filesystem::remove_all(m_Path, ignored);
    }

private:
    std::filesystem::path m_Path;
    pid_t m_Owner = ::getpid();
};

const TTestStateFolder StateFolder;

} // namespace
