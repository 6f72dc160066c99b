#pragma once

#include "interpreter/ErrorCell.h"
#include "interpreter/Finding.h"
#include "interpreter/Host.h"
#include "interpreter/Interpreter.h"
#include "interpreter/Keywords.h"
#include "interpreter/LineClassifier.h"
#include "interpreter/LineTexts.h"
#include "interpreter/SystemTexts.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace kindra {

class TTextHost;

// The marker of a line the check has not seen yet. It is no line number, and neither is
// NotSeen + 1 (-8) or NotSeen + 2 (-7), so "is line i two below the marker" is false
// while the marker is unset, without a separate test.
inline constexpr int32_t NotSeen = -9;

// The open if construction and repeat loop as the check walks the body. One record
// lives for one Syntax check; stage 2 hands it to stage 3 as it left it.
struct TBlockMarkers {
    int32_t IfLine = NotSeen;
    int32_t ThenLine = NotSeen;
    int32_t ElseLine = NotSeen;
    int32_t RepeatLine = NotSeen;
    int32_t UntilLine = NotSeen;
};

// One Syntax check: the lines it reads (those before the first empty line, each read
// from the host once, its keyword and kind decided once), the two cells it shares with
// the interpreter beside it, and where its findings go.
class TCheckPass {
public:
    TCheckPass(TTextHost& host, TSectionLines& sections, TError& error);

    TTextHost& Host;
    TSectionLines& Sections;
    TError& Error;
    TBlockMarkers Markers;

    int32_t LineCount() const { return m_Count; }
    // Line n; the empty text outside the lines read.
    std::string_view Line(int32_t n) const
    {
        if (n < 0 || n >= m_Count)
            return {};
        return m_Held ? Host.ProgramLineView(n, m_Unused) : m_Lines[static_cast<std::size_t>(n)];
    }
    TKeyword Keyword(int32_t n) const { return KeywordOf(Line(n)); }
    LineKind Kind(int32_t n);

    // Records a stopping error. A second Record before Report replaces the first; the
    // stages rely on that where two tests share one report. The finding is about the
    // line it names (TFinding::About), or, where its log line names none, about
    // `about`: the line the stage found to be at fault, -1 for none.
    void Record(TErrorCode code, int32_t line) { Record(code, line, line); }
    void Record(TErrorCode code, int32_t line, int32_t about)
    {
        SetError(Error, true, ErrorCodeText(code), line);
        m_Pending = {code, line, '\0', true, about};
    }
    // Records the "#33" warning of a declared letter that the body never holds.
    void RecordUnused(char letter);

    // Writes the pending finding, if any, as code, " -> ", line, hands it to the host as
    // data, and empties the cell; Stopped survives, so the driver still sees that the
    // stage failed.
    void Report()
    {
        const bool pending = !Error.Code.empty();
        ReportError(Host, Error);
        ClearError(Error);
        if (pending)
            Host.ReportFinding(m_Pending);
    }

private:
    TFinding m_Pending;
    // Whether the host's views of the lines stay (TTextHost::ProgramLinesHeld): the
    // lines are then read from the host each time, and none is copied into m_Lines.
    bool m_Held;
    int32_t m_Count = 0;
    TLineTexts m_Lines;
    mutable std::string m_Unused; // the scratch of a held host's views, which it never uses
    std::vector<LineKind> m_Kinds; // filled when a stage first asks
};

// The four stages. Each begins with ResetError, finishes its whole pass whatever it
// finds and writes every finding; its verdict is Error.Stopped when it returns. Stages
// 2 to 4 read Sections as stage 1 left them.

// Stage 1: "var", "begin" and "end." from line 0 to the first empty line, and their
// order. Sets Sections.
void CheckSections(TCheckPass& check);

// Stage 2: "repeat" with "until", "if" with "then" and "else", in the body.
void CheckBlocks(TCheckPass& check);

// Stage 3: the kind of every declaration and body line, and what follows each keyword.
void CheckLineKinds(TCheckPass& check);

// Stage 4: letters declared twice, used undeclared, or declared and never used (the
// "#33" warnings, which do not stop).
void CheckVariables(TCheckPass& check);

} // namespace kindra
