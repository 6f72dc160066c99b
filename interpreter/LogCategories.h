#pragma once

#include <array>
#include <string_view>

namespace kindra {

// A log line's category. -1 is always written; 0 to 4 are the items of the log
// option list, by position, and are written only while that item was ticked when
// the run began.
using LogCategory = int;

inline constexpr LogCategory AlwaysLogged = -1;
inline constexpr LogCategory LogHeaders = 0;
inline constexpr LogCategory LogDeclarations = 1;
inline constexpr LogCategory LogAssignments = 2;
inline constexpr LogCategory LogStructures = 3;
inline constexpr LogCategory LogResults = 4;
inline constexpr int LogCategoryCount = 5;

struct TLogCategoryInfo {
    std::string_view ItemText; // the option list's item, as the window shows it
    std::string_view CliName;  // the name kindra-cli's --log takes
};

// Indexed by category 0 to 4. The item texts are the window's own, spelling included.
inline constexpr std::array<TLogCategoryInfo, LogCategoryCount> LogCategoryTable{{
    {"Headers", "headers"},
    {"VAR-Section", "var"},
    {"Appropriations", "assign"},
    {"Structrures", "struct"},
    {"Results", "results"},
}};

} // namespace kindra
