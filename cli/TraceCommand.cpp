#include "cli/CliHost.h"
#include "cli/Commands.h"

#include "interpreter/RunDriver.h"
#include "interpreter/Trace.h"
#include "interpreter/TraceTable.h"
#include "workspace/LinesWorkspaceHost.h"
#include "workspace/Workspace.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <optional>

namespace kindra::cli {
namespace {

// The run of a trace writes no log: its host keeps nothing of the output pane.
class TTraceHost final : public TLinesWorkspaceHost {
public:
    using TLinesWorkspaceHost::TLinesWorkspaceHost;
    void AppendOutput(std::string_view) override {}
};

std::optional<uint64_t> ParseStepCount(std::string_view text)
{
    uint64_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || error != std::errc {} || end != text.data() + text.size())
        return std::nullopt;
    return value;
}

} // namespace

// kindra-cli trace [--csv [--raw]] [--max-steps N] FILE: the trace table of one Execute
// of the program on a freshly started workbench, one row per executed line with the
// declared letters' values after it. The CSV guards a line that a spreadsheet would take
// for a formula with a leading "'" (TCsvText), unless --raw asks for the lines as they
// stand. The exit status is run's: 1 when the run was stopped. A
// trace cut at its limit prints the part it holds and says so on standard error.
int TraceCommand(std::span<const std::string> args)
{
    bool csv = false;
    bool raw = false;
    std::optional<uint64_t> maxSteps;
    std::vector<std::string> rest;
    bool optionsEnded = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (!optionsEnded && arg == "--csv") {
            csv = true;
            continue;
        }
        if (!optionsEnded && arg == "--raw") {
            raw = true;
            continue;
        }
        if (!optionsEnded && (arg == "--max-steps" || arg.starts_with("--max-steps="))) {
            std::string count;
            if (arg == "--max-steps") {
                if (i + 1 >= args.size()) {
                    ReportUsageError("option --max-steps needs a value");
                    return ExitBadInput;
                }
                count = args[++i];
            } else {
                count = arg.substr(std::string_view("--max-steps=").size());
            }
            maxSteps = ParseStepCount(count);
            if (!maxSteps) {
                ReportUsageError("bad step count '" + count + "': expected a whole number from 0 up");
                return ExitBadInput;
            }
            continue;
        }
        optionsEnded = optionsEnded || arg == "--";
        rest.push_back(arg);
    }
    // The aligned table writes every text as it stands already.
    if (raw && !csv) {
        ReportUsageError("option --raw needs --csv");
        return ExitBadInput;
    }
    const std::optional<std::vector<std::string>> files = ParseFileArguments(rest, "trace");
    if (!files)
        return ExitBadInput;
    if (files->size() != 1) {
        ReportUsageError(files->empty() ? "trace needs a FILE"
                                        : "trace takes one FILE, got a second: '" + (*files)[1] + "'");
        return ExitBadInput;
    }
    std::vector<std::string> program;
    // Whole, as Open loads it: the trace's text column quotes what the host holds.
    if (!LoadProgram(files->front(), program, TProgramPart::Whole))
        return ExitBadInput;

    TTraceHost host(std::move(program));
    // No log is written, so no option needs to be ticked: the run takes no log line's
    // time. The trace does not depend on the options.
    host.LogOptions.fill(false);
    TWorkspace workspace(host);
    const uint64_t limit = maxSteps.value_or(UINT64_MAX);
    workspace.BeginRun();
    constexpr uint64_t Slice = uint64_t {1} << 20;
    workspace.RunInSlices([&]() -> uint64_t {
        const TRun& run = workspace.Run();
        const uint64_t taken = run.InDeclarations() ? run.LettersDeclared() : run.BodyLinesExecuted();
        return std::min(limit - taken, Slice);
    });
    const TTrace& trace = workspace.Trace();

    TOutput output;
    if (csv)
        WriteTraceCsv(
            trace,
            [&output](std::string_view row) {
                // CR LF ends every record (RFC 4180); WriteLine adds the LF.
                if (char* const room = output.Room(row.size() + 1)) {
                    std::copy(row.begin(), row.end(), room);
                    room[row.size()] = '\r';
                    output.Commit(row.size() + 1);
                } else {
                    output.WriteLine(std::string(row) + '\r');
                }
            },
            raw ? TCsvText::Raw : TCsvText::Guarded);
    else
        WriteTraceTable(trace, [&output](std::string_view row) { output.WriteLine(row); });
    if (!FinishOutput(output))
        return ExitBadInput;
    if (trace.IsCut())
        std::fprintf(stderr, "kindra-cli: %s: %s\n", files->front().c_str(), trace.CutMessage().c_str());
    return workspace.Run().Status() == TRunStatus::Ended ? ExitSuccess : ExitStopped;
}

} // namespace kindra::cli
