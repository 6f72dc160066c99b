#pragma once

#include <array>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace kindra {

// The sixteen lines the About command appends to the output pane, as they stand. The
// four maker's lines (9, 11, 13, 15) are settings of the build.
std::array<std::string_view, 16> AboutLines();

enum class TPrintedPane { Program, Log };

// Every line of the printout of a pane, in order: the maker's copyright line, the
// program's name, "START OF PRINTING OF PROGRAM" (or "... LOG"), the pane's lines
// before its first empty line, "END OF PRINTING OF PROGRAM" (or "... LOG"). An empty
// pane prints the four fixed lines alone.
std::vector<std::string> PrintoutLines(TPrintedPane pane, std::span<const std::string> paneLines);

} // namespace kindra
