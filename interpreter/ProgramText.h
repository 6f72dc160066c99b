#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace kindra {

// Every scan of a pane (run, step walk, syntax check, normalizer, save, print) stops at
// the first empty line and ignores what follows it.

// The line that ends a scan. Readers that are handed lines one by one (a file read as a
// stream, the program loaded line by line) stop where this says.
constexpr bool EndsScan(std::string_view line) { return line.empty(); }

// `emptyAt(n)` tells whether line n is empty, and must say so at or past the end, so the
// scan also ends with the pane. Returns the number of lines the scan reads: for "var" /
// "begin" / "" / "end." it is 2.
template <typename TEmptyAt>
int64_t ScannedLineCount(TEmptyAt&& emptyAt)
{
    int64_t n = 0;
    while (!emptyAt(n))
        ++n;
    return n;
}

// The lines of `lines` that a scan reads.
inline std::span<const std::string> ScannedLines(std::span<const std::string> lines)
{
    const int64_t count = ScannedLineCount(
        [lines](int64_t n) { return static_cast<uint64_t>(n) >= lines.size() || lines[static_cast<std::size_t>(n)].empty(); });
    return lines.first(static_cast<std::size_t>(count));
}

} // namespace kindra
