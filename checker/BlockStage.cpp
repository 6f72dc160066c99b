#include "checker/CheckStages.h"

#include "interpreter/Keywords.h"

#include <string>

namespace kindra {

// An "if" stays open until the next "else", a "repeat" until the next "until". Only one
// of each is open at a time, tracked apart, so an if construction may stand inside a
// loop but neither nests in itself. A keyword that arrives while its construction is
// open is a finding, and the open construction keeps its first line.
//
// Example, an if nested right after "then" (body lines 4 to 12):
//   4 if   5 a=1   6 then   7 if   8 a=2   9 then   10 a:=1   11 else   12 a:=2
// gives #12 at 7 (IfLine stays 4), #13 at 9 (ThenLine stays 6) and #16 at 11, which is
// two below the inner "then" but five below the one the marker holds.
void CheckBlocks(TCheckPass& check)
{
    ResetError(check.Error);
    TBlockMarkers& markers = check.Markers;
    const int32_t firstBodyLine = check.Sections.BeginLine + 1;
    const int32_t lastBodyLine = check.Sections.EndLine - 1;

    for (int32_t i = firstBodyLine; i <= lastBodyLine; ++i) {
        switch (check.Keyword(i)) {
        case TKeyword::Repeat:
            if (markers.RepeatLine == NotSeen)
                markers.RepeatLine = i;
            else
                check.Record(TErrorCode::RepeatInRepeat, i);
            break;
        case TKeyword::Until:
            if (markers.RepeatLine == NotSeen)
                check.Record(TErrorCode::UntilWithoutRepeat, i);
            markers.RepeatLine = NotSeen;
            markers.UntilLine = NotSeen;
            break;
        case TKeyword::If:
            if (markers.IfLine == NotSeen)
                markers.IfLine = i;
            else
                check.Record(TErrorCode::IfInIf, i);
            break;
        case TKeyword::Then:
            // The condition takes exactly the one line between "if" and "then"; with no
            // "if" open, IfLine + 2 is -7 and the test fails as well.
            if (markers.ThenLine == NotSeen) {
                markers.ThenLine = i;
                if (i != markers.IfLine + 2)
                    check.Record(TErrorCode::MisplacedThen, i);
            } else {
                check.Record(TErrorCode::SecondThen, i);
            }
            break;
        case TKeyword::Else:
            // Exactly one statement line between "then" and "else". The construction is
            // closed whether or not the "else" stood right.
            if (i != markers.ThenLine + 2)
                check.Record(TErrorCode::MisplacedElse, i);
            markers.IfLine = NotSeen;
            markers.ThenLine = NotSeen;
            markers.ElseLine = NotSeen;
            break;
        case TKeyword::None:
        case TKeyword::Var:
        case TKeyword::Begin:
        case TKeyword::End: break;
        }
        // A line is at most one keyword, so it raises at most one finding.
        check.Report();
    }

    // Each is about the construction left open, its first line.
    if (markers.IfLine != NotSeen && markers.ThenLine == NotSeen)
        check.Record(TErrorCode::IfWithoutThen, -1, markers.IfLine);
    check.Report();
    if (markers.IfLine != NotSeen)
        check.Record(TErrorCode::IfWithoutElse, -1, markers.IfLine);
    check.Report();
    if (markers.RepeatLine != NotSeen)
        check.Record(TErrorCode::RepeatWithoutUntil, -1, markers.RepeatLine);
    check.Report();
}

} // namespace kindra
