#include "cli/CliHost.h"
#include "cli/Commands.h"

#include "tasks/Grade.h"
#include "tasks/GradeReport.h"
#include "tasks/Task.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <optional>

namespace kindra::cli {
namespace {

enum class TGradeForm { Table, Csv, Json };

struct TGradeOptions {
    TGradeForm Form = TGradeForm::Table;
    unsigned Jobs = 0; // 0: one thread per core
    std::string Task;
    std::vector<std::string> Files;
};

std::optional<TGradeOptions> ParseGradeOptions(std::span<const std::string> args)
{
    TGradeOptions options;
    bool formGiven = false;
    bool optionsEnded = false;
    std::vector<std::string> words;
    const auto form = [&](TGradeForm chosen) {
        if (formGiven && options.Form != chosen) {
            ReportUsageError("options --csv and --json exclude each other");
            return false;
        }
        formGiven = true;
        options.Form = chosen;
        return true;
    };
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (!optionsEnded && arg == "--") {
            optionsEnded = true;
        } else if (!optionsEnded && arg == "--csv") {
            if (!form(TGradeForm::Csv))
                return std::nullopt;
        } else if (!optionsEnded && arg == "--json") {
            if (!form(TGradeForm::Json))
                return std::nullopt;
        } else if (!optionsEnded && (arg == "--jobs" || arg.starts_with("--jobs="))) {
            std::string count;
            if (arg == "--jobs") {
                if (i + 1 >= args.size()) {
                    ReportUsageError("option --jobs needs a value");
                    return std::nullopt;
                }
                count = args[++i];
            } else {
                count = arg.substr(std::string_view("--jobs=").size());
            }
            unsigned jobs = 0;
            const auto [end, error] = std::from_chars(count.data(), count.data() + count.size(), jobs);
            if (count.empty() || error != std::errc {} || end != count.data() + count.size() || jobs == 0) {
                ReportUsageError("bad number of jobs '" + count + "': expected a whole number from 1 up");
                return std::nullopt;
            }
            options.Jobs = jobs;
        } else if (!optionsEnded && arg.size() > 1 && arg[0] == '-') {
            ReportUsageError("unknown option '" + arg + "' for grade");
            return std::nullopt;
        } else {
            words.push_back(arg);
        }
    }
    if (words.size() < 2) {
        ReportUsageError(words.empty() ? "grade needs a TASK and a FILE" : "grade needs a FILE after its TASK");
        return std::nullopt;
    }
    options.Task = words.front();
    options.Files.assign(words.begin() + 1, words.end());
    return options;
}

} // namespace

// kindra-cli grade [--jobs N] [--csv|--json] TASK FILE...: every program against every
// case of the task, on every core unless --jobs says otherwise, a row per FILE in the
// order given. A file that cannot be read is a row that says so. Exit status 0 when
// every file passes every case and breaks no rule, 1 otherwise, 2 for bad arguments, a
// task that cannot be read, or output that cannot be written.
int GradeCommand(std::span<const std::string> args)
{
    const std::optional<TGradeOptions> options = ParseGradeOptions(args);
    if (!options)
        return ExitBadInput;
    const TTaskReading reading = ReadTaskFile(options->Task);
    if (!reading.Task) {
        ReportUsageError(DescribeTaskError(options->Task, reading.Error));
        return ExitBadInput;
    }
    const TTask& task = *reading.Task;

    // Every file is read before the grading begins, so that the threads share nothing
    // but the task and their own file's place.
    std::vector<TGradedFile> files;
    files.reserve(options->Files.size());
    for (const std::string& name : options->Files) {
        TGradedFile file;
        file.Name = name;
        std::vector<std::string> program;
        if (LoadProgram(name, program, TProgramPart::UpToFirstEmpty, &file.ReadError))
            file.Program = std::move(program);
        files.push_back(std::move(file));
    }
    GradeFiles(task, files, options->Jobs);

    TOutput output;
    switch (options->Form) {
    case TGradeForm::Table:
        WriteGradeTable(task, files, [&](std::string_view line) { output.WriteLine(line); });
        break;
    case TGradeForm::Csv:
        WriteGradeCsv(task, files, [&](std::string_view line) { output.WriteLine(std::string(line) + '\r'); });
        break;
    case TGradeForm::Json:
        output.WriteLine(GradeJson(task, files));
        break;
    }
    if (!FinishOutput(output))
        return ExitBadInput;
    const bool allPassed = std::all_of(files.begin(), files.end(),
                                       [](const TGradedFile& file) { return file.Program && file.Result.AllPassed(); });
    return allPassed ? ExitSuccess : ExitStopped;
}

} // namespace kindra::cli
