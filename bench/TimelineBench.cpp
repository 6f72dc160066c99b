// The Trace window's timeline over a trace of millions of steps: the searches for a
// letter's next and previous change (the worst case: a letter that never changes again,
// whose search reads every change recorded), and the grid at a step.
#include "workspace/LinesWorkspaceHost.h"
#include "workspace/Timeline.h"
#include "workspace/Workspace.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace {

using namespace kindra;

// A workspace that has run `rounds` rounds of a loop of three lines (b changes each
// round, a every round, c only at its declaration), with no log: 3 * rounds steps.
// The log and the grid go nowhere.
class TQuietHost : public TLinesWorkspaceHost {
public:
    void AppendOutput(std::string_view) override {}
};

struct TRunTrace {
    TQuietHost Host;
    TWorkspace Workspace {Host};

    explicit TRunTrace(int64_t rounds)
    {
        Host.Program = {"var", "a,b,c:dint", "begin", "a:=" + std::to_string(rounds), "repeat", "b:=b+1", "a:=a-1",
            "until", "a=0", "end."};
        Host.LogOptions = {};
        Host.Watch = false;
        Workspace.BeginRun();
        Workspace.RunInSlices([] { return uint64_t {1} << 24; });
    }
    const TTrace& Trace() const { return Workspace.Trace(); }
};

TRunTrace& Shared(int64_t rounds)
{
    static std::unique_ptr<TRunTrace> trace;
    static int64_t made = 0;
    if (made != rounds) {
        trace.reset();
        trace = std::make_unique<TRunTrace>(rounds);
        made = rounds;
    }
    return *trace;
}

void SetSteps(benchmark::State& state, const TTrace& trace)
{
    state.counters["steps"] = static_cast<double>(trace.Size());
    state.counters["changes"] = static_cast<double>(trace.ChangesBegin(trace.Size()));
}

// c never changes after its declaration: the search reads every change to the end.
void BM_NextChangeNone(benchmark::State& state)
{
    const TTrace& trace = Shared(state.range(0)).Trace();
    for (auto _ : state)
        benchmark::DoNotOptimize(NextChangeOf(trace, LetterIndex('c'), 1));
    SetSteps(state, trace);
}

// And back from the end to its declaration.
void BM_PreviousChangeFromEnd(benchmark::State& state)
{
    const TTrace& trace = Shared(state.range(0)).Trace();
    for (auto _ : state)
        benchmark::DoNotOptimize(PreviousChangeOf(trace, LetterIndex('c'), trace.Size() - 1));
    SetSteps(state, trace);
}

// b changes every round: the next one is a few changes on.
void BM_NextChangeNear(benchmark::State& state)
{
    const TTrace& trace = Shared(state.range(0)).Trace();
    const uint64_t middle = trace.Size() / 2;
    for (auto _ : state)
        benchmark::DoNotOptimize(NextChangeOf(trace, LetterIndex('b'), middle));
    SetSteps(state, trace);
}

void BM_LastChange(benchmark::State& state)
{
    const TTrace& trace = Shared(state.range(0)).Trace();
    for (auto _ : state)
        benchmark::DoNotOptimize(LastChangeOf(trace, LetterIndex('b')));
    SetSteps(state, trace);
}

// The grid the slider shows at a step in the middle of the run.
void BM_GridAtStep(benchmark::State& state)
{
    TRunTrace& run = Shared(state.range(0));
    const TTrace& trace = run.Trace();
    const TWatchRow captions {"Name", "Type", "Value"};
    uint64_t step = trace.Size() / 2;
    for (auto _ : state) {
        benchmark::DoNotOptimize(GridAtStep(trace, step, run.Workspace.Interpreter().SectionLines.BeginLine, captions, true));
        step += 7919; // somewhere else each time, as a dragged slider asks
        if (step >= trace.Size())
            step = 1;
    }
    SetSteps(state, trace);
}

constexpr int64_t Rounds[] = {1'000'000, 6'000'000};

void Arguments(benchmark::internal::Benchmark* bench)
{
    for (const int64_t rounds : Rounds)
        bench->Arg(rounds);
    bench->Unit(benchmark::kMicrosecond);
}

BENCHMARK(BM_NextChangeNone)->Apply(Arguments);
BENCHMARK(BM_PreviousChangeFromEnd)->Apply(Arguments);
BENCHMARK(BM_NextChangeNear)->Apply(Arguments);
BENCHMARK(BM_LastChange)->Apply(Arguments);
BENCHMARK(BM_GridAtStep)->Apply(Arguments);

} // namespace

BENCHMARK_MAIN();
