#include "cli/Commands.h"
#include "cli/CliHost.h"

#include <cstdio>
#include <string>
#include <vector>

namespace {

constexpr const char* Usage =
    "Usage: kindra-cli run [--log CATS] [--watch] [--max-steps N] FILE\n"
    "       kindra-cli check FILE...\n"
    "       kindra-cli normalize FILE\n"
    "       kindra-cli --help\n"
    "\n"
    "FILE is a program file; '-' reads standard input.\n"
    "\n"
    "run        prints the log one Execute writes for the program, as a freshly\n"
    "           started workbench writes it (all log options and the watch ticked).\n"
    "  --log CATS       the log options to tick: a comma-separated list of\n"
    "                   headers, var, assign, struct, results, or all, or none\n"
    "  --watch          after the log, print WATCH and one line per watch row:\n"
    "                   name, tab, type, tab, value\n"
    "  --max-steps N    stop the run after N executed body lines, as a stopping\n"
    "                   error stops it (\"#X05 - process stopped\")\n"
    "check      prints the lines the Syntax check writes for each program\n"
    "normalize  prints the program cut into one token per line\n"
    "\n"
    "Exit status: 0 success; 1 the run was stopped, or a check stage stopped;\n"
    "2 bad arguments or a file that cannot be read.\n";

} // namespace

int main(int argc, char** argv)
{
    const std::vector<std::string> words(argv + 1, argv + argc);
    if (words.empty()) {
        kindra::cli::ReportUsageError("missing command");
        return kindra::cli::ExitBadInput;
    }
    const std::string& command = words.front();
    const std::span<const std::string> args(words.begin() + 1, words.end());
    for (const std::string& word : words) {
        if (word == "--help" || word == "-h") {
            std::fputs(Usage, stdout);
            return kindra::cli::ExitSuccess;
        }
    }
    if (command == "run")
        return kindra::cli::RunCommand(args);
    if (command == "check")
        return kindra::cli::CheckCommand(args);
    if (command == "normalize")
        return kindra::cli::NormalizeCommand(args);
    kindra::cli::ReportUsageError("unknown command '" + command + "'");
    return kindra::cli::ExitBadInput;
}
