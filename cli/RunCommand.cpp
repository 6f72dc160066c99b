#include "cli/CliHost.h"
#include "cli/CliWorkspaceHost.h"
#include "cli/Commands.h"

#include "interpreter/Letters.h"
#include "interpreter/RunDriver.h"
#include "workspace/Workspace.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace kindra::cli {
namespace {

struct TRunOptions {
    std::array<bool, LogCategoryCount> Log{true, true, true, true, true};
    bool PrintWatch = false;
    std::optional<uint64_t> MaxSteps;
    std::optional<uint64_t> MaxBytes;
    std::vector<std::string> Files;
};

// "headers,var" -> those two ticked; "all", "none".
std::optional<std::array<bool, LogCategoryCount>> ParseCategories(std::string_view list)
{
    std::array<bool, LogCategoryCount> ticked{};
    std::size_t start = 0;
    while (true) {
        const std::size_t comma = list.find(',', start);
        const std::string_view word = list.substr(start, comma == std::string_view::npos ? comma : comma - start);
        if (word == "all") {
            ticked.fill(true);
        } else if (word == "none") {
            ticked.fill(false);
        } else {
            const auto found = std::find_if(LogCategoryTable.begin(), LogCategoryTable.end(),
                                            [&](const TLogCategoryInfo& info) { return info.CliName == word; });
            if (found == LogCategoryTable.end())
                return std::nullopt;
            ticked[found - LogCategoryTable.begin()] = true;
        }
        if (comma == std::string_view::npos)
            return ticked;
        start = comma + 1;
    }
}

std::optional<uint64_t> ParseCount(std::string_view text)
{
    uint64_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || error != std::errc{} || end != text.data() + text.size())
        return std::nullopt;
    return value;
}

// Returns the options, or reports what is wrong and returns nothing.
std::optional<TRunOptions> ParseRunOptions(std::span<const std::string> args)
{
    TRunOptions options;
    bool optionsEnded = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        auto value = [&](std::string_view name) -> std::optional<std::string> {
            if (arg.size() > name.size() && arg.compare(0, name.size(), name) == 0 && arg[name.size()] == '=')
                return arg.substr(name.size() + 1);
            if (i + 1 >= args.size()) {
                ReportUsageError("option " + std::string(name) + " needs a value");
                return std::nullopt;
            }
            return args[++i];
        };
        auto is = [&](std::string_view name) {
            return arg == name || (arg.size() > name.size() && arg.compare(0, name.size(), name) == 0 &&
                                   arg[name.size()] == '=');
        };
        if (!optionsEnded && arg == "--") {
            optionsEnded = true;
        } else if (!optionsEnded && is("--log")) {
            const auto list = value("--log");
            if (!list)
                return std::nullopt;
            const auto categories = ParseCategories(*list);
            if (!categories) {
                ReportUsageError("bad log categories '" + *list +
                                 "': expected a comma-separated list of headers, var, assign, struct, "
                                 "results, or all, or none");
                return std::nullopt;
            }
            options.Log = *categories;
        } else if (!optionsEnded && arg == "--watch") {
            options.PrintWatch = true;
        } else if (!optionsEnded && is("--max-steps")) {
            const auto count = value("--max-steps");
            if (!count)
                return std::nullopt;
            options.MaxSteps = ParseCount(*count);
            if (!options.MaxSteps) {
                ReportUsageError("bad step count '" + *count + "': expected a whole number from 0 up");
                return std::nullopt;
            }
        } else if (!optionsEnded && is("--max-bytes")) {
            const auto count = value("--max-bytes");
            if (!count)
                return std::nullopt;
            options.MaxBytes = ParseCount(*count);
            if (!options.MaxBytes) {
                ReportUsageError("bad byte count '" + *count + "': expected a whole number from 0 up");
                return std::nullopt;
            }
        } else if (!optionsEnded && arg.size() > 1 && arg[0] == '-') {
            ReportUsageError("unknown option '" + arg + "'");
            return std::nullopt;
        } else {
            options.Files.push_back(arg);
        }
    }
    if (options.Files.empty()) {
        ReportUsageError("run needs a FILE");
        return std::nullopt;
    }
    return options;
}

// The run goes in slices so that a failed write or a bound ends it even when the
// program's loop never does.
constexpr uint64_t Slice = uint64_t{1} << 20;

// The run's steps of both parts so far, in the order it takes them: the letters, then
// the body's lines.
uint64_t StepsTaken(const TRun& run) { return run.LettersDeclared() + run.BodyLinesExecuted(); }

// A host that writes nothing and counts the bytes of the log's lines, each with its
// line feed, as standard output would take them. The log writes its lines into a block
// of the host's, counted as they are handed over: at the latest at the end of each
// slice, where the count is read.
class TByteCountingHost final : public TLineStoreHost {
public:
    explicit TByteCountingHost(TLineTexts program)
        : TLineStoreHost(std::move(program)), m_Room(BlockSize, '\0')
    {
        TakeLines(0);
    }
    void AppendOutput(std::string_view line) override { Bytes += line.size() + 1; }
    char* OutputRoom(std::size_t size) override
    {
        if (m_Room.size() < size)
            m_Room.resize(size);
        return m_Room.data();
    }
    void AppendWritten(std::size_t length) override { Bytes += length + 1; }
    void TakeLines(std::size_t size) override
    {
        Bytes += static_cast<uint64_t>(LineBlock.Next - LineBlock.Start);
        if (m_Room.size() < size)
            m_Room.resize(size);
        LineBlock = {m_Room.data(), m_Room.data(), m_Room.data() + m_Room.size()};
    }

    uint64_t Bytes = 0;

private:
    static constexpr std::size_t BlockSize = std::size_t{64} << 10;
    std::string m_Room;
};

// The most bytes one step can write, for slices that stay clear of a bytes bound: a
// step writes at most MaxLogLinesPerBodyLine lines, and the last step also the run's
// tail (its two fixed lines, the output section's heading and a record per letter);
// each line is a fixed text, or a record whose type text is part of a program line,
// with " -> " and a line number.
uint64_t MostBytesOfAStep(const TLineTexts& program)
{
    std::size_t longest = 0;
    for (std::size_t n = 0; n < program.size(); ++n)
        longest = std::max(longest, program[n].size());
    constexpr uint64_t Lines = MaxLogLinesPerBodyLine + 3 + LetterCount;
    constexpr uint64_t FixedPart = 64; // "vr[a] tp[", "] vl[-2147483648]", " -> 2147483647", LF
    return Lines * (longest + FixedPart);
}

// How many steps a run of `program` takes before its log would hold more than
// `maxBytes` bytes, found by running it once without output: the step whose lines
// would pass the bound is the first not taken. Nothing when the whole run (up to the
// step bound, and its stop lines aside) fits. The run is the same each time, so the
// real run, bounded by this count, writes exactly the lines counted. Far from the bound
// the slices are as large as the most a step writes allows; close to it, one step
// each, so that the count is exact.
std::optional<uint64_t> StepsWithinBytes(TLineTexts program, const TRunOptions& options,
                                         uint64_t maxBytes)
{
    const uint64_t stepBytes = MostBytesOfAStep(program);
    TByteCountingHost host(std::move(program));
    host.LogOptions = options.Log;
    TWorkspace workspace(host);
    workspace.SetTraceKept(false);
    const uint64_t limit = options.MaxSteps.value_or(UINT64_MAX);
    std::optional<uint64_t> fitting;
    uint64_t beforeSlice = 0;
    bool stepBound = false;
    workspace.BeginRun();
    workspace.RunInSlices([&]() -> uint64_t {
        const TRun& run = workspace.Run();
        if (host.Bytes > maxBytes) {
            // The last slice passed the bound; when the slices were wrong about the most
            // a step writes it held more than one step, and all of them are left out.
            fitting = beforeSlice;
            return 0;
        }
        beforeSlice = StepsTaken(run);
        const uint64_t left = StepsLeftWithin(run, limit);
        stepBound = left == 0;
        return std::min({std::max<uint64_t>((maxBytes - host.Bytes) / stepBytes, 1), left, Slice});
    });
    // The slice that ended the run wrote its tail too (or a stop's lines, which belong
    // to the failing step); a run stopped by the step bound stops before any bytes bound.
    if (!fitting && !stepBound && host.Bytes > maxBytes)
        fitting = beforeSlice;
    return fitting;
}

// One Execute of `program` on a freshly started workbench, its watch after it when
// asked for. Returns the run's status: Ended or Stopped. Each call has a workspace of
// its own, and so an interpreter of its own: nothing one file's run leaves in its cells
// (the latest "repeat" line) reaches the next file's.
TRunStatus RunProgram(TLineTexts program, const TRunOptions& options, TOutput& output)
{
    // The bytes bound becomes a bound on the steps of both parts together.
    const std::optional<uint64_t> stepsWithinBytes
        = options.MaxBytes ? StepsWithinBytes(program, options, *options.MaxBytes) : std::nullopt;
    TCliWorkspaceHost host(std::move(program), output);
    host.LogOptions = options.Log;
    TWorkspace workspace(host);
    // The log is all a run prints: a trace would cost it time and memory for nothing.
    workspace.SetTraceKept(false);

    const uint64_t limit = options.MaxSteps.value_or(UINT64_MAX);
    const uint64_t allSteps = stepsWithinBytes.value_or(UINT64_MAX);
    workspace.BeginRun();
    workspace.RunInSlices([&]() -> uint64_t {
        if (output.Failed())
            return 0;
        const TRun& run = workspace.Run();
        return std::min({StepsLeftWithin(run, limit), allSteps - StepsTaken(run), Slice});
    });

    if (options.PrintWatch) {
        output.WriteLine("WATCH");
        const TWatchRows& grid = workspace.Watch();
        for (std::size_t row = 1; row < grid.size(); ++row)
            output.WriteLine(grid[row][0] + '\t' + grid[row][1] + '\t' + grid[row][2]);
    }
    return workspace.Run().Status();
}

} // namespace

// Exit status as check gives it: 2 when any file could not be read (the others still
// run) or the output could not be written, else 1 when any run was stopped, else 0.
int RunCommand(std::span<const std::string> args)
{
    const std::optional<TRunOptions> options = ParseRunOptions(args);
    if (!options)
        return ExitBadInput;

    TOutput output;
    bool stopped = false;
    // A run reads nothing at or past the first empty line (its section scan ends there,
    // and its program yields the empty line beyond it), so the rest is not read.
    const bool allRead = ForEachProgram(options->Files, output, TProgramPart::UpToFirstEmpty,
                                        [&](TLineTexts program) {
        stopped = RunProgram(std::move(program), *options, output) != TRunStatus::Ended || stopped;
    });

    if (!FinishOutput(output))
        return ExitBadInput;
    if (!allRead)
        return ExitBadInput;
    return stopped ? ExitStopped : ExitSuccess;
}

} // namespace kindra::cli
