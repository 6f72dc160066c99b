#pragma once

#include <cstdint>

namespace kindra {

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

// The four stages. Each begins with ResetError, finishes its whole pass whatever it
// finds and writes every finding; its verdict is State.LastError.Stopped when it
// returns. Stages 2 to 4 read State.SectionLines as stage 1 left them.

// Stage 1: "var", "begin" and "end." from line 0 to the first empty line, and their
// order. Sets State.SectionLines.
void CheckSections();

// Stage 2: "repeat" with "until", "if" with "then" and "else", in the body.
void CheckBlocks(TBlockMarkers& markers);

// Stage 3: the kind of every declaration and body line, and what follows each keyword.
void CheckLineKinds(TBlockMarkers& markers);

// Stage 4: letters declared twice, used undeclared, or declared and never used (the
// "#33" warnings, which do not stop).
void CheckVariables();

} // namespace kindra
