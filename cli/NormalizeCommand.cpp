#include "CliHost.h"
#include "Commands.h"

#include "FileError.h"
#include "Normalizer.h"

#include <cstdio>

namespace kindra::cli {

// kindra-cli normalize FILE: the tokens of the program, one per line, as the Normalize
// command leaves them in the input pane. Unlike the command, it writes no scratch file:
// a tool run from a script must not leave "normal.di" behind in the caller's folder.
int NormalizeCommand(std::span<const std::string> args)
{
    std::string file;
    bool haveFile = false;
    bool optionsEnded = false;
    for (const std::string& arg : args) {
        if (!optionsEnded && arg == "--") {
            optionsEnded = true;
        } else if (!optionsEnded && arg.size() > 1 && arg[0] == '-') {
            ReportUsageError("unknown option '" + arg + "'");
            return ExitBadInput;
        } else if (haveFile) {
            ReportUsageError("normalize takes one FILE, got a second: '" + arg + "'");
            return ExitBadInput;
        } else {
            file = arg;
            haveFile = true;
        }
    }
    if (!haveFile) {
        ReportUsageError("normalize needs a FILE");
        return ExitBadInput;
    }

    std::vector<std::string> program;
    if (!LoadProgram(file, program))
        return ExitBadInput;

    TOutput output;
    for (const std::string& token : NormalizeLines(program))
        output.WriteLine(token);
    if (!output.Flush()) {
        std::fprintf(stderr, "kindra-cli: %s\n", WithFullStop(FileErrorMessage(output.ErrorNumber())).c_str());
        return ExitBadInput;
    }
    return ExitSuccess;
}

} // namespace kindra::cli
