// kindra-cli's peak memory on large inputs, each command started as a separate process
// with its output sent to /dev/null: the peak resident set the system reports for the
// child (wait4's ru_maxrss) and the wall time, beside the input's size.
//
// - normalize of a free-form program of about 100 MB, which it streams: the peak stays
//   near that of a tiny input, far under the input's size;
// - run and check of a short program, alone and followed by an empty line and a tail of
//   10 MB of empty lines or of 100 MB of program text, which they never read.
//
// Usage: kindra_cli_memory_bench [path of kindra-cli]
#include "bench/ChildProcess.h"

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

using TMeasure = kindra::bench::TChildRun;

// Runs the command with standard output to /dev/null.
TMeasure Measure(const std::vector<std::string>& argv) { return kindra::bench::RunChild(argv, "/dev/null"); }

// Writes `lines` copies of `line` (each ended by CR LF) behind `head`.
void WriteFile(const fs::path& path, const std::string& head, const std::string& line, long lines)
{
    std::ofstream out(path, std::ios::binary);
    out << head;
    std::string block;
    for (int i = 0; i < 1000; ++i)
        block += line + "\r\n";
    for (long i = 0; i + 1000 <= lines; i += 1000)
        out << block;
    for (long i = lines - lines % 1000; i < lines; ++i)
        out << line << "\r\n";
}

double Megabytes(const fs::path& path)
{
    return static_cast<double>(fs::file_size(path)) / (1024.0 * 1024.0);
}

} // namespace

int main(int argc, char** argv)
{
    const std::string cli = argc > 1 ? argv[1] : KINDRA_CLI_PATH;
    char folderTemplate[] = "/tmp/kindra-cli-memory-bench-XXXXXX";
    if (mkdtemp(folderTemplate) == nullptr) {
        std::perror("kindra_cli_memory_bench: temporary folder");
        return 1;
    }
    const fs::path folder = folderTemplate;

    const std::string program = "var\r\na,b:dint\r\nbegin\r\na:=1000\r\nrepeat\r\na:=a-1\r\nuntil\r\na=0\r\nend.\r\n";
    WriteFile(folder / "alone.kdf", program, "", 0);
    WriteFile(folder / "empty-tail.kdf", program, "", 5'000'000); // 10 MB of CR LF
    WriteFile(folder / "text-tail.kdf", program + "\r\n", "b:=a*2", 12'500'000); // 100 MB
    // A free-form program, several statements a line, as Normalize is given one.
    WriteFile(folder / "free.kdf", "var a,b,c:dint;\r\nbegin\r\n", "a:=a+1; b:=b*2; if a<b then c:=1 else c:=2;",
              2'300'000);

    struct TCase {
        const char* Name;
        std::vector<std::string> Argv; // the files read are the words after the command
    };
    const std::vector<TCase> cases{
        {"--version (the process alone)", {cli, "--version"}},
        {"normalize, free form", {cli, "normalize", (folder / "free.kdf").string()}},
        {"run, program alone", {cli, "run", (folder / "alone.kdf").string()}},
        {"run, 10 MB of empty lines", {cli, "run", (folder / "empty-tail.kdf").string()}},
        {"run, 100 MB behind empty line", {cli, "run", (folder / "text-tail.kdf").string()}},
        {"run, two files with tails",
         {cli, "run", (folder / "empty-tail.kdf").string(), (folder / "text-tail.kdf").string()}},
        {"check, program alone", {cli, "check", (folder / "alone.kdf").string()}},
        {"check, 10 MB of empty lines", {cli, "check", (folder / "empty-tail.kdf").string()}},
        {"check, 100 MB behind empty line", {cli, "check", (folder / "text-tail.kdf").string()}},
    };

    int failures = 0;
    std::printf("%-32s %12s %12s %10s\n", "case", "input MB", "peak MB", "time s");
    for (const TCase& one : cases) {
        // The best of three: the peak hardly moves, the time does.
        TMeasure best;
        for (int r = 0; r < 3; ++r) {
            const TMeasure m = Measure(one.Argv);
            if (!m.Ok) {
                best.Ok = false;
                break;
            }
            if (!best.Ok || m.Seconds < best.Seconds)
                best = m;
        }
        if (!best.Ok) {
            std::fprintf(stderr, "%s: kindra-cli failed or could not start\n", one.Name);
            ++failures;
            continue;
        }
        double input = 0;
        for (std::size_t i = 2; i < one.Argv.size(); ++i)
            input += Megabytes(one.Argv[i]);
        std::printf("%-32s %12.1f %12.1f %10.3f\n", one.Name, input, best.PeakMegabytes, best.Seconds);
    }
    std::error_code ignored;
    fs::remove_all(folder, ignored);
    return failures == 0 ? 0 : 1;
}
