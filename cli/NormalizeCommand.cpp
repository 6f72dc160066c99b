#include "cli/CliHost.h"
#include "cli/Commands.h"
#include "interpreter/ProgramText.h"

#include "files/Normalizer.h"

#include <optional>
#include <string_view>
#include <string>
#include <vector>

namespace kindra::cli {

// kindra-cli normalize FILE...: the tokens of each program, one per line, as the
// Normalize command leaves them in the input pane; with more than one FILE, each
// file's tokens follow a line "==> FILE <==". Unlike the command, it writes no scratch
// file: a tool run from a script must not leave "normal.di" behind in the caller's
// folder. Exit status: 2 when any file could not be read (the others are still
// normalized) or the output could not be written, else 0.
//
// Each line's tokens go out as soon as the line is read and nothing of it is kept, so
// the command holds a read block, an output block and the longest line, whatever the
// file's size; reading ends at the first empty line. The price: a file whose reading
// fails halfway (a disk error, a line larger than the memory left) has the tokens of
// the lines before the failure printed, with its header, above the message, where a
// file that cannot be opened prints nothing.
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
    const bool headed = files->size() > 1;
    bool allRead = true;
    for (const std::string& file : *files) {
        // What is written so far goes out first, so that a message about this file
        // lands below the output of the files before it.
        if (!output.Flush())
            break;
        // The header goes out once the file is open and read from, with its first line
        // or, for a file without lines, when the reading has ended well.
        bool headerDue = headed;
        const auto header = [&] {
            if (headerDue)
                output.WriteLine("==> " + file + " <==");
            headerDue = false;
        };
        const bool read = ScanProgram(
            file,
            [&](std::string_view line) {
                header();
                if (EndsScan(line))
                    return TLineAnswer::Enough;
                ForEachToken(line, [&output](std::string_view token) { output.WriteLine(token); });
                // Nothing more can be shown once a write has failed.
                return output.Failed() ? TLineAnswer::Stop : TLineAnswer::Next;
            },
            [&output] { output.Flush(); });
        if (read)
            header();
        allRead = allRead && read;
    }
    if (!FinishOutput(output))
        return ExitBadInput;
    return allRead ? ExitSuccess : ExitBadInput;
}

} // namespace kindra::cli
