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

BENCHMARK_MAIN();
