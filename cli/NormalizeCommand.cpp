#include "cli/CliHost.h"
#include "cli/Commands.h"

#include "files/Normalizer.h"

#include <optional>
#include <string>
#include <vector>

namespace kindra::cli {

// kindra-cli normalize FILE...: the tokens of each program, one per line, as the
// Normalize command leaves them in the input pane; with more than one FILE, each
// file's tokens follow a line "==> FILE <==". Unlike the command, it writes no scratch
// file: a tool run from a script must not leave "normal.di" behind in the caller's
// folder. Exit status: 2 when any file could not be read (the others are still
// normalized) or the output could not be written, else 0.
int NormalizeCommand(std::span<const std::string> args)
{
    const std::optional<std::vector<std::string>> files = ParseFileArguments(args, "normalize");
    if (!files)
        return ExitBadInput;
    if (files->empty()) {
        ReportUsageError("normalize needs a FILE");
        return ExitBadInput;
    }

    TOutput output;
    const bool allRead = ForEachProgram(*files, output, [&](std::vector<std::string> program) {
        for (const std::string& token : NormalizeLines(program))
            output.WriteLine(token);
    });
    if (!FinishOutput(output))
        return ExitBadInput;
    return allRead ? ExitSuccess : ExitBadInput;
}

} // namespace kindra::cli
