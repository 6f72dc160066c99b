#include "checker/CheckStages.h"

#include "interpreter/Keywords.h"

#include <string>

namespace kindra {

namespace {

// The first line holding the keyword becomes the section line; each later one is a
// finding with its own number.
void TakeSectionLine(TCheckPass& check, int32_t& sectionLine, int32_t line, TErrorCode repeated)
{
    if (sectionLine == NotSeen)
        sectionLine = line;
    else
        check.Record(repeated, line);
}

} // namespace

void CheckSections(TCheckPass& check)
{
    ResetError(check.Error);
    TSectionLines& sections = check.Sections;

    // What stands below the first empty line is seen by no stage: the check read only
    // the lines above it.
    const int32_t scanned = check.LineCount();
    // The last "end." of the scan: the one a run takes for the end of its body, so the
    // line a drawing ends at (-1: none).
    int32_t lastEnd = -1;
    for (int32_t i = 0; i < scanned; ++i) {
        switch (check.Keyword(i)) {
        case TKeyword::Var: TakeSectionLine(check, sections.VarLine, i, TErrorCode::SecondVar); break;
        case TKeyword::Begin: TakeSectionLine(check, sections.BeginLine, i, TErrorCode::SecondBegin); break;
        case TKeyword::End:
            TakeSectionLine(check, sections.EndLine, i, TErrorCode::SecondEnd);
            lastEnd = i;
            break;
        case TKeyword::None:
        case TKeyword::If:
        case TKeyword::Then:
        case TKeyword::Else:
        case TKeyword::Repeat:
        case TKeyword::Until: break;
        }
        check.Report();
    }

    // A missing "var" or one off line 0 is about line 0, where "var" belongs.
    if (sections.VarLine == NotSeen)
        check.Record(TErrorCode::NoVar, -1, 0);
    check.Report();
    if (sections.BeginLine == NotSeen)
        check.Record(TErrorCode::NoBegin, -1);
    check.Report();
    if (sections.EndLine == NotSeen)
        check.Record(TErrorCode::NoEnd, -1);
    check.Report();

    // The order means nothing while a section line is missing.
    if (sections.VarLine == NotSeen || sections.BeginLine == NotSeen || sections.EndLine == NotSeen)
        return;
    if (sections.BeginLine < sections.VarLine)
        check.Record(TErrorCode::BeginAboveVar, -1);
    check.Report();
    if (sections.EndLine < sections.BeginLine)
        check.Record(TErrorCode::EndAboveBegin, -1);
    check.Report();
    if (sections.VarLine != 0)
        check.Record(TErrorCode::VarNotFirst, -1, 0);
    check.Report();
    // "end." must be the last line the scan saw: the one below it is empty. What stands
    // below it is about the end of the program, where a run ends.
    if (sections.EndLine != scanned - 1)
        check.Record(TErrorCode::LineBelowEnd, -1, lastEnd);
    check.Report();
}

} // namespace kindra
