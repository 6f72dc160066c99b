#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace kindra {

class TInterpreter;

// What a step walk needs of the window beyond THost: the lock of the controls that
// touch the program, the options or the interpreter state, and the colouring of the
// line the walk has reached.
class TStepView {
public:
    virtual ~TStepView() = default;
    // The input pane read-only, then Execute, Syntax check, Normalize, the input pane's,
    // output pane's and help tool bars and both option lists disabled, in that order.
    virtual void LockControls() = 0;
    // The same controls back, in the same order.
    virtual void UnlockControls() = 0;
    // Colours the line bright green.
    virtual void HighlightLine(int32_t line) = 0;
    // Gives the line the input pane's font colour back.
    virtual void RestoreLineColour(int32_t line) = 0;
};

// One press of "Step-by-step". The first press of a walk locks the window, prepares
// the run and writes the opening lines; each press then handles the line at StepPos
// (a declaration, "begin", a body line or "end.") and highlights the line reached; the
// press after "end." writes the output section and "END OF LOG" and unlocks.
//
// A control statement can move StepPos more than one line past "end." (an if whose
// branch lies below it); such a walk closes in that press, as one that reaches the
// line right after "end." does.
void StepPress(TInterpreter& in, TStepView& view);

// "Stop step-by-step": gives the highlighted line its colour back, closes the walk
// and unlocks, writing nothing.
void StepStop(TInterpreter& in, TStepView& view);

// Ends an open walk as an interrupted run ends: "#X05 - process stopped" with the line
// the next press would handle, then "END OF LOG"; gives the highlighted line its colour
// back and unlocks. Does nothing while no walk is open.
void StepInterrupt(TInterpreter& in, TStepView& view);

// Ends the walk whose press (or interruption) an exception, memory running out, left
// halfway, as StepInterrupt ends an open walk: "#X05 - process stopped" with StepPos,
// the line the press had reached (its own line, the line a jump of it landed on, the
// next press's line when only the grid was left to write; 0 in a first press that
// found no memory to prepare the run), unless it is in the log already, then "END OF
// LOG", and unlocks. A press leaves its walk open until its last line is written, so
// the walk is open here, also with StepPos 0 in its first press. It asks for no
// memory: a line the host has no room for either is left out.
void StepFailed(TInterpreter& in, TStepView& view);

// How many positions the input pane gives a line: the UTF-16 code units of the line's
// text, which is what the pane's cursor counts, so that a character takes one however
// many bytes it has, and a character above U+FFFF two. A line that is valid UTF-8
// (every line the window or kindra-cli hands the core: interpreter/ProgramBytes.h)
// counts so; a line that is not can only come from a file read as Latin-1, where the
// pane shows each of its bytes as one character, and counts its bytes.
//
//   "a:=1" -> 4,  "v" C3 A9 "t" -> 3,  F0 9F 98 80 (U+1F600) -> 2,
//   "v" E9 "t" -> 3,  C3 A9 80 -> 3 (not UTF-8: three Latin-1 characters)
int64_t CharacterCount(std::string_view line);

// Where line n starts in the input pane and how long its selection is, counting every
// line break as two characters: the offset is the sum of (length + 2) over the lines
// before it, the length the line's own length + 2, lengths in characters. For var /
// a:dint / begin / a:=5 / end. line 2 starts at 13 with length 7, line 4 at 26 with
// length 6.
struct TLineSelection {
    int64_t Offset = 0;
    int64_t Length = 0;
};

// The selection of line n from the characters of the lines before it and its own.
constexpr TLineSelection LineSelection(int64_t charactersBefore, int32_t n, int64_t lineCharacters)
{
    return {charactersBefore + 2 * static_cast<int64_t>(n), lineCharacters + 2};
}

// The selection of line n of `lines` (UTF-8); a line past the end counts as empty.
TLineSelection LineSelection(std::span<const std::string> lines, int32_t n);

} // namespace kindra
