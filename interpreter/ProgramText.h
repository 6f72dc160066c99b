#pragma once

#include "interpreter/Keywords.h"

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

// "begin" and "end." as a run finds them: from line 1 on (line 0 is the place of "var"),
// each later one replacing an earlier one; -1 for one not found. The lines are handed
// in order, those a scan reads: for var / begin / a:=1 / begin / end. / "" / end.
// Begin is 3 and End 4.
struct TBeginEnd {
    int32_t Begin = -1;
    int32_t End = -1;

    constexpr void See(int32_t n, std::string_view line)
    {
        if (n < 1)
            return;
        const TKeyword keyword = KeywordOf(line);
        if (keyword == TKeyword::Begin)
            Begin = n;
        else if (keyword == TKeyword::End)
            End = n;
    }
};

// The same over the lines a scan of `lines` reads.
inline TBeginEnd FindBeginEnd(std::span<const std::string> lines)
{
    TBeginEnd found;
    const std::span<const std::string> scanned = ScannedLines(lines);
    for (std::size_t n = 0; n < scanned.size(); ++n)
        found.See(static_cast<int32_t>(n), scanned[n]);
    return found;
}

} // namespace kindra
