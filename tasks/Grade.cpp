/*
 * Grades programs against a task: the rules are checked on the program's lines, and each case runs
 * the program in a fresh interpreter and compares the letters it ends with to the expected values.
 * RunCase and CheckRules do the work. GradeProgram calls them in turn for one program, while
 * GradeFiles splits many files into independent items and shares them among threads. The threads
 * need no lock for results, because each item writes its own part of a result that was sized
 * beforehand.
 */
#include "tasks/Grade.h"

#include "checker/SyntaxCheck.h"
#include "interpreter/ErrorCell.h"
#include "interpreter/Host.h"
#include "interpreter/Interpreter.h"
#include "interpreter/Letters.h"
#include "interpreter/RunDriver.h"

#include <algorithm>
#include <atomic>
#include <exception>
#include <mutex>
#include <thread>

namespace kindra {
namespace {

// The run's and the check's surroundings for grading: the program's lines, every log
// option and the watch off (a grade reads values, not the log), the output dropped.
class TGradeHost final : public THost {
public:
    // Holds a view only: the caller's lines must outlive the host.
    explicit TGradeHost(std::span<const std::string> program) : m_Program(program) {}

    void AppendOutput(std::string_view line) override { (void)line; }
    std::string ProgramLine(int32_t n) override
    {
        // Past the last line the answer is an empty string, which reads as the program's end, like
        // an empty line inside it.
        return n >= 0 && static_cast<std::size_t>(n) < m_Program.size() ? m_Program[static_cast<std::size_t>(n)]
                                                                        : std::string {};
    }
    void ReportFinding(const TFinding& finding) override
    {
        // Other findings are dropped. StopLine stays -1 unless a run reports that it stopped.
        if (finding.Code == TErrorCode::RunStopped)
            StopLine = finding.Line;
    }
    bool LogOptionTicked(int item) override
    {
        (void)item;
        return false;
    }
    bool WatchTicked() override { return false; }
    void SetWatchRowCount(int32_t rows) override { (void)rows; }
    void SetWatchCell(int column, int32_t row, std::string_view text) override
    {
        (void)column;
        (void)row;
        (void)text;
    }

    int32_t StopLine = -1;

private:
    std::span<const std::string> m_Program;
};

// Large enough that the slices cost nothing beside the run, small enough that a bound
// is met exactly: each slice is cut to the steps the bound leaves.
constexpr uint64_t Slice = uint64_t {1} << 20;

// The lines a run and the check read: those before the first empty one.
std::span<const std::string> ReadPart(std::span<const std::string> program)
{
    // Without an empty line, find_if returns end() and the whole program is kept. Cutting a part
    // that is already cut changes nothing, so callers may do it twice.
    const auto empty = std::find_if(program.begin(), program.end(), [](const std::string& line) { return line.empty(); });
    return program.first(static_cast<std::size_t>(empty - program.begin()));
}

} // namespace

TCaseResult RunCase(std::span<const std::string> program, const TTaskCase& taskCase)
{
    TGradeHost host(program);
    TInterpreter in(host);
    TRun run(in);
    // The hook is set before Begin so that it is in place when the body starts. It writes values
    // by slot and leaves Declared alone, so a given letter does not count as declared because of
    // it.
    run.SetAtBodyStart([&taskCase](TInterpreter& interpreter) {
        for (const TLetterValue& given : taskCase.Given)
            interpreter.VariableTable.Values[LetterIndex(given.Letter)] = given.Value;
    });
    run.Begin();
    bool bound = false;
    RunInSlices(run, [&]() -> uint64_t {
        const uint64_t left = StepsLeftWithin(run, taskCase.MaxSteps);
        // Set anew for every slice, so after the run it tells whether the last request found no
        // steps left. That separates a run stopped by the bound from one that stopped by itself.
        // With 1,500,000 steps allowed, a full first slice of 1,048,576 leaves 451,424 for the
        // second.
        bound = left == 0;
        return std::min(left, Slice);
    });

    TCaseResult result;
    result.Steps = run.BodyLinesExecuted();
    if (run.Status() == TRunStatus::Stopped) {
        result.End = bound ? TCaseEnd::StepBound : TCaseEnd::Stopped;
        result.StopLine = host.StopLine;
    }
    bool all = true;
    for (const TLetterValue& expected : taskCase.Expect) {
        const int slot = LetterIndex(expected.Letter);
        TLetterResult letter {expected.Letter, expected.Value, in.VariableTable.Values[slot],
                              in.VariableTable.Declared[slot]};
        // Once one letter fails, Matches is no longer called, but every expected letter is still
        // listed with its actual value.
        all = all && letter.Matches();
        result.Letters.push_back(letter);
    }
    // Right values do not pass a case whose run was stopped. A case that expects no letters passes
    // when its run ends.
    result.Passed = result.End == TCaseEnd::Ended && all;
    return result;
}

std::string TBrokenRule::Describe() const
{
    switch (Kind) {
    case TKind::CheckFails:
        return "check fails";
    case TKind::Missing:
        return "no line '" + Line + "'";
    case TKind::Forbidden:
        return "line '" + Line + "'";
    }
    return {};
}

std::size_t TProgramResult::CasesPassed() const
{
    return static_cast<std::size_t>(std::count_if(Cases.begin(), Cases.end(), [](const TCaseResult& c) { return c.Passed; }));
}

// With no cases the counts are 0 and 0, so the rules alone decide.
bool TProgramResult::AllPassed() const { return RulesBroken.empty() && CasesPassed() == Cases.size(); }

// Writes only CheckPassed and RulesBroken, never Cases; GradeFiles relies on this to run it beside
// the same file's cases.
void CheckRules(const TTask& task, std::span<const std::string> program, TProgramResult& result)
{
    const std::span<const std::string> lines = ReadPart(program);
    TGradeHost host(lines);
    TSectionLines sections;
    TError error;
    RunSyntaxCheck(host, sections, error);
    result.CheckPassed = !error.Stopped;

    result.RulesBroken.clear();
    if (task.Rules.CheckPasses && !result.CheckPassed)
        result.RulesBroken.push_back({TBrokenRule::TKind::CheckFails, {}});
    // Whole lines are compared exactly, so a leading blank or a different letter case makes
    // another line. Lines after the first empty one are not searched.
    const auto holds = [&](const std::string& wanted) { return std::find(lines.begin(), lines.end(), wanted) != lines.end(); };
    for (const std::string& line : task.Rules.MustContain) {
        if (!holds(line))
            result.RulesBroken.push_back({TBrokenRule::TKind::Missing, line});
    }
    for (const std::string& line : task.Rules.MustNotContain) {
        if (holds(line))
            result.RulesBroken.push_back({TBrokenRule::TKind::Forbidden, line});
    }
}

TProgramResult GradeProgram(const TTask& task, std::span<const std::string> program)
{
    TProgramResult result;
    CheckRules(task, program, result);
    const std::span<const std::string> lines = ReadPart(program);
    for (const TTaskCase& taskCase : task.Cases)
        result.Cases.push_back(RunCase(lines, taskCase));
    return result;
}

void GradeFiles(const TTask& task, std::span<TGradedFile> files, unsigned jobs)
{
    // Item i of a file: 0 its check and rules, 1 to N its cases.
    struct TItem {
        std::size_t File;
        std::size_t Part;
    };
    std::vector<TItem> items;
    for (std::size_t f = 0; f < files.size(); ++f) {
        // A file without a program keeps this blank result and adds no items.
        files[f].Result = {};
        if (!files[f].Program)
            continue;
        // Sized before any thread starts: workers assign to separate elements, and a vector
        // growing under them would move those elements.
        files[f].Result.Cases.resize(task.Cases.size());
        // The bound is inclusive because part 0 is the rules: two cases give three items per file,
        // and part 2 fills Cases[1].
        for (std::size_t part = 0; part <= task.Cases.size(); ++part)
            items.push_back({f, part});
    }
    const auto work = [&](const TItem& item) {
        TGradedFile& file = files[item.File];
        const std::span<const std::string> program = ReadPart(*file.Program);
        if (item.Part == 0)
            CheckRules(task, program, file.Result);
        else
            file.Result.Cases[item.Part - 1] = RunCase(program, task.Cases[item.Part - 1]);
    };

    // hardware_concurrency may return 0 when the count is unknown, hence the floor of one.
    if (jobs == 0)
        jobs = std::max(1u, std::thread::hardware_concurrency());
    // No more threads than items. Without items this is 0, and the serial branch returns at once.
    const std::size_t threads = std::min<std::size_t>(jobs, items.size());
    if (threads <= 1) {
        for (const TItem& item : items)
            work(item);
        return;
    }
    std::atomic<std::size_t> next {0};
    std::exception_ptr failure;
    std::mutex failureLock;
    const auto worker = [&] {
        try {
            // The atomic increment hands each index to one worker only, so a long case delays just
            // the thread that runs it.
            for (std::size_t i = next++; i < items.size(); i = next++)
                work(items[i]);
        } catch (...) {
            // Memory that runs out in a thread ends the grade at the command's edge, as
            // it would in one thread; the other threads finish their items and stop.
            const std::lock_guard<std::mutex> lock(failureLock);
            // The first failure is kept and later ones are dropped.
            if (!failure)
                failure = std::current_exception();
            next = items.size();
        }
    };
    std::vector<std::thread> pool;
    pool.reserve(threads);
    for (std::size_t t = 0; t < threads; ++t)
        pool.emplace_back(worker);
    // After the joins no worker can touch the results or the failure, so the failure is read
    // without the lock. Rethrowing it here brings it to the calling thread; items not yet taken
    // stay ungraded.
    for (std::thread& thread : pool)
        thread.join();
    if (failure)
        std::rethrow_exception(failure);
}

std::string PassSummary(const TProgramResult& result)
{
    const std::size_t total = result.Cases.size();
    // The total picks the wording: "1 of 1 case passes", but "1 of 3 cases pass".
    return std::to_string(result.CasesPassed()) + " of " + std::to_string(total) + (total == 1 ? " case passes" : " cases pass");
}

} // namespace kindra
