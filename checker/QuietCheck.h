#pragma once

#include "interpreter/Finding.h"
#include "interpreter/Letters.h"

#include <array>
#include <atomic>
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <vector>

namespace kindra {

// The first declaration line that names each letter, from line 1 up to "begin"
// (`beginLine`), as `line(n)` gives the program's lines; -1 for a letter none names.
// A "#33" warning's log line names no line: it is marked on this one.
std::array<int32_t, LetterCount> FirstDeclaringLines(
    const std::function<std::string(int32_t)>& line, int32_t beginLine);

// The line a finding is marked on: the line it names, and for a "#33" warning the first
// declaration line naming its letter; -1 for none.
int32_t MarkLineOf(const TFinding& finding, const std::array<int32_t, LetterCount>& declaringLines);

// One Syntax check that writes nothing: the four stages over a copy of the program's
// lines, with cells of its own, so that it may run on any thread beside the window's
// interpreter. Its findings are those the Syntax check hands its host, in the same
// order, each with the line it is marked on.
struct TQuietCheck {
    std::vector<TFinding> Findings;
    std::vector<int32_t> MarkLines; // beside Findings
    // Given up on: `stop` said so before the check had read every line. Its findings
    // are then those of a shorter program and are not to be shown.
    bool Dropped = false;
};

// `stop`, when given, is asked between the lines the check reads; once it holds, the
// check reads no further line and comes back Dropped.
TQuietCheck RunQuietCheck(std::span<const std::string> lines, const std::atomic<bool>* stop = nullptr);

} // namespace kindra
