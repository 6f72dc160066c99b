#pragma once

#include <algorithm>
#include <span>
#include <string>

namespace kindra {

// The part of a pane that Normalize, Save and Print take: its lines from line 0 up to,
// not including, the first empty line. Everything from that line on is left out, also
// non-empty lines below it. (Open, Commands and Errors load every line of a file.)
inline std::span<const std::string> PaneExtent(std::span<const std::string> lines)
{
    const auto firstEmpty = std::find_if(lines.begin(), lines.end(),
                                         [](const std::string& line) { return line.empty(); });
    return lines.first(static_cast<std::size_t>(firstEmpty - lines.begin()));
}

} // namespace kindra
