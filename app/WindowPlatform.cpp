#include "app/CommandLine.h"

#include <xcb/xcb.h>

#include <cstdlib>

namespace kindra::app {
namespace {

bool IsSet(const char* variable)
{
    const char* value = std::getenv(variable);
    return value != nullptr && *value != '\0';
}

// Opens and closes a connection to the X display that DISPLAY names, as Qt's xcb
// platform will: a display that is not there, refuses us or cannot be parsed fails
// here rather than in the application, which aborts on it. xcb_connect hands back an
// object in an error state, never null, and xcb_disconnect takes that too.
bool XDisplayAnswers()
{
    xcb_connection_t* connection = xcb_connect(nullptr, nullptr);
    const bool answers = xcb_connection_has_error(connection) == 0;
    xcb_disconnect(connection);
    return answers;
}

} // namespace

bool HaveWindowPlatform(const std::vector<std::string>& words)
{
    if (IsSet("QT_QPA_PLATFORM"))
        return true;
    for (const std::string& word : words) {
        if (word == "--")
            break;
        if (word == "-platform" || word == "--platform")
            return true;
    }
    // Qt picks Wayland or, through XWayland, X on its own there.
    if (IsSet("WAYLAND_DISPLAY"))
        return true;
    return IsSet("DISPLAY") && XDisplayAnswers();
}

} // namespace kindra::app
