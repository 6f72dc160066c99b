#include "checker/CheckStages.h"

#include "interpreter/Keywords.h"
#include "interpreter/LineClassifier.h"

#include <string>

namespace kindra {

namespace {

bool IsAssignment(LineKind kind) { return kind == LineKind::NoAct || kind == LineKind::YesAct; }

// Moves the marker of a keyword line onto it. The markers are never reset here, so at
// any body line each holds the latest line of its keyword at or above it.
void MarkKeyword(TBlockMarkers& markers, TKeyword keyword, int32_t line)
{
    switch (keyword) {
    case TKeyword::If: markers.IfLine = line; break;
    case TKeyword::Then: markers.ThenLine = line; break;
    case TKeyword::Else: markers.ElseLine = line; break;
    case TKeyword::Repeat: markers.RepeatLine = line; break;
    case TKeyword::Until: markers.UntilLine = line; break;
    case TKeyword::None:
    case TKeyword::Var:
    case TKeyword::Begin:
    case TKeyword::End: break;
    }
}

} // namespace

// Stage 2 passed, so the markers arrive all NotSeen; they are taken as they are.
void CheckLineKinds(TCheckPass& check)
{
    ResetError(check.Error);
    TBlockMarkers& markers = check.Markers;
    const TSectionLines& sections = check.Sections;

    // Declarations: "var" is line 0, so they are the lines above "begin" from line 1.
    // An "Unknown" line yields #20 and then #21.
    for (int32_t i = 1; i <= sections.BeginLine - 1; ++i) {
        const LineKind kind = check.Kind(i);
        if (kind == LineKind::Unknown)
            check.Record(TErrorCode::UnknownDeclaration, i);
        check.Report();
        if (kind != LineKind::VarSection)
            check.Record(TErrorCode::NotADeclaration, i);
        check.Report();
    }

    // One body line may collect, each as a line of its own and in this order, #22, #23,
    // #24 or #25, #26 or #27, #28. The keyword's marker moves before the tests, so a
    // keyword line is never tested against its own marker; the line below it is.
    for (int32_t i = sections.BeginLine + 1; i <= sections.EndLine - 1; ++i) {
        const LineKind kind = check.Kind(i);
        if (kind == LineKind::Unknown)
            check.Record(TErrorCode::UnknownBodyLine, i);
        check.Report();

        MarkKeyword(markers, check.Keyword(i), i);

        if (kind == LineKind::VarSection)
            check.Record(TErrorCode::DeclarationInBody, i);
        check.Report();

        // Each branch is exactly one assignment. No line follows a "then" and an
        // "else" at once, so one report serves both tests.
        if (i == markers.ThenLine + 1 && !IsAssignment(kind))
            check.Record(TErrorCode::ThenWithoutStatement, i);
        if (i == markers.ElseLine + 1 && !IsAssignment(kind))
            check.Record(TErrorCode::ElseWithoutStatement, i);
        check.Report();

        if (i == markers.IfLine + 1 && kind != LineKind::Condition)
            check.Record(TErrorCode::IfWithoutCondition, i);
        if (i == markers.UntilLine + 1 && kind != LineKind::Condition)
            check.Record(TErrorCode::UntilWithoutCondition, i);
        check.Report();

        // A condition right after "then" or "else" has had its #24 or #25 already.
        if (kind == LineKind::Condition && i != markers.IfLine + 1 && i != markers.UntilLine + 1 &&
            i != markers.ThenLine + 1 && i != markers.ElseLine + 1)
            check.Record(TErrorCode::StrayCondition, i);
        check.Report();
    }

    // The last "else" or "until" directly above "end." is missing its line: the finding
    // is about that keyword line.
    if (markers.ElseLine + 1 == sections.EndLine)
        check.Record(TErrorCode::ElseAboveEnd, -1, markers.ElseLine);
    check.Report();
    if (markers.UntilLine + 1 == sections.EndLine)
        check.Record(TErrorCode::UntilAboveEnd, -1, markers.UntilLine);
    check.Report();
}

} // namespace kindra
