// Kindra beside Lua 5.4, both as the programs users run: kindra-cli and the lua5.4
// interpreter, each started as a separate process on the same loop, its output written
// to a file or to /dev/null; and kindra-cli's full log to a file beside cat copying the
// same bytes into a file, the least any program that writes them pays. Every case first
// checks that both print the same (the same final values, or the very same log lines),
// then prints the fastest and the median time of each over interleaved pairs, the
// median of the pairs' ratios and the ratio of the fastest times.
//
// Usage: kindra_peer_bench [path of kindra-cli] [path of lua5.4] [pairs] (cat is /bin/cat)
#include "bench/ChildProcess.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

struct TCase {
    const char* Name;
    std::vector<std::string> Kindra; // the program's lines
    std::vector<std::string> KindraArguments;
    std::string Lua;
    // Which part of each program's output must agree: the whole log, or the final
    // values (the kindra-cli output section against the Lua program's one line).
    bool WholeLog;
    // Where both programs' output goes while they are timed: a file each, or /dev/null.
    bool ToNull = false;
    // The peer is cat copying the Lua program's output, written to a file once, rather
    // than the Lua program itself.
    bool CatPeer = false;
};

// var, a:dint, begin, a:=N, repeat, a:=a-1, until, a=0, end.
std::vector<std::string> Countdown(long rounds)
{
    return {"var", "a:dint", "begin", "a:=" + std::to_string(rounds), "repeat", "a:=a-1", "until", "a=0", "end."};
}

// Four assignments with "*" and "/" and an if construction in every round.
std::vector<std::string> HeavierBody(long rounds)
{
    return {"var", "a,b,c,d,e:dint", "begin", "a:=" + std::to_string(rounds), "repeat", "b:=a*3", "c:=b/3", "d:=c*7",
        "if", "d>5", "then", "e:=d/7", "else", "e:=0", "a:=a-1", "until", "a=0", "end."};
}

// The Lua program prints the final values as kindra-cli's output section does, one
// record a line, so the two outputs' tails can be compared directly.
std::string LuaRecords(const std::string& letters)
{
    std::string text;
    for (const char letter : letters)
        text += std::string("io.write(\"vr[") + letter + "] tp[dint] vl[\"," + letter + ",\"] -> -1\\n\") ";
    return text;
}

std::vector<TCase> Cases()
{
    const long big = 10'000'000;
    const long logged = 1'000'000;
    std::vector<TCase> cases;
    cases.push_back({"countdown, log off", Countdown(big), {"--log", "results"},
        "local a=" + std::to_string(big) + " repeat a=a-1 until a==0 io.write(\"OUTPUT-Section -> -1\\n\") " +
            LuaRecords("a"),
        false});
    cases.push_back({"heavier body, log off", HeavierBody(big), {"--log", "results"},
        "local a,b,c,d,e=" + std::to_string(big) +
            ",0,0,0,0 repeat b=a*3 c=b//3 d=c*7 if d>5 then e=d//7 else e=0 end a=a-1 until a==0 "
            "io.write(\"OUTPUT-Section -> -1\\n\") " +
            LuaRecords("abcde"),
        false});
    // The same lines as kindra-cli's full log of the countdown, written by Lua.
    const std::string n = std::to_string(logged);
    const std::string fullLog = "local w=io.write "
        "w(\"START OF LOG -> -1\\nVAR-Section -> 0\\nvr[a] tp[dint] vl[0] -> 1\\nSTART OF PROGRAM BODY -> 2\\n\") "
        "local a=" + n + " w(\"vr[a] tp[dint] vl[\",a,\"] -> 3\\nstart of repeat -> 4\\n\") "
        "repeat a=a-1 w(\"vr[a] tp[dint] vl[\",a,\"] -> 5\\n\") "
        "if a==0 then w(\"end of repeat -> 7\\n\") else w(\"jump to start of repeat -> 5\\n\") end "
        "until a==0 "
        "w(\"END OF PROGRAM BODY -> 8\\nOUTPUT-Section -> -1\\nvr[a] tp[dint] vl[\",a,\"] -> -1\\nEND OF LOG -> -1\\n\")";
    cases.push_back({"countdown, full log", Countdown(logged), {}, fullLog, true});
    // The same two with nothing written to a disk: what the formatting costs each.
    cases.push_back({"full log, /dev/null", Countdown(logged), {}, fullLog, true, true});
    // kindra-cli's full log to a file beside cat writing the identical bytes to a file.
    cases.push_back({"full log, file; cat", Countdown(logged), {}, fullLog, true, false, true});

    return cases;
}

// Runs the program with its standard output sent to `output`; returns the wall time in
// seconds, or a negative number when it could not start or failed.
double TimedRun(const std::vector<std::string>& argv, const fs::path& output)
{
    const kindra::bench::TChildRun run = kindra::bench::RunChild(argv, output.c_str());
    return run.Ok ? run.Seconds : -1;
}

std::string ReadAll(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// From "OUTPUT-Section" to the end, without kindra-cli's "END OF LOG" line.
std::string OutputSection(const std::string& log)
{
    const std::size_t start = log.find("OUTPUT-Section");
    if (start == std::string::npos)
        return "(no output section)";
    std::string tail = log.substr(start);
    const std::string end = "END OF LOG -> -1\n";
    if (tail.size() >= end.size() && tail.compare(tail.size() - end.size(), end.size(), end) == 0)
        tail.resize(tail.size() - end.size());
    return tail;
}

double Median(std::vector<double> times)
{
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

} // namespace

int main(int argc, char** argv)
{
    const std::string kindraCli = argc > 1 ? argv[1] : KINDRA_CLI_PATH;
    const std::string lua = argc > 2 ? argv[2] : "/usr/bin/lua5.4";
    const std::string cat = "/bin/cat";
    const int Repeats = argc > 3 ? std::max(1, std::atoi(argv[3])) : 7;

    char folderTemplate[] = "/tmp/kindra-peer-bench-XXXXXX";
    if (mkdtemp(folderTemplate) == nullptr) {
        std::perror("kindra_peer_bench: temporary folder");
        return 1;
    }
    const fs::path folder = folderTemplate;
    int failures = 0;
    std::printf("%-24s %-6s %12s %12s %12s %12s %9s %9s\n", "case", "peer", "kindra min", "kindra med", "peer min",
        "peer med", "ratio med", "ratio min");
    for (const TCase& one : Cases()) {
        const fs::path program = folder / "program.kdf";
        const fs::path script = folder / "program.lua";
        {
            std::ofstream out(program, std::ios::binary);
            for (const std::string& line : one.Kindra)
                out << line << "\r\n";
            std::ofstream(script, std::ios::binary) << one.Lua << '\n';
        }
        std::vector<std::string> kindraArgv{kindraCli, "run"};
        kindraArgv.insert(kindraArgv.end(), one.KindraArguments.begin(), one.KindraArguments.end());
        kindraArgv.push_back(program.string());
        std::vector<std::string> peerArgv{lua, script.string()};
        const fs::path bytes = folder / "bytes.txt";
        if (one.CatPeer) {
            // The bytes cat copies: the Lua program's output, made once.
            if (TimedRun(peerArgv, bytes) < 0) {
                std::fprintf(stderr, "%s: the Lua program failed or could not start\n", one.Name);
                ++failures;
                continue;
            }
            peerArgv = {cat, bytes.string()};
        }

        // One run of each to a file, to check that they agree, before any is timed.
        const fs::path kindraFile = folder / "kindra.out";
        const fs::path peerFile = folder / "peer.out";
        bool failed = TimedRun(kindraArgv, kindraFile) < 0 || TimedRun(peerArgv, peerFile) < 0;
        if (failed) {
            std::fprintf(stderr, "%s: a program failed or could not start\n", one.Name);
        } else {
            const std::string kindraOut = ReadAll(kindraFile);
            const std::string peerOut = ReadAll(peerFile);
            const bool same = one.WholeLog ? kindraOut == peerOut : OutputSection(kindraOut) == peerOut;
            if (!same) {
                std::fprintf(stderr, "%s: the two programs disagree\n", one.Name);
                failed = true;
            }
        }

        const fs::path kindraSink = one.ToNull ? fs::path("/dev/null") : kindraFile;
        const fs::path peerSink = one.ToNull ? fs::path("/dev/null") : peerFile;
        std::vector<double> kindraTimes;
        std::vector<double> peerTimes;
        std::vector<double> ratios; // of each pair
        for (int r = 0; r < Repeats && !failed; ++r) {
            const double k = TimedRun(kindraArgv, kindraSink);
            const double l = TimedRun(peerArgv, peerSink);
            if (k < 0 || l < 0) {
                std::fprintf(stderr, "%s: a program failed or could not start\n", one.Name);
                failed = true;
                break;
            }
            kindraTimes.push_back(k);
            peerTimes.push_back(l);
            ratios.push_back(k / l);
        }
        if (failed) {
            ++failures;
            continue;
        }
        const double kindraMin = *std::min_element(kindraTimes.begin(), kindraTimes.end());
        const double peerMin = *std::min_element(peerTimes.begin(), peerTimes.end());
        std::printf("%-24s %-6s %9.1f ms %9.1f ms %9.1f ms %9.1f ms %9.2f %9.2f\n", one.Name,
            one.CatPeer ? "cat" : "lua5.4", kindraMin * 1e3, Median(kindraTimes) * 1e3, peerMin * 1e3,
            Median(peerTimes) * 1e3, Median(ratios), kindraMin / peerMin);
    }
    fs::remove_all(folder);
    return failures == 0 ? 0 : 1;
}
