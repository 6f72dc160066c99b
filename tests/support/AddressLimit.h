#pragma once

// For tests that run something under a real limit on the address space (RLIMIT_AS): what
// the process holds now, and a child process for the work, so that the limit and the
// memory it takes end with it. The address sanitizer reserves far more address space
// than any such limit allows: those tests skip in its build (KINDRA_TEST_ADDRESS_SANITIZER).

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <exception>
#include <fstream>
#include <functional>
#include <stdexcept>
#include <string>

// GCC says that AddressSanitizer is on with a macro of its own, Clang through
// __has_feature; the test is nested because a compiler without __has_feature cannot
// read the call.
#if defined(__SANITIZE_ADDRESS__)
#define KINDRA_TEST_ADDRESS_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define KINDRA_TEST_ADDRESS_SANITIZER 1
#endif
#endif

namespace kindra::test {

// The address space the process holds now, in bytes (VmSize).
inline int64_t AddressSpaceInUse()
{
    std::ifstream status("/proc/self/status");
    std::string word;
    while (status >> word) {
        if (word == "VmSize:") {
            int64_t kilobytes = 0;
            status >> kilobytes;
            return kilobytes << 10;
        }
    }
    throw std::runtime_error("cannot read the process's address space size");
}

// Limits the process's address space to what it holds now and `headroom` bytes more;
// false when the limit cannot be set.
inline bool LimitAddressSpace(int64_t headroom)
{
    rlimit limit {};
    if (getrlimit(RLIMIT_AS, &limit) != 0)
        return false;
    limit.rlim_cur = static_cast<rlim_t>(AddressSpaceInUse() + headroom);
    return setrlimit(RLIMIT_AS, &limit) == 0;
}

// Lifts the limit LimitAddressSpace set, up to the hard limit.
inline void LiftAddressLimit()
{
    rlimit limit {};
    if (getrlimit(RLIMIT_AS, &limit) == 0) {
        limit.rlim_cur = limit.rlim_max;
        setrlimit(RLIMIT_AS, &limit);
    }
}

// Runs `work` in a child process made by fork. Returns what `work` returns (empty when
// all was as expected), or why the child said nothing.
inline std::string InChild(const std::function<std::string()>& work)
{
    int ends[2];
    if (pipe(ends) != 0)
        return "no pipe";
    const pid_t child = fork();
    if (child < 0)
        return "no child";
    if (child == 0) {
        close(ends[0]);
        std::string said;
        try {
            said = work();
        } catch (const std::exception& error) {
            said = std::string("threw ") + error.what();
        }
        for (std::size_t done = 0; done < said.size();) {
            const ssize_t written = write(ends[1], said.data() + done, said.size() - done);
            if (written <= 0)
                break;
            done += static_cast<std::size_t>(written);
        }
        _exit(0);
    }
    close(ends[1]);
    std::string said;
    char buffer[512];
    for (ssize_t got; (got = read(ends[0], buffer, sizeof buffer)) > 0;)
        said.append(buffer, static_cast<std::size_t>(got));
    close(ends[0]);
    int status = 0;
    if (waitpid(child, &status, 0) != child || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return "the child ended abnormally (status " + std::to_string(status) + ")" + (said.empty() ? "" : ": " + said);
    return said;
}

} // namespace kindra::test
