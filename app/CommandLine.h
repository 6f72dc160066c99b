#pragma once

#include <string>
#include <vector>

namespace kindra::app {

// kindra's own command line:
//   kindra [FILE]                the window, with the program FILE in the input pane
//   kindra --check-help          the window unshown: do Commands and Errors find their texts?
//   kindra --help | --version
// Qt's own options (-platform offscreen, -style ...) are Qt's: the application takes
// them out of the arguments before ParseArguments sees the rest.
enum class TStartAction { Window, CheckHelp, Help, Version, BadArguments };

struct TStartOptions {
    TStartAction Action = TStartAction::Window;
    std::string File;    // empty: start with an empty input pane
    std::string Problem; // what is wrong with the arguments, for BadArguments
};

// The words after the program's name. "--" ends the options, so that a FILE whose
// name begins with "-" can still be named.
TStartOptions ParseArguments(const std::vector<std::string>& words);

// The actions that need no window, found before the application exists (it would end
// the process where there is no display): Help or Version, or CheckHelp, which runs
// offscreen whatever the session has; Window for anything else.
TStartAction EarlyAction(const std::vector<std::string>& words);

// Whether Qt has anywhere to open a window: a platform the caller chose
// (QT_QPA_PLATFORM, -platform) or the session's Wayland display (WAYLAND_DISPLAY), as
// they are, or else the X display that DISPLAY names, if it answers (see
// WindowPlatform.cpp). Without one, the application would abort the process with Qt's
// own message.
bool HaveWindowPlatform(const std::vector<std::string>& words);

// One sentence for both ways of having no display: none named, or one named that does
// not answer (a session that has ended, a forwarding that is gone).
constexpr const char* NoDisplayMessage =
    "kindra: there is no graphical display to open the window on (DISPLAY and "
    "WAYLAND_DISPLAY name none, or none that answers); kindra-cli runs and checks "
    "programs without one, see 'kindra-cli --help'.\n";

// The usage text, ended by a line feed.
extern const char* const Usage;

// Writes `text` to standard output and flushes it; on failure says so on standard
// error. Returns the exit status: 0, or 1 when the text could not be written.
int PrintText(const std::string& text);

} // namespace kindra::app
