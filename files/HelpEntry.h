#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace kindra {

// The explanation of one error code, taken from the errors help text: its entry, not
// the whole text. An entry opens with a rule of '=' characters and a heading that
// names the code as its first word, and it runs up to the next such rule:
//
//   ==================================================
//   #14  "until" without "repeat"           <- heading: the entry's first line
//   --------------------------------------------------
//   Stage 2. ...
//   Wrong:
//   ...
//   ==================================================   <- not part of the entry
//
// `code` is given as the log writes it: "#14", "#X05", or a warning with its letter,
// "#33[b]", which finds the entry headed "#33[x]" (the part in brackets is not
// compared). A line that merely begins with a code ("#20 to #30, written above") is no
// heading unless a rule stands directly above it. The result is empty when the text
// holds no entry for the code; the first entry wins when it holds several.
std::vector<std::string> ErrorHelpEntry(std::span<const std::string> help, std::string_view code);

} // namespace kindra
