#include "cli/CliHost.h"
#include "cli/Commands.h"

#include "files/Normalizer.h"


namespace kindra::cli {

// kindra-cli normalize FILE: the tokens of the program, one per line, as the Normalize
// command leaves them in the input pane. Unlike the command, it writes no scratch file:
// a tool run from a script must not leave "normal.di" behind in the caller's folder.
int NormalizeCommand(std::span<const std::string> args)
{
    const std::optional<std::vector<std::string>> files = ParseFileArguments(args, "normalize");
    if (!files)
        return ExitBadInput;
    if (files->empty()) {
        ReportUsageError("normalize needs a FILE");
        return ExitBadInput;
    }
    if (files->size() > 1) {
        ReportUsageError("normalize takes one FILE, got a second: '" + (*files)[1] + "'");
        return ExitBadInput;
    }

    std::vector<std::string> program;
    if (!LoadProgram(files->front(), program))
        return ExitBadInput;

    TOutput output;
    for (const std::string& token : NormalizeLines(program))
        output.WriteLine(token);
    return FinishOutput(output) ? ExitSuccess : ExitBadInput;
}

} // namespace kindra::cli
