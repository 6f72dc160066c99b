#include "checker/CheckStages.h"
#include "checker/Findings.h"

#include "interpreter/Host.h"
#include "interpreter/LineClassifier.h"

#include <array>
#include <string>

namespace kindra {

using checker::Record;
using checker::Report;

namespace {

bool IsLetter(char c) { return c >= 'a' && c <= 'z'; }

} // namespace

// Stage 3 passed, so every declaration line is letters at the odd positions, commas
// between them and ":dint" after the last: "a,b,c:dint". The walk below still never
// reads past the line's end, whatever line it is given.
void CheckVariables()
{
    ResetError(State.LastError);
    THost& host = *State.Host;
    const TSectionLines& sections = State.SectionLines;

    // The checker's own flags; the VariableTable's Declared flags belong to the run.
    std::array<bool, LetterCount> letterDeclared{};
    std::array<bool, LetterCount> letterUsed{};

    // One #31 line per declaration line, however many letters it repeats.
    for (int32_t i = 1; i <= sections.BeginLine - 1; ++i) {
        const std::string line = host.ProgramLine(i);
        for (std::size_t p = 0; p < line.size() && IsLetter(line[p]); p += 2) {
            bool& declared = letterDeclared[LetterIndex(line[p])];
            if (declared)
                Record(TErrorCode::DeclaredTwice, -1);
            else
                declared = true;
            if (p + 1 >= line.size() || line[p + 1] == ':')
                break;
        }
        Report();
    }

    // Every letter of a statement or condition is a use, the assigned one included.
    // One #32 line per body line, however many undeclared letters it holds.
    for (int32_t i = sections.BeginLine + 1; i <= sections.EndLine - 1; ++i) {
        const std::string line = host.ProgramLine(i);
        const LineKind kind = ClassifyLine(line);
        if (kind == LineKind::Condition || kind == LineKind::YesAct || kind == LineKind::NoAct) {
            for (const char c : line) {
                if (!IsLetter(c))
                    continue;
                if (letterDeclared[LetterIndex(c)])
                    letterUsed[LetterIndex(c)] = true;
                else
                    Record(TErrorCode::Undeclared, i);
            }
        }
        Report();
    }

    // Warnings, after every #31 and #32 and in alphabetical order. Recorded inactive,
    // they leave Stopped as the errors above set it.
    std::string warning;
    for (int slot = 0; slot < LetterCount; ++slot) {
        if (!letterDeclared[slot] || letterUsed[slot])
            continue;
        warning.assign(ErrorCodeText(TErrorCode::Unused));
        warning.push_back('[');
        warning.push_back(LetterAt(slot));
        warning.push_back(']');
        SetError(State.LastError, false, warning, -1);
        Report();
    }
}

} // namespace kindra
