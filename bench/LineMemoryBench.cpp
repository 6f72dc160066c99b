// The memory a run and a check cost per program line, beyond the file's bytes, on
// programs of 1,000,000 and 10,000,000 lines: three declaration lines and "begin", a
// body of assignments that every line of which runs and the check accepts, "end.".
//
// 1. kindra-cli `run --log none` and `check`, each a separate process with its output
//    sent to /dev/null: the child's peak resident set (wait4's ru_maxrss), less that of
//    `kindra-cli --version` (the process alone) and the file's bytes, divided by the
//    program's lines. With a second kindra-cli given, the two are run in interleaved
//    pairs on the same files. The median and the minimum of the runs.
// 2. In this process: the bytes the program's lines take in the host kindra-cli hands
//    the workspace, and the peak of the allocations' bytes beyond them while a
//    workspace checks the program and while it runs it (Load and the run, log off, no
//    trace), counted by this program's operator new; per program line.
//
// Usage: kindra_line_memory_bench [kindra-cli] [second kindra-cli] [runs at 1M lines]
//        [runs at 10M lines]
#include "bench/ChildProcess.h"

#include "cli/LineStoreHost.h"
#include "interpreter/LineTexts.h"
#include "workspace/Workspace.h"

#include <malloc.h>

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <new>
#include <string>
#include <vector>

namespace {

// The live bytes of every operator new of this process, and their peak since the last
// reset; each block counted at its usable size, as the allocator holds it.
std::atomic<int64_t> LiveBytes{0};
std::atomic<int64_t> PeakBytes{0};

void* Allocate(std::size_t size)
{
    void* block = std::malloc(size == 0 ? 1 : size);
    if (block == nullptr)
        throw std::bad_alloc();
    const int64_t live = LiveBytes += static_cast<int64_t>(malloc_usable_size(block));
    int64_t peak = PeakBytes.load(std::memory_order_relaxed);
    while (live > peak && !PeakBytes.compare_exchange_weak(peak, live)) {
    }
    return block;
}

void Release(void* block) noexcept
{
    if (block == nullptr)
        return;
    LiveBytes -= static_cast<int64_t>(malloc_usable_size(block));
    std::free(block);
}

} // namespace

void* operator new(std::size_t size) { return Allocate(size); }
void* operator new[](std::size_t size) { return Allocate(size); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept
{
    try {
        return Allocate(size);
    } catch (...) {
        return nullptr;
    }
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept
{
    try {
        return Allocate(size);
    } catch (...) {
        return nullptr;
    }
}
void operator delete(void* block) noexcept { Release(block); }
void operator delete[](void* block) noexcept { Release(block); }
void operator delete(void* block, std::size_t) noexcept { Release(block); }
void operator delete[](void* block, std::size_t) noexcept { Release(block); }

namespace {

namespace fs = std::filesystem;

// Line n of the program of `count` lines.
std::string_view LineOf(int64_t n, int64_t count)
{
    static constexpr std::string_view Head[] = {"var", "a,b:dint", "begin"};
    if (n < 3)
        return Head[n];
    if (n == count - 1)
        return "end.";
    return n % 2 == 1 ? "a:=a+1" : "b:=a";
}

void WriteProgram(const fs::path& path, int64_t count)
{
    std::ofstream out(path, std::ios::binary);
    std::string block;
    for (int64_t n = 0; n < count; ++n) {
        block.append(LineOf(n, count));
        block.push_back('\n');
        if (block.size() > (1 << 20)) {
            out << block;
            block.clear();
        }
    }
    out << block;
}

double Median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    const std::size_t half = values.size() / 2;
    return values.size() % 2 == 1 ? values[half] : (values[half - 1] + values[half]) / 2;
}

double Minimum(const std::vector<double>& values) { return *std::min_element(values.begin(), values.end()); }

double PeakBytesOf(const std::vector<std::string>& argv, bool& ok)
{
    const kindra::bench::TChildRun run = kindra::bench::RunChild(argv, "/dev/null");
    ok = ok && run.Ok;
    return run.PeakMegabytes * 1024.0 * 1024.0;
}

// Part 1 for one file: the figure of each kindra-cli, run in interleaved turns.
bool MeasureProcesses(const std::vector<std::string>& clis, const fs::path& file, int64_t lines, int runs)
{
    const double fileBytes = static_cast<double>(fs::file_size(file));
    bool ok = true;
    for (const char* command : {"run", "check"}) {
        std::vector<std::vector<double>> figures(clis.size());
        for (int r = 0; r < runs; ++r) {
            for (std::size_t c = 0; c < clis.size(); ++c) {
                const double alone = PeakBytesOf({clis[c], "--version"}, ok);
                std::vector<std::string> argv{clis[c], command};
                if (std::string_view(command) == "run") {
                    argv.emplace_back("--log");
                    argv.emplace_back("none");
                }
                argv.push_back(file.string());
                const double peak = PeakBytesOf(argv, ok);
                figures[c].push_back((peak - alone - fileBytes) / static_cast<double>(lines));
            }
        }
        if (!ok) {
            std::fprintf(stderr, "kindra_line_memory_bench: kindra-cli %s failed or could not start\n", command);
            return false;
        }
        for (std::size_t c = 0; c < clis.size(); ++c) {
            std::printf("  %-5s %-10s %9.1f %9.1f   %s\n", command, c == 0 ? "first" : "second",
                        Median(figures[c]), Minimum(figures[c]), clis[c].c_str());
        }
    }
    return true;
}

// Writes nothing: the log's lines are dropped, as /dev/null takes them.
class TSilentHost final : public kindra::cli::TLineStoreHost {
public:
    using TLineStoreHost::TLineStoreHost;
    void AppendOutput(std::string_view) override {}
};

// Part 2 for the program of `lines` lines.
bool MeasureInProcess(int64_t lines)
{
    const int64_t before = LiveBytes;
    auto program = std::make_unique<kindra::TLineTexts>();
    for (int64_t n = 0; n < lines; ++n)
        program->push_back(LineOf(n, lines));
    TSilentHost host(std::move(*program));
    program.reset();
    const int64_t held = LiveBytes - before;
    bool ok = true;
    double check = 0;
    {
        const int64_t start = LiveBytes;
        PeakBytes = start;
        kindra::TWorkspace workspace(host);
        workspace.Check();
        check = static_cast<double>(PeakBytes - start);
        ok = ok && !workspace.CheckStopped();
    }
    double run = 0;
    {
        const int64_t start = LiveBytes;
        PeakBytes = start;
        host.LogOptions.fill(false);
        kindra::TWorkspace workspace(host);
        workspace.SetTraceKept(false);
        workspace.BeginRun();
        workspace.RunInSlices([] { return uint64_t{1} << 20; });
        run = static_cast<double>(PeakBytes - start);
        ok = ok && workspace.Run().Status() == kindra::TRunStatus::Ended;
    }
    if (!ok) {
        std::fprintf(stderr, "kindra_line_memory_bench: the program of %lld lines did not pass\n",
                     static_cast<long long>(lines));
        return false;
    }
    const double count = static_cast<double>(lines);
    std::printf("  %-24s %9.1f\n  %-24s %9.1f\n  %-24s %9.1f\n", "host's lines", static_cast<double>(held) / count,
                "check beyond them", check / count, "run beyond them", run / count);
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    std::vector<std::string> clis{argc > 1 ? argv[1] : KINDRA_CLI_PATH};
    if (argc > 2 && std::string_view(argv[2]) != "-")
        clis.emplace_back(argv[2]);
    const int runsSmall = argc > 3 ? std::max(1, std::atoi(argv[3])) : 7;
    const int runsLarge = argc > 4 ? std::max(1, std::atoi(argv[4])) : 7;

    char folderTemplate[] = "/tmp/kindra-line-memory-bench-XXXXXX";
    if (mkdtemp(folderTemplate) == nullptr) {
        std::perror("kindra_line_memory_bench: temporary folder");
        return 1;
    }
    const fs::path folder = folderTemplate;
    bool ok = true;
    for (const int64_t lines : {int64_t{1'000'000}, int64_t{10'000'000}}) {
        const fs::path file = folder / "program.kdf";
        WriteProgram(file, lines);
        std::printf("%lld lines, %.1f MB; bytes a line beyond the file's, median and minimum of %d runs\n",
                    static_cast<long long>(lines), static_cast<double>(fs::file_size(file)) / 1e6,
                    lines > 1'000'000 ? runsLarge : runsSmall);
        ok = MeasureProcesses(clis, file, lines, lines > 1'000'000 ? runsLarge : runsSmall) && ok;
        fs::remove(file);
        std::printf(" in this process, allocated bytes a line:\n");
        ok = MeasureInProcess(lines) && ok;
        std::fflush(stdout);
    }
    std::error_code ignored;
    fs::remove_all(folder, ignored);
    return ok ? 0 : 1;
}
