#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace kindra {

// What a line of the output pane refers to, read back from the text the log writer
// and the syntax check put there. Every log line ends in " -> " and a line number
// (-1 for none); a finding of the check or a run's stop begins with its code.

// The program line that a log line names: the number behind its last " -> ", written
// as the log writes numbers (decimal digits, no sign, no leading zero), and nothing
// after it. "a:=5 -> 3" and "#X05 - process stopped -> 3" name 3; "START OF LOG -> -1",
// "#X01 - process stopped", "x -> 3a", "x -> 03" and a number past 32 bits name none.
std::optional<int32_t> NamedLine(std::string_view logLine);

// The code a finding's line begins with, as written: "#22" of "#22 -> 4", "#33[b]" of
// "#33[b] -> -1", "#X05" of "#X05 - process stopped -> 3". Empty for a line that does
// not begin with '#'. Whether the word is a known code is the caller's to decide.
std::string_view LeadingCode(std::string_view logLine);

} // namespace kindra
