#include "checker/CheckStages.h"

#include "interpreter/LineClassifier.h"

#include <array>
#include <string>

namespace kindra {

// Stage 3 passed, so every declaration line is letters at the odd positions, commas
// between them and ":dint" after the last: "a,b,c:dint". The walk below still never
// reads past the line's end, whatever line it is given.
void CheckVariables(TCheckPass& check)
{
    ResetError(check.Error);
    const TSectionLines& sections = check.Sections;

    // The checker's own flags; the VariableTable's Declared flags belong to the run.
    std::array<bool, LetterCount> letterDeclared{};
    std::array<bool, LetterCount> letterUsed{};

    // One #31 line per declaration line, however many letters it repeats.
    for (int32_t i = 1; i <= sections.BeginLine - 1; ++i) {
        const std::string_view line = check.Line(i);
        for (std::size_t p = 0; p < line.size() && IsLetter(line[p]); p += 2) {
            bool& declared = letterDeclared[LetterIndex(line[p])];
            if (declared)
                check.Record(TErrorCode::DeclaredTwice, -1);
            else
                declared = true;
            if (p + 1 >= line.size() || line[p + 1] == ':')
                break;
        }
        check.Report();
    }

    // Every letter of a statement or condition is a use, the assigned one included.
    // One #32 line per body line, however many undeclared letters it holds.
    for (int32_t i = sections.BeginLine + 1; i <= sections.EndLine - 1; ++i) {
        const std::string_view line = check.Line(i);
        const LineKind kind = check.Kind(i);
        if (kind == LineKind::Condition || kind == LineKind::YesAct || kind == LineKind::NoAct) {
            for (const char c : line) {
                if (!IsLetter(c))
                    continue;
                if (letterDeclared[LetterIndex(c)])
                    letterUsed[LetterIndex(c)] = true;
                else
                    check.Record(TErrorCode::Undeclared, i);
            }
        }
        check.Report();
    }

    // Warnings, after every #31 and #32 and in alphabetical order. Recorded inactive,
    // they leave Stopped as the errors above set it.
    for (int slot = 0; slot < LetterCount; ++slot) {
        if (!letterDeclared[slot] || letterUsed[slot])
            continue;
        check.RecordUnused(LetterAt(slot));
        check.Report();
    }
}

} // namespace kindra
