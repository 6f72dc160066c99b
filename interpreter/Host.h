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

    // The fastest path for log lines: a block of room the host lends, into which the
    // log writes its lines one behind the other, each ended by a line feed, with no call
    // for a line. The lines from Start to Next are the host's to take (TakeLines); Next
    // is where the next line goes, End the end of the room. A host that lends none
    // keeps all three nullptr, and its lines go through OutputRoom or AppendOutput.
    struct TLineBlock {
        char* Start = nullptr;
        char* Next = nullptr;
        char* End = nullptr;
    };
    TLineBlock LineBlock;

    // Takes the lines from LineBlock.Start to LineBlock.Next as appended output, in
    // order, and lends room anew (Start and Next at its beginning) for the next lines,
    // at least `size` bytes of it for the line that did not fit; or, with no room that
    // large, an empty room (all three the same, not nullptr), so that that line goes
    // through OutputRoom or AppendOutput. Called by the log when a line does not fit,
    // and by HandOverLines. It should ask for no memory (kindra-cli's writes the block
    // out): a run that memory cuts short writes its stop's lines into the block, and a
    // TakeLines that then fails for want of memory leaves them out.
    virtual void TakeLines(std::size_t size) { (void)size; }

    // Hands the lines written into the block over to the host: the core calls it before
    // anything else reaches the output or the findings (a line through AppendOutput, a
    // finding), at the end of every slice of a run, every press of a walk, and at the
    // end of a run or a stop, so that whoever reads the output between them finds
    // every line there. Inline, as it is nearly always a test of two pointers.
    void HandOverLines()
    {
        if (LineBlock.Next != LineBlock.Start)
            TakeLines(0);
    }

    // Line n of the input pane (0-based) without its break; a number at or past the
    // end, or below 0, yields the empty text.
    virtual std::string ProgramLine(int32_t n) = 0;

    // ProgramLine(n) as a view, without a copy where the host holds its lines: a host
    // whose lines are kept in a store of its own answers with a view into it. The
    // default copies ProgramLine's text into `scratch` and views that, valid until
    // `scratch` changes; a reader that asks for two lines at once gives each a scratch
    // of its own.
    virtual std::string_view ProgramLineView(int32_t n, std::string& scratch)
    {
        scratch = ProgramLine(n);
        return scratch;
    }
    // Whether the views ProgramLineView gives of the lines before the first empty one
    // view the host's own store, never `scratch`, and stay valid and unchanged until the
    // command that reads them returns: a reader may then keep them instead of copies.
    // False by default.
    virtual bool ProgramLinesHeld() { return false; }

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
