/*
 * Turns the command line into one call of a command and returns that command's exit status. The
 * words are copied into strings first, then searched for a help or version request, and only then
 * is the first word matched against the command names. The remaining words go to the command
 * unparsed, so each command reads its own options. All of this runs inside main's try block, whose
 * handler turns exhausted memory into a message and an exit status.
 */
#include "cli/Commands.h"
#include "cli/CliHost.h"

#include "files/BuildSettings.h"

#include <cstdio>
#include <new>
#include <string>
#include <vector>

namespace {

// The text must end in a newline, because the help branch cuts off its last character before
// printing, whatever that character is. It is a plain literal, so the commands, options and
// defaults it names do not follow the code by themselves and must be edited along with it.
constexpr const char* Usage =
    "Usage: kindra-cli run [--log CATS] [--watch] [--max-steps N] [--max-bytes N] FILE...\n"
    "  or:  kindra-cli check FILE...\n"
    "  or:  kindra-cli normalize FILE...\n"
    "  or:  kindra-cli flowchart [--svg|--dot] FILE\n"
    "  or:  kindra-cli trace [--csv [--raw]] [--max-steps N] FILE\n"
    "  or:  kindra-cli grade [--jobs N] [--csv|--json] TASK FILE...\n"
    "  or:  kindra-cli similar [--threshold P] FILE...\n"
    "  or:  kindra-cli --help | --version\n"
    "Runs, checks, normalizes, draws and traces Kindra programs without the\n"
    "workbench's window; grades a class's programs against a task and finds\n"
    "programs copied from one another.\n"
    "\n"
    "FILE is a program file; '-' reads standard input. With more than one FILE,\n"
    "each file's output follows a line \"==> FILE <==\". '--' ends the options, so\n"
    "that a FILE after it may begin with '-'. An option's value may also follow\n"
    "it after '=' (--max-steps=1000).\n"
    "\n"
    "Commands:\n"
    "  run        prints the log one Execute writes for the program, as a freshly\n"
    "             started workbench writes it (all log options and the watch\n"
    "             ticked)\n"
    "  check      prints the lines the Syntax check writes for each program\n"
    "  normalize  prints the program cut into one token per line\n"
    "  flowchart  prints the Flowchart window's drawing of the one program FILE;\n"
    "             a program the check stops is drawn with its findings marked\n"
    "  trace      prints the trace table of one Execute of the one program FILE:\n"
    "             a row per executed line with its step, line number and text, and\n"
    "             each declared variable's value after it, aligned in columns\n"
    "  grade      runs every case of the task file TASK (*.kdt) on each program\n"
    "             and prints a row per FILE, in their order: the cases passed,\n"
    "             whether the check passes, the task's rules broken, and each\n"
    "             case's result (pass, fail, stop, limit) with its steps\n"
    "  similar    prints the pairs of programs that share more than P % of their\n"
    "             fingerprints (renamed letters and moved blank lines count for\n"
    "             nothing), most similar first, with the lines they share\n"
    "\n"
    "Exit status:\n"
    "  0  success\n"
    "  1  a run was stopped, or a check stage stopped; for flowchart, the check\n"
    "     stopped or the program has nothing to draw (no \"begin\" or \"end.\");\n"
    "     for grade, a program failed a case or broke a rule, or a FILE could\n"
    "     not be read (its row says why)\n"
    "  2  bad arguments, a file that cannot be read, output that cannot be\n"
    "     written, or not enough memory\n"
    "\n"
    "Options:\n"
    "  -h, --help       print this text\n"
    "  --version        print the version\n"
    "\n"
    "Options of run:\n"
    "  --log CATS       the log options to tick: a comma-separated list of\n"
    "                   headers, var, assign, struct, results, or all, or none\n"
    "  --watch          after the log, print WATCH and one line per watch row:\n"
    "                   name, tab, type, tab, value\n"
    "  --max-steps N    stop the run after N executed body lines, as a stopping\n"
    "                   error stops it (\"#X05 - process stopped\"); the\n"
    "                   declarations stop likewise after N declared letters\n"
    "  --max-bytes N    stop the run likewise before the first step whose log\n"
    "                   lines would take the log beyond N bytes\n"
    "\n"
    "Options of flowchart:\n"
    "  --svg            the drawing as SVG (the default)\n"
    "  --dot            the drawing's graph in Graphviz's dot language\n"
    "\n"
    "Options of trace:\n"
    "  --csv            the table as CSV (RFC 4180: quoted fields, CR LF line ends)\n"
    "  --raw            with --csv, a line that begins with = + - @, a tab or a CR\n"
    "                   as it stands, not led by ' as a spreadsheet's text\n"
    "  --max-steps N    as for run\n"
    "\n"
    "Options of grade:\n"
    "  --jobs N         grade on N threads (by default, one per core); the output\n"
    "                   is the same for every N\n"
    "  --csv            the rows as CSV, quoted as trace's, text fields that begin\n"
    "                   with = + - @, a tab or a CR led by '\n"
    "  --json           the rows as a JSON array, one object per FILE\n"
    "\n"
    "Options of similar:\n"
    "  --threshold P    the share of fingerprints a pair must pass, in per cent\n"
    "                   (default 60)\n";

// Standard output is checked as every command's is: help sent to a full disk is a
// failure, not a silent success.
int PrintAndExit(std::string_view text)
{
    kindra::cli::TOutput output;
    output.WriteLine(text);
    // FinishOutput comes after the write because its result decides the status: a false one gives
    // ExitBadInput.
    return kindra::cli::FinishOutput(output) ? kindra::cli::ExitSuccess : kindra::cli::ExitBadInput;
}

} // namespace

// The one edge of every command: memory that runs out anywhere (a program too large
// for it, a run's tables) ends the command with a message, never with an abort.
int main(int argc, char** argv)
try {
    // Element 0 is the program's own name, so "kindra-cli run a.txt" gives the words "run" and
    // "a.txt". The vector owns the strings that args views later, so it must outlive the command's
    // call.
    const std::vector<std::string> words(argv + 1, argv + argc);
    // Without this test, words.front() and words.begin() + 1 below would be undefined for an empty
    // list.
    if (words.empty()) {
        kindra::cli::ReportUsageError("missing command");
        return kindra::cli::ExitBadInput;
    }
    // --help and --version answer wherever they stand among the options; after "--"
    // they are file names like any other word ("run -- -h" runs the file "-h").
    for (const std::string& word : words) {
        if (word == "--")
            break;
        // The first request met wins: "run --version -h" prints the version, and run never starts.
        // Even a word meant as an option's value counts, so "run --log -h" prints this help.
        if (word == "--help" || word == "-h") {
            std::string_view text = Usage;
            text.remove_suffix(1); // WriteLine ends it
            return PrintAndExit(text);
        }
        // The temporary string lives until PrintAndExit has returned, so the view made from it
        // stays valid throughout.
        if (word == "--version")
            return PrintAndExit("kindra-cli " + std::string(kindra::build::Version));
    }
    const std::string& command = words.front();
    // The span copies no strings. It is empty when the command stands alone, and the command
    // itself then reports what it lacks, as similar does with "similar needs a FILE".
    const std::span<const std::string> args(words.begin() + 1, words.end());
    if (command == "run")
        return kindra::cli::RunCommand(args);
    if (command == "check")
        return kindra::cli::CheckCommand(args);
    if (command == "normalize")
        return kindra::cli::NormalizeCommand(args);
    if (command == "flowchart")
        return kindra::cli::FlowchartCommand(args);
    if (command == "trace")
        return kindra::cli::TraceCommand(args);
    if (command == "grade")
        return kindra::cli::GradeCommand(args);
    if (command == "similar")
        return kindra::cli::SimilarCommand(args);
    // A "--" in first place also ends here, since it stops the scan above but is still taken as
    // the command.
    kindra::cli::ReportUsageError("unknown command '" + command + "'");
    return kindra::cli::ExitBadInput;
} catch (const std::bad_alloc&) {
    // The try block's locals are destroyed before this handler runs, so words cannot be used here,
    // and the memory it held has been given back. The message goes out through fprintf without
    // building a std::string, which would need memory at the moment it has run out.
    std::fprintf(stderr, "kindra-cli: %s\n", kindra::cli::NotEnoughMemory);
    return kindra::cli::ExitBadInput;
}
