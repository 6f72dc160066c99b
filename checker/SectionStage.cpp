#include "checker/CheckStages.h"
#include "checker/Findings.h"

#include "interpreter/Host.h"
#include "interpreter/Keywords.h"

#include <string>

namespace kindra {

using checker::Record;
using checker::Report;

namespace {

// The first line holding the keyword becomes the section line; each later one is a
// finding with its own number.
void TakeSectionLine(int32_t& sectionLine, int32_t line, TErrorCode repeated)
{
    if (sectionLine == NotSeen)
        sectionLine = line;
    else
        Record(repeated, line);
}

} // namespace

void CheckSections()
{
    ResetError(State.LastError);
    TSectionLines& sections = State.SectionLines;
    THost& host = *State.Host;

    // What stands below the first empty line is seen by no stage.
    int32_t scanned = 0;
    for (;; ++scanned) {
        const std::string line = host.ProgramLine(scanned);
        if (line.empty())
            break;
        switch (KeywordOf(line)) {
        case TKeyword::Var: TakeSectionLine(sections.VarLine, scanned, TErrorCode::SecondVar); break;
        case TKeyword::Begin: TakeSectionLine(sections.BeginLine, scanned, TErrorCode::SecondBegin); break;
        case TKeyword::End: TakeSectionLine(sections.EndLine, scanned, TErrorCode::SecondEnd); break;
        case TKeyword::None:
        case TKeyword::If:
        case TKeyword::Then:
        case TKeyword::Else:
        case TKeyword::Repeat:
        case TKeyword::Until: break;
        }
        Report();
    }

    if (sections.VarLine == NotSeen)
        Record(TErrorCode::NoVar, -1);
    Report();
    if (sections.BeginLine == NotSeen)
        Record(TErrorCode::NoBegin, -1);
    Report();
    if (sections.EndLine == NotSeen)
        Record(TErrorCode::NoEnd, -1);
    Report();

    // The order means nothing while a section line is missing.
    if (sections.VarLine == NotSeen || sections.BeginLine == NotSeen || sections.EndLine == NotSeen)
        return;
    if (sections.BeginLine < sections.VarLine)
        Record(TErrorCode::BeginAboveVar, -1);
    Report();
    if (sections.EndLine < sections.BeginLine)
        Record(TErrorCode::EndAboveBegin, -1);
    Report();
    if (sections.VarLine != 0)
        Record(TErrorCode::VarNotFirst, -1);
    Report();
    // "end." must be the last line the scan saw: the one below it is empty.
    if (sections.EndLine != scanned - 1)
        Record(TErrorCode::LineBelowEnd, -1);
    Report();
}

} // namespace kindra
