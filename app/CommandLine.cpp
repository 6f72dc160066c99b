/*
 * Sorts the command line's words into an action in two passes, and writes text out with an exit
 * status. EarlyAction reads the raw words before the Qt application exists, so it passes over
 * words it does not know, Qt's own options among them. ParseArguments reads what is left
 * afterwards and is the strict pass, refusing unknown options and a second FILE. In both, "--"
 * ends the options.
 */
#include "app/CommandLine.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace kindra::app {

// Nothing ties this text to the parsers below: an option or exit status changed in the code has to
// be changed here by hand.
const char* const Usage =
    "Usage: kindra [FILE]\n"
    "  or:  kindra --check-help\n"
    "  or:  kindra --help | --version\n"
    "Opens the Kindra workbench; with FILE, the program FILE stands in the input\n"
    "pane, as Open would load it. The window needs a graphical session; without\n"
    "one, kindra-cli runs and checks programs (kindra-cli --help).\n"
    "\n"
    "Exit status:\n"
    "  0  the window was closed; for --check-help, both help texts were found\n"
    "  1  no graphical display to open the window on; for --check-help, a help\n"
    "     text was not found\n"
    "  2  bad arguments\n"
    "\n"
    "Options:\n"
    "  --check-help  build the window without showing it (offscreen unless a\n"
    "                platform is chosen), append the help texts as Commands and\n"
    "                Errors do, and print how many lines each gave; exit status 1\n"
    "                when one of them is not found\n"
    "  -h, --help    print this text\n"
    "  --version     print the version\n"
    "  --            end the options, so that a FILE after it may begin with '-'\n"
    "\n"
    "Qt's own options, such as -platform offscreen, are taken as well.\n"
    "\n"
    "Environment:\n"
    "  LANGUAGE, LC_ALL, LC_MESSAGES, LANG\n"
    "                the window's language, as gettext reads them, where it has a\n"
    "                translation (German, French, Spanish, Portuguese, Russian), else\n"
    "                English; the window's own menu chooses another for the next start\n"
    "\n"
    "Files:\n"
    "  $XDG_CONFIG_HOME/kindra/kindra.conf\n"
    "                the settings the window remembers (by default\n"
    "                ~/.config/kindra/kindra.conf); the window's menu resets them\n";

TStartOptions ParseArguments(const std::vector<std::string>& words)
{
    TStartOptions options;
    bool optionsEnded = false;
    // Kept apart from File because an empty word counts as the FILE too: a further word after it
    // is still refused as a second.
    bool haveFile = false;
    for (const std::string& word : words) {
        if (!optionsEnded && word == "--") {
            // Only the first "--" is special; in "-- --" the second one becomes the FILE.
            optionsEnded = true;
        } else if (!optionsEnded && (word == "--help" || word == "-h")) {
            options.Action = TStartAction::Help;
            return options;
        } else if (!optionsEnded && word == "--version") {
            options.Action = TStartAction::Version;
            return options;
        } else if (!optionsEnded && word == "--check-help") {
            // No return here: later words are still read, so a --help after it wins and an unknown
            // option is still refused.
            options.Action = TStartAction::CheckHelp;
        } else if (!optionsEnded && word.size() > 1 && word[0] == '-') {
            options.Action = TStartAction::BadArguments;
            options.Problem = "unknown option '" + word + "'";
            return options;
        } else if (haveFile) {
            options.Action = TStartAction::BadArguments;
            options.Problem = "takes one FILE, got a second: '" + word + "'";
            return options;
        } else {
            // A lone "-" also lands here, since the option test above asks for more than one
            // character.
            options.File = word;
            haveFile = true;
        }
    }
    return options;
}

TStartAction EarlyAction(const std::vector<std::string>& words)
{
    TStartAction action = TStartAction::Window;
    for (const std::string& word : words) {
        if (word == "--")
            break;
        if (word == "--help" || word == "-h")
            return TStartAction::Help;
        if (word == "--version")
            return TStartAction::Version;
        // Noted without returning, so that "--check-help --version" still gives Version.
        if (word == "--check-help")
            action = TStartAction::CheckHelp;
    }
    return action;
}

int PrintText(const std::string& text)
{
    // Cleared so that an error left by an earlier call is not reported as this one's.
    errno = 0;
    // The flush belongs to the test: stdout is buffered, so a full disk may show only there.
    if (std::fwrite(text.data(), 1, text.size(), stdout) == text.size() && std::fflush(stdout) == 0)
        return EXIT_SUCCESS;
    // A failure that set no errno is reported as a general input/output error.
    const int error = errno != 0 ? errno : EIO;
    std::fprintf(stderr, "kindra: %s\n", std::strerror(error));
    return EXIT_FAILURE;
}

} // namespace kindra::app
