#include "cli/CliHost.h"
#include "cli/CliWorkspaceHost.h"
#include "cli/Commands.h"

#include "interpreter/RunDriver.h"
#include "workspace/Workspace.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace kindra::cli {
namespace {

struct TRunOptions {
    std::array<bool, LogCategoryCount> Log{true, true, true, true, true};
    bool PrintWatch = false;
    std::optional<uint64_t> MaxSteps;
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

// One Execute of `program` on a freshly started workbench, its watch after it when
// asked for. Returns the run's status: Ended or Stopped. Each call has a workspace of
// its own, and so an interpreter of its own: nothing one file's run leaves in its cells
// (the latest "repeat" line) reaches the next file's.
TRunStatus RunProgram(std::vector<std::string> program, const TRunOptions& options, TOutput& output)
{
    TCliWorkspaceHost host(std::move(program), output);
    host.LogOptions = options.Log;
    TWorkspace workspace(host);
    // The log is all a run prints: a trace would cost it time and memory for nothing.
    workspace.SetTraceKept(false);

    // The run goes in slices so that a failed write or the step limit ends it even when
    // the program's loop never does. The limit counts the body's lines and, apart, the
    // declaration part's letters, each of which writes one record.
    constexpr uint64_t Slice = uint64_t{1} << 20;
    const uint64_t limit = options.MaxSteps.value_or(UINT64_MAX);
    workspace.BeginRun();
    workspace.RunInSlices([&]() -> uint64_t {
        if (output.Failed())
            return 0;
        const TRun& run = workspace.Run();
        const uint64_t taken = run.InDeclarations() ? run.LettersDeclared() : run.BodyLinesExecuted();
        return std::min(limit - taken, Slice);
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
                                        [&](std::vector<std::string> program) {
        stopped = RunProgram(std::move(program), *options, output) != TRunStatus::Ended || stopped;
    });

    if (!FinishOutput(output))
        return ExitBadInput;
    if (!allRead)
        return ExitBadInput;
    return stopped ? ExitStopped : ExitSuccess;
}

} // namespace kindra::cli
