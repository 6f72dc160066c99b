#pragma once

#include "interpreter/Finding.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace kindra {

// What the syntax check needs of its surroundings: the program's lines and the output
// pane.
class TTextHost {
public:
    virtual ~TTextHost() = default;

    // Appends one line behind what the output pane holds. The view is valid only
    // during the call.
    virtual void AppendOutput(std::string_view line) = 0;

    // An optional fast path for AppendOutput: room for a line of at most `size` bytes,
    // written in place by the caller and then appended by AppendWritten with its real
    // length, so that a log line is built once, straight where it goes. A host that
    // returns nullptr (the default) takes every line through AppendOutput; so does a
    // host that has no room for a line that long.
    virtual char* OutputRoom(std::size_t size)
    {
        (void)size;
        return nullptr;
    }
    // Appends the `length` bytes written into the room OutputRoom gave last.
    virtual void AppendWritten(std::size_t length) { (void)length; }

    // Line n of the input pane (0-based) without its break; a number at or past the
    // end, or below 0, yields the empty text.
    virtual std::string ProgramLine(int32_t n) = 0;

    // A finding of the check or the run, right after its log line was appended (or
    // would have been: a finding is reported whatever the log options). The default
    // keeps nothing.
    virtual void ReportFinding(const TFinding& finding) { (void)finding; }
};

// Everything a run needs besides: the two option lists and the watch grid. The window,
// the command-line tool and the tests each supply one.
class THost : public TTextHost {
public:
    // Whether item `item` (0 to 4) of the log option list is ticked.
    virtual bool LogOptionTicked(int item) = 0;

    // Whether the watch switch ("Enable") is ticked.
    virtual bool WatchTicked() = 0;

    // The watch grid: rows past the count disappear; row 0 is the caption row.
    virtual void SetWatchRowCount(int32_t rows) = 0;
    virtual void SetWatchCell(int column, int32_t row, std::string_view text) = 0;
};

} // namespace kindra
