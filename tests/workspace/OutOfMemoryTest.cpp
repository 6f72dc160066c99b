// Runs and walks that run out of memory. The memory runs out where a test says: a log
// line the host cannot take, after which every allocation of the process fails (this
// program replaces operator new), so the stop that follows is shown to write its
// lines without asking for memory; or for real, under a limit on the address space in
// a child process, where the trace's blocks run out.

#include "tests/support/AddressLimit.h"
#include "tests/workspace/WorkspaceFixture.h"

#include <gtest/gtest.h>

#include <array>
#include <atomic>
#include <cstdlib>
#include <cstring>
#include <new>
#include <stdexcept>
#include <string>
#include <string_view>

namespace {

// While set, every allocation through operator new fails, as when nothing is left.
std::atomic<bool> MemoryGone {false};

void* Allocate(std::size_t size)
{
    if (MemoryGone.load(std::memory_order_relaxed))
        throw std::bad_alloc();
    if (void* memory = std::malloc(size == 0 ? 1 : size))
        return memory;
    throw std::bad_alloc();
}

void* AllocateAligned(std::size_t size, std::align_val_t align)
{
    if (MemoryGone.load(std::memory_order_relaxed))
        throw std::bad_alloc();
    const auto alignment = static_cast<std::size_t>(align);
    const std::size_t rounded = (size + alignment - 1) / alignment * alignment;
    if (void* memory = std::aligned_alloc(alignment, rounded == 0 ? alignment : rounded))
        return memory;
    throw std::bad_alloc();
}

} // namespace

void* operator new(std::size_t size) { return Allocate(size); }
void* operator new[](std::size_t size) { return Allocate(size); }
void* operator new(std::size_t size, std::align_val_t align) { return AllocateAligned(size, align); }
void* operator new[](std::size_t size, std::align_val_t align) { return AllocateAligned(size, align); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept
{
    try {
        return Allocate(size);
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept
{
    try {
        return Allocate(size);
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}
void operator delete(void* memory) noexcept { std::free(memory); }
void operator delete[](void* memory) noexcept { std::free(memory); }
void operator delete(void* memory, std::size_t) noexcept { std::free(memory); }
void operator delete[](void* memory, std::size_t) noexcept { std::free(memory); }
void operator delete(void* memory, std::align_val_t) noexcept { std::free(memory); }
void operator delete[](void* memory, std::align_val_t) noexcept { std::free(memory); }
void operator delete(void* memory, std::size_t, std::align_val_t) noexcept { std::free(memory); }
void operator delete[](void* memory, std::size_t, std::align_val_t) noexcept { std::free(memory); }

namespace kindra {
namespace {

using test::Lines;

const Lines Countdown {"var", "a,b:dint", "begin", "a:=5", "repeat", "a:=a-1", "until", "a=0", "end."};
const Lines DivisionByZero {"var", "a:dint", "begin", "a:=a/0", "end."};
// "if" lands on its branch and "else" jumps over the other one: lines reached by jumps.
const Lines IfElse {"var", "a,b:dint", "begin", "a:=7", "if", "a>5", "then", "b:=a/2", "else", "b:=0", "end."};

// A host whose output pane runs out of memory at one line: appending the line that
// reads `FailOn` (its first appearance) throws std::bad_alloc, and from then on every
// allocation fails until the test gives memory back. As the window's pane, it gives
// the core room to build its lines in, and refuses it while memory is gone, so that
// the core builds them in its own scratch text then. The log is kept in room had
// beforehand, so that a line costs no allocation.
class TFailingHost : public TLinesWorkspaceHost {
public:
    std::string FailOn;
    // What MemoryRanOut answers, and how often it was asked.
    bool StopRun = true;
    int MemoryReports = 0;

    char* OutputRoom(std::size_t size) override
    {
        return MemoryGone || size + 1 > m_Text.size() - m_Used ? nullptr : m_Text.data() + m_Used;
    }
    void AppendWritten(std::size_t length) override
    {
        Take(std::string_view(m_Text.data() + m_Used, length));
        m_Used += length;
        m_Text[m_Used++] = '\n';
    }
    void AppendOutput(std::string_view line) override
    {
        Take(line);
        if (line.size() + 1 > m_Text.size() - m_Used)
            throw std::logic_error("the test's log is full");
        std::memcpy(m_Text.data() + m_Used, line.data(), line.size());
        m_Used += line.size();
        m_Text[m_Used++] = '\n';
    }
    // Without StopRun, kindra-cli's answer (TLinesWorkspaceHost's).
    bool MemoryRanOut() override
    {
        ++MemoryReports;
        return StopRun || TLinesWorkspaceHost::MemoryRanOut();
    }

    bool Failed() const { return m_Failed; }
    // The log's lines; memory must be back.
    Lines Output() const
    {
        Lines lines;
        std::size_t start = 0;
        for (std::size_t at = 0; at < m_Used; ++at) {
            if (m_Text[at] == '\n') {
                lines.emplace_back(m_Text.data() + start, at - start);
                start = at + 1;
            }
        }
        return lines;
    }

private:
    // A line about to be appended: the one to fail throws.
    void Take(std::string_view line)
    {
        if (!m_Failed && line == FailOn) {
            m_Failed = true;
            MemoryGone = true;
            throw std::bad_alloc();
        }
    }

    std::array<char, 1 << 16> m_Text {};
    std::size_t m_Used = 0;
    bool m_Failed = false;
};

// Memory comes back when the command returns, whatever it did.
class TMemoryBack {
public:
    TMemoryBack() = default;
    ~TMemoryBack() { MemoryGone = false; }
    TMemoryBack(const TMemoryBack&) = delete;
    TMemoryBack& operator=(const TMemoryBack&) = delete;
};

// The log a fresh workspace writes for the program, with memory to spare.
Lines ExecuteLog(const Lines& program)
{
    test::TFreshWorkspace fresh;
    fresh.Host.Program = program;
    return fresh.Execute();
}

Lines WalkLog(const Lines& program)
{
    test::TFreshWorkspace fresh;
    fresh.Host.Program = program;
    fresh.WalkToTheEnd();
    return fresh.Host.Output;
}

// The normal log up to the line that failed.
Lines LogBefore(const Lines& normal, const std::string& failOn)
{
    Lines log;
    for (const std::string& line : normal) {
        if (line == failOn)
            break;
        log.push_back(line);
    }
    return log;
}

// The normal log up to the line that failed, then the stop: "#X05 - process stopped"
// at the line reached and "END OF LOG", each once.
Lines StoppedLog(const Lines& normal, const std::string& failOn, int32_t stopsAt)
{
    const std::string stop = "#X05 - process stopped -> " + std::to_string(stopsAt);
    Lines log = LogBefore(normal, failOn);
    if (log.empty() || log.back() != stop)
        log.push_back(stop);
    log.push_back("END OF LOG -> -1");
    return log;
}

struct TFailCase {
    const char* Name;
    Lines Program;
    // The log line that finds no memory, and the line the stop then names.
    std::string FailOn;
    int32_t StopsAt;
};

void PrintTo(const TFailCase& row, std::ostream* out) { *out << row.Name; }

const TFailCase ExecuteCases[] = {
    // The run's own lines name the line its cursor stands on: 1 while it begins, the
    // declaration line, "begin", and in its tail the line the body left it on.
    {"StartOfLogStopsAtLineOne", Countdown, "START OF LOG -> -1", 1},
    {"ADeclarationStopsAtItsLine", Countdown, "vr[b] tp[dint] vl[0] -> 1", 1},
    {"StartOfBodyStopsAtBegin", Countdown, "START OF PROGRAM BODY -> 2", 2},
    // A body line's log line names the line the run stops on: the statement's own, or
    // the line its jump goes to.
    {"AnAssignmentStopsAtItsLine", Countdown, "vr[a] tp[dint] vl[5] -> 3", 3},
    {"StartOfRepeatStopsAtTheRepeat", Countdown, "start of repeat -> 4", 4},
    {"AnAssignmentInTheLoopStopsAtItsLine", Countdown, "vr[a] tp[dint] vl[2] -> 5", 5},
    {"TheJumpBackStopsWhereItGoes", Countdown, "jump to start of repeat -> 5", 5},
    {"TheEndOfTheLoopStopsOnItsConditionLine", Countdown, "end of repeat -> 7", 7},
    {"StartOfIfStopsAtTheIf", IfElse, "start of if-construction -> 4", 4},
    {"TheBranchTakenStopsOnTheBranch", IfElse, "end of if -> then -> 7", 7},
    {"TheBranchsAssignmentStopsAtItsLine", IfElse, "vr[b] tp[dint] vl[3] -> 7", 7},
    {"EndOfBodyStopsAtEnd", Countdown, "END OF PROGRAM BODY -> 8", 8},
    {"TheOutputSectionStopsAtEnd", Countdown, "vr[b] tp[dint] vl[0] -> -1", 8},
    {"TheLastLineStopsAtEnd", Countdown, "END OF LOG -> -1", 8},
    // A division by zero: its error line, its stop line and the end of the log, each
    // written once.
    {"TheDivisionsErrorStopsAtItsLine", DivisionByZero, "#34 -> 3", 3},
    {"TheDivisionsStopLineIsWrittenOnce", DivisionByZero, "#X05 - process stopped -> 3", 3},
    {"TheDivisionsEndOfLogIsWrittenOnce", DivisionByZero, "END OF LOG -> -1", 3},
};

class TExecuteOutOfMemory : public testing::TestWithParam<TFailCase> {};

// Memory that runs out in any line of an Execute stops the run as Escape stops it, at
// the line reached, with no memory to write the stop in; the host hears of it once, the
// findings end with the stop, and the next Execute runs as on a fresh workspace.
TEST_P(TExecuteOutOfMemory, StopsAtTheLineReachedAndTheNextRunIsWhole)
{
    const TFailCase& row = GetParam();
    TFailingHost host;
    host.Program = row.Program;
    host.FailOn = row.FailOn;
    TWorkspace workspace(host);
    {
        const TMemoryBack back;
        workspace.BeginRun();
        workspace.RunInSlices([] { return uint64_t {1} << 20; });
    }
    ASSERT_TRUE(host.Failed());
    EXPECT_EQ(host.Output(), StoppedLog(ExecuteLog(row.Program), row.FailOn, row.StopsAt));
    EXPECT_EQ(host.MemoryReports, 1);
    EXPECT_FALSE(workspace.Running());
    EXPECT_EQ(workspace.Run().Status(), TRunStatus::Stopped);
    ASSERT_FALSE(workspace.RunFindings().empty());
    EXPECT_EQ(workspace.RunFindings().back().Code, TErrorCode::RunStopped);
    EXPECT_EQ(workspace.RunFindings().back().Line, row.StopsAt);
    EXPECT_FALSE(workspace.Interpreter().LastError.Active);

    const std::size_t before = host.Output().size();
    workspace.BeginRun();
    workspace.RunInSlices([] { return uint64_t {1} << 20; });
    const Lines all = host.Output();
    EXPECT_EQ(Lines(all.begin() + static_cast<std::ptrdiff_t>(before), all.end()), ExecuteLog(row.Program));
}

INSTANTIATE_TEST_SUITE_P(FailingLine, TExecuteOutOfMemory, testing::ValuesIn(ExecuteCases),
    [](const auto& row) { return std::string(row.param.Name); });

const TFailCase WalkCases[] = {
    // A walk stops at StepPos, the line the failing press had reached.
    {"TheFirstPressStopsAtLineZero", Countdown, "START OF LOG -> -1", 0},
    {"ADeclarationStopsAtItsLine", Countdown, "vr[a] tp[dint] vl[0] -> 1", 1},
    {"StartOfBodyStopsAtBegin", Countdown, "START OF PROGRAM BODY -> 2", 2},
    {"AnAssignmentStopsAtItsLine", Countdown, "vr[a] tp[dint] vl[4] -> 5", 5},
    {"TheJumpBackStopsWhereItGoes", Countdown, "jump to start of repeat -> 5", 5},
    {"TheBranchTakenStopsOnTheBranch", IfElse, "end of if -> then -> 7", 7},
    {"TheBranchsAssignmentStopsAtItsLine", IfElse, "vr[b] tp[dint] vl[3] -> 7", 7},
    {"EndOfBodyStopsAtEnd", Countdown, "END OF PROGRAM BODY -> 8", 8},
    // The closing press stands one below "end.".
    {"TheOutputSectionStopsBelowEnd", Countdown, "OUTPUT-Section -> -1", 9},
    {"TheLastLineStopsBelowEnd", Countdown, "END OF LOG -> -1", 9},
    {"TheDivisionsErrorStopsAtItsLine", DivisionByZero, "#34 -> 3", 3},
    {"TheDivisionsStopLineIsWrittenOnce", DivisionByZero, "#X05 - process stopped -> 3", 3},
    {"TheDivisionsEndOfLogIsWrittenOnce", DivisionByZero, "END OF LOG -> -1", 3},
};

class TWalkOutOfMemory : public testing::TestWithParam<TFailCase> {};

// A press that runs out of memory closes the walk as Escape does: the stop at the line
// it had reached, no line green, the window unlocked, the history gone; the next walk
// runs as on a fresh workspace.
TEST_P(TWalkOutOfMemory, ClosesTheWalkAtTheLineReachedAndTheNextWalkIsWhole)
{
    const TFailCase& row = GetParam();
    TFailingHost host;
    host.Program = row.Program;
    host.FailOn = row.FailOn;
    TWorkspace workspace(host);
    test::TViewRecord view;
    for (int press = 0; press < 100 && !host.Failed(); ++press) {
        const TMemoryBack back;
        workspace.Press(view);
    }
    ASSERT_TRUE(host.Failed());
    EXPECT_EQ(host.Output(), StoppedLog(WalkLog(row.Program), row.FailOn, row.StopsAt));
    EXPECT_EQ(host.MemoryReports, 1);
    EXPECT_FALSE(workspace.WalkOpen());
    EXPECT_FALSE(view.Locked);
    EXPECT_EQ(view.Green, -1);
    EXPECT_EQ(workspace.HistoryPresses(), 0);
    ASSERT_FALSE(workspace.RunFindings().empty());
    EXPECT_EQ(workspace.RunFindings().back().Code, TErrorCode::RunStopped);
    EXPECT_EQ(workspace.RunFindings().back().Line, row.StopsAt);

    const std::size_t before = host.Output().size();
    int presses = 0;
    do {
        workspace.Press(view);
    } while (workspace.WalkOpen() && ++presses < 100);
    const Lines all = host.Output();
    EXPECT_EQ(Lines(all.begin() + static_cast<std::ptrdiff_t>(before), all.end()), WalkLog(row.Program));
}

INSTANTIATE_TEST_SUITE_P(FailingLine, TWalkOutOfMemory, testing::ValuesIn(WalkCases),
    [](const auto& row) { return std::string(row.param.Name); });

// Escape pressed while the memory is gone: the stop's own lines need none.
TEST(OutOfMemoryTest, AnInterruptionWithNoMemoryLeftWritesItsStop)
{
    TFailingHost host;
    host.Program = Countdown;
    host.FailOn = "not a line of the log";
    TWorkspace workspace(host);
    test::TViewRecord view;
    workspace.Press(view);
    workspace.Press(view);
    {
        const TMemoryBack back;
        MemoryGone = true;
        workspace.InterruptWalk(view);
    }
    const Lines log = host.Output();
    ASSERT_GE(log.size(), 2U);
    EXPECT_EQ(Lines(log.end() - 2, log.end()), (Lines {"#X05 - process stopped -> 2", "END OF LOG -> -1"}));
    EXPECT_FALSE(workspace.WalkOpen());
    EXPECT_FALSE(view.Locked);

    // The declarations in one slice, three body lines in the next.
    workspace.BeginRun();
    workspace.ContinueRun(3);
    workspace.ContinueRun(3);
    {
        const TMemoryBack back;
        MemoryGone = true;
        workspace.InterruptRun();
    }
    const Lines after = host.Output();
    EXPECT_EQ(Lines(after.end() - 2, after.end()), (Lines {"#X05 - process stopped -> 6", "END OF LOG -> -1"}));
    EXPECT_EQ(workspace.Run().Status(), TRunStatus::Stopped);
    ASSERT_FALSE(workspace.RunFindings().empty());
    EXPECT_EQ(workspace.RunFindings().back().Code, TErrorCode::RunStopped);
    // Neither stop asked for memory.
    EXPECT_EQ(host.MemoryReports, 0);
}

// A host that ends its commands at its own edge (kindra-cli's) gets the exception, and
// nothing more is written.
TEST(OutOfMemoryTest, AHostThatDoesNotStopTheRunGetsTheExceptionAndNoMoreLines)
{
    for (const bool walk : {false, true}) {
        TFailingHost host;
        host.Program = Countdown;
        host.FailOn = "vr[a] tp[dint] vl[4] -> 5";
        host.StopRun = false;
        TWorkspace workspace(host);
        test::TViewRecord view;
        const TMemoryBack back;
        if (walk) {
            EXPECT_THROW(
                {
                    for (int press = 0; press < 100; ++press)
                        workspace.Press(view);
                },
                std::bad_alloc);
        } else {
            workspace.BeginRun();
            EXPECT_THROW(workspace.RunInSlices([] { return uint64_t {1} << 20; }), std::bad_alloc);
        }
        MemoryGone = false;
        EXPECT_EQ(host.MemoryReports, 1);
        EXPECT_EQ(host.Output(), LogBefore(walk ? WalkLog(Countdown) : ExecuteLog(Countdown), host.FailOn));
    }
}

// A host that keeps the last lines of an endless log in room had beforehand.
class TLastLinesHost : public TLinesWorkspaceHost {
public:
    void AppendOutput(std::string_view line) override
    {
        std::string& kept = m_Lines[m_Count++ % m_Lines.size()];
        kept.assign(line.substr(0, std::min<std::size_t>(line.size(), kept.capacity())));
    }
    bool MemoryRanOut() override { return true; }
    // The last `count` lines, oldest first.
    Lines Last(std::size_t count) const
    {
        Lines lines;
        for (std::size_t back = std::min<std::size_t>(count, m_Count); back > 0; --back)
            lines.push_back(m_Lines[(m_Count - back) % m_Lines.size()]);
        return lines;
    }

private:
    std::array<std::string, 4> m_Lines {std::string(64, ' '), std::string(64, ' '), std::string(64, ' '),
        std::string(64, ' ')};
    std::size_t m_Count = 0;
};

// For real: an endless logged loop whose trace may grow past any size finds no memory
// for the trace's next block under a limit on the address space. The run stops on a
// line of the loop, the trace keeps its first part and says why, and once the limit is
// gone the next run is whole.
TEST(OutOfMemoryTest, ATraceThatRunsOutOfMemoryStopsTheRunInItsLoop)
{
#if defined(KINDRA_TEST_ADDRESS_SANITIZER)
    GTEST_SKIP() << "the address sanitizer reserves more address space than any limit allows";
#endif
    const Lines countdown = ExecuteLog(Countdown);
    const std::string said = test::InChild([&]() -> std::string {
        TLastLinesHost host;
        host.Program = {"var", "a:dint", "begin", "repeat", "a:=a+1", "until", "a<a", "end."};
        TWorkspace workspace(host);
        workspace.SetTraceLimitBytes(uint64_t {16} << 30);
        if (!test::LimitAddressSpace(int64_t {64} << 20))
            return "no limit set";
        workspace.BeginRun();
        workspace.RunInSlices([] { return uint64_t {1} << 16; });
        test::LiftAddressLimit();
        if (workspace.Run().Status() != TRunStatus::Stopped)
            return "the run did not stop";
        const TTrace& trace = workspace.Trace();
        if (!trace.IsCut() || !trace.OutOfMemory() || trace.Size() < 1000)
            return "the trace is not cut for memory after " + std::to_string(trace.Size()) + " entries";
        // The loop's lines take turns, 4 then 5 ("until", which goes back to 4): the run
        // stops on the line after the last one the trace kept.
        const int32_t stopsAt = trace.LineOf(trace.Size() - 1) == 4 ? 5 : 4;
        const Lines last = host.Last(2);
        if (last != Lines {"#X05 - process stopped -> " + std::to_string(stopsAt), "END OF LOG -> -1"})
            return "the log ends in " + (last.empty() ? std::string() : last.front()) + " / " + host.Last(1).front()
                + ", not at line " + std::to_string(stopsAt);
        const std::string message = trace.CutMessage();
        if (message.find("memory ran out.") == std::string::npos)
            return "the trace says: " + message;
        // The last entry kept holds the value its line left: the run's, or the one
        // before it when the assignment's change was what found no memory.
        const int32_t kept = trace.ValuesAfter(trace.Size() - 1)[0];
        const int32_t now = workspace.Interpreter().VariableTable.Values[0];
        if (kept != now && kept != now - 1)
            return "the trace's last value " + std::to_string(kept) + " beside the run's " + std::to_string(now);

        host.Program = Countdown;
        workspace.BeginRun();
        workspace.RunInSlices([] { return uint64_t {1} << 20; });
        if (host.Last(3) != Lines(countdown.end() - 3, countdown.end()) || workspace.Run().Status() != TRunStatus::Ended)
            return "the run after it did not end as a whole run does";
        if (workspace.Trace().IsCut())
            return "the next run's trace is cut";
        return {};
    });
    EXPECT_EQ(said, "");
}

} // namespace
} // namespace kindra
