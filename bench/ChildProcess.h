#pragma once

// Starting a program as a separate process for the benchmarks that measure one: its
// standard output sent to a file, its wall time and peak resident set taken.
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <string>
#include <vector>

extern char** environ;

namespace kindra::bench {

struct TChildRun {
    bool Ok = false;      // started and exited with status 0
    double Seconds = 0;   // wall time from the start to the end
    double PeakMegabytes = 0; // the child's peak resident set (wait4's ru_maxrss)
};

// Runs argv[0] (a path) with the arguments; its standard output goes to `output`,
// created or emptied.
inline TChildRun RunChild(const std::vector<std::string>& argv, const char* output)
{
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, output, O_WRONLY | O_CREAT | O_TRUNC, 0644);
    std::vector<char*> args;
    for (const std::string& arg : argv)
        args.push_back(const_cast<char*>(arg.c_str()));
    args.push_back(nullptr);
    const auto start = std::chrono::steady_clock::now();
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, args[0], &actions, nullptr, args.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    TChildRun run;
    if (spawned != 0)
        return run;
    int status = 0;
    rusage usage {};
    if (wait4(pid, &status, 0, &usage) != pid)
        return run;
    const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
    run.Ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    run.Seconds = took.count();
    run.PeakMegabytes = static_cast<double>(usage.ru_maxrss) / 1024.0; // ru_maxrss is in KiB
    return run;
}

} // namespace kindra::bench
