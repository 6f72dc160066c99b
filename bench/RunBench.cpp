// The interpreter's speed on the countdown loop, beside Lua 5.4 running the same loop
// with a local variable:
//   var, a:dint, begin, a:=10000000, repeat, a:=a-1, until, a=0, end.
//   local a=10000000 repeat a=a-1 until a==0

#include "interpreter/Interpreter.h"
#include "interpreter/LinesHost.h"
#include "interpreter/RunDriver.h"
#include "interpreter/Trace.h"

#include <benchmark/benchmark.h>

extern "C" {
#include <lauxlib.h>
#include <lua.h>
#include <lualib.h>
}

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

constexpr int64_t Iterations = 10'000'000;

// Executed program lines of one run: a:=10000000, repeat, then a:=a-1 and until on
// every round.
constexpr int64_t ProgramLines = 2 + 2 * Iterations;

// A host whose output pane discards every line, only counting them and their bytes. It
// offers room for a line, as kindra-cli and the window do, so that each line is built
// where it goes.
class TSinkHost : public kindra::TLinesHost {
public:
    TSinkHost()
        : TLinesHost({"var", "a:dint", "begin", "a:=" + std::to_string(Iterations), "repeat", "a:=a-1", "until",
              "a=0", "end."})
    {
    }
    int64_t Lines = 0;
    int64_t Bytes = 0;

    void AppendOutput(std::string_view line) override
    {
        ++Lines;
        Bytes += static_cast<int64_t>(line.size());
    }
    char* OutputRoom(std::size_t size) override { return size <= sizeof m_Room ? m_Room : nullptr; }
    void AppendWritten(std::size_t length) override
    {
        ++Lines;
        Bytes += static_cast<int64_t>(length);
        benchmark::DoNotOptimize(m_Room[0]);
    }

private:
    char m_Room[4096];
};

void RunCountdown(benchmark::State& state, bool log, bool traced = false)
{
    TSinkHost host;
    host.LogOptions.fill(log);
    kindra::TInterpreter interpreter(host);
    // The window's run keeps a trace; one kept from round to round fills memory already
    // touched, as a window pressed again does.
    kindra::TTrace trace;
    trace.SetLimitBytes(uint64_t {1} << 30);
    if (traced)
        interpreter.Trace = &trace;
    for (auto _ : state) {
        host.Lines = host.Bytes = 0;
        kindra::ExecuteProgram(interpreter);
        benchmark::DoNotOptimize(interpreter.VariableTable.Values[0]);
    }
    if (interpreter.VariableTable.Values[0] != 0 || trace.IsCut()) {
        state.SkipWithError("the countdown did not reach 0, or its trace was cut");
        return;
    }
    if (traced)
        state.counters["trace MB"] = static_cast<double>(trace.MemoryBytes()) / 1e6;
    const auto runs = static_cast<double>(state.iterations());
    state.counters["iterations/s"] = benchmark::Counter(runs * Iterations, benchmark::Counter::kIsRate);
    state.counters["program lines/s"] = benchmark::Counter(runs * ProgramLines, benchmark::Counter::kIsRate);
    if (log) {
        state.counters["log lines/s"] = benchmark::Counter(runs * static_cast<double>(host.Lines),
                                                           benchmark::Counter::kIsRate);
        state.counters["log MB/s"] = benchmark::Counter(runs * static_cast<double>(host.Bytes) / 1e6,
                                                        benchmark::Counter::kIsRate);
    }
}

void KindraCountdownLogOff(benchmark::State& state) { RunCountdown(state, false); }
void KindraCountdownFullLog(benchmark::State& state) { RunCountdown(state, true); }
void KindraCountdownFullLogTraced(benchmark::State& state) { RunCountdown(state, true, true); }

// The longest call of a run handed 256 steps at a time, as the window's long run hands
// them out between its looks at the event loop (an Escape waits at most for one such call
// and the pane's share of it): every log option on, with the trace the window keeps, over
// 100,000 rounds of the countdown (a loop shorter than the 256 steps, which runs without the
// budget's test on every line) and of kindra_peer_bench's heavier body; and with the log
// off and no trace, where the countdown's loop runs in a register and the heavier body's
// rounds run laid out, the budget tested only where a round jumps back.
void SliceOfTheWindow(benchmark::State& state, bool heavier, bool logged = true)
{
    TSinkHost host;
    if (heavier)
        host.Program = {"var", "a,b,c,d,e:dint", "begin", "a:=100000", "repeat", "b:=a*3", "c:=b/3", "d:=c*7", "if",
            "d>5", "then", "e:=d/7", "else", "e:=0", "a:=a-1", "until", "a=0", "end."};
    else
        host.Program[3] = "a:=100000";
    host.LogOptions.fill(logged);
    kindra::TInterpreter interpreter(host);
    kindra::TTrace trace;
    trace.SetLimitBytes(uint64_t{1} << 30);
    if (logged)
        interpreter.Trace = &trace;
    constexpr uint64_t StepsPerCall = 256;
    std::vector<double> took;
    for (auto _ : state) {
        kindra::TRun run(interpreter);
        run.Begin();
        while (run.Status() == kindra::TRunStatus::Running) {
            const auto start = std::chrono::steady_clock::now();
            run.Continue(StepsPerCall);
            took.push_back(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
        }
    }
    if (interpreter.VariableTable.Values[0] != 0 || trace.IsCut() || took.empty()) {
        state.SkipWithError("the loop did not reach 0, or its trace was cut");
        return;
    }
    // The machine may take the processor away in the middle of any call: the longest
    // call says that as much as the run's; the 99.9th percentile is the run's own.
    std::sort(took.begin(), took.end());
    state.counters["median call us"] = took[took.size() / 2] * 1e6;
    state.counters["p99.9 call us"] = took[took.size() * 999 / 1000] * 1e6;
    state.counters["longest call ms"] = took.back() * 1e3;
    state.counters["calls"] = static_cast<double>(took.size()) / static_cast<double>(state.iterations());
}

void KindraCountdownSlices(benchmark::State& state) { SliceOfTheWindow(state, false); }
void KindraHeavierBodySlices(benchmark::State& state) { SliceOfTheWindow(state, true); }
void KindraCountdownSlicesLogOff(benchmark::State& state) { SliceOfTheWindow(state, false, false); }
void KindraHeavierBodySlicesLogOff(benchmark::State& state) { SliceOfTheWindow(state, true, false); }

void Lua54Countdown(benchmark::State& state)
{
    lua_State* lua = luaL_newstate();
    luaL_openlibs(lua);
    const std::string chunk = "local a=" + std::to_string(Iterations) + " repeat a=a-1 until a==0";
    if (luaL_loadstring(lua, chunk.c_str()) != LUA_OK) {
        state.SkipWithError("Lua could not load the loop");
        lua_close(lua);
        return;
    }
    for (auto _ : state) {
        lua_pushvalue(lua, -1); // keep the compiled chunk for the next round
        if (lua_pcall(lua, 0, 0, 0) != LUA_OK) {
            state.SkipWithError("the Lua loop failed");
            break;
        }
    }
    const auto runs = static_cast<double>(state.iterations());
    state.counters["iterations/s"] = benchmark::Counter(runs * Iterations, benchmark::Counter::kIsRate);
    lua_close(lua);
}

} // namespace

// The fastest of the repetitions: on a shared machine the other figures mostly measure
// the neighbours.
static double Fastest(const std::vector<double>& times) { return *std::min_element(times.begin(), times.end()); }

BENCHMARK(KindraCountdownLogOff)->Unit(benchmark::kMillisecond)->MinTime(0.5)->ComputeStatistics("min", Fastest);
BENCHMARK(Lua54Countdown)->Unit(benchmark::kMillisecond)->MinTime(0.5)->ComputeStatistics("min", Fastest);
BENCHMARK(KindraCountdownFullLog)->Unit(benchmark::kMillisecond)->MinTime(0.5)->ComputeStatistics("min", Fastest);
BENCHMARK(KindraCountdownFullLogTraced)->Unit(benchmark::kMillisecond)->MinTime(0.5)->ComputeStatistics("min", Fastest);
BENCHMARK(KindraCountdownSlices)->Unit(benchmark::kMillisecond)->MinTime(0.5);
BENCHMARK(KindraHeavierBodySlices)->Unit(benchmark::kMillisecond)->MinTime(0.5);
BENCHMARK(KindraCountdownSlicesLogOff)->Unit(benchmark::kMillisecond)->MinTime(0.5);
BENCHMARK(KindraHeavierBodySlicesLogOff)->Unit(benchmark::kMillisecond)->MinTime(0.5);

BENCHMARK_MAIN();
