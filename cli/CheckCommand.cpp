#include "cli/CliHost.h"
#include "cli/CliWorkspaceHost.h"
#include "cli/Commands.h"

#include "workspace/Workspace.h"

#include <cstdio>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace kindra::cli {
// Exit status: 2 when any file could not be read (the others are still checked), else
// 1 when any check was stopped by a stage, else 0. "#33" warnings do not stop a check.
int CheckCommand(std::span<const std::string> args)
{
    const std::optional<std::vector<std::string>> files = ParseFileArguments(args, "check");
    if (!files)
        return ExitBadInput;
    if (files->empty()) {
        ReportUsageError("check needs at least one FILE");
        return ExitBadInput;
    }

    TOutput output;
    const bool headed = files->size() > 1;
    bool unreadable = false;
    bool stopped = false;
    for (const std::string& file : *files) {
        // What is checked so far goes out first, so that a message about this file
        // lands below the lines of the files before it.
        if (!output.Flush())
            break;
        TLineTexts program;
        // The check's scan, like a run's, ends at the first empty line.
        if (!LoadProgram(file, program, TProgramPart::UpToFirstEmpty)) {
            unreadable = true;
            continue;
        }
        if (headed)
            output.WriteLine("==> " + file + " <==");
        TCliWorkspaceHost host(std::move(program), output);
        TWorkspace workspace(host);
        workspace.Check();
        stopped = stopped || workspace.CheckStopped();
    }

    if (!FinishOutput(output))
        return ExitBadInput;
    if (unreadable)
        return ExitBadInput;
    return stopped ? ExitStopped : ExitSuccess;
}

} // namespace kindra::cli
