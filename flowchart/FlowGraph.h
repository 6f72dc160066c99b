#pragma once

#include "interpreter/Finding.h"

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace kindra::flow {

// What a box of the flowchart stands for. The shapes are the usual flowchart symbols:
// terminals for "begin" and "end.", a process box per assignment, a diamond per
// decision, a loop limit for "repeat".
enum class TNodeKind : unsigned char {
    Start,        // "begin": the start terminal
    End,          // "end.": the end terminal
    Declarations, // line 0: the frame around the declaration lines, its text the caption
    Declaration,  // a line between line 0 and "begin"
    Process,      // an assignment
    LoopStart,    // "repeat"
    IfDecision,   // "if" with its condition; "then" and "else" belong to it
    UntilDecision, // "until" with its condition
    Join,         // where the two branches of an if construction meet; no line of its own
    PassedOver,   // a body line the run passes over: it does nothing
    Broken,       // "else" out of its construction's layout (a jump of its own), or an "if" or
                  // "until" that the run only ever passes over
};

// The condition's outcome that an edge follows; None for an edge without a choice.
enum class TEdgeLabel : unsigned char { None, Yes, No };

struct TFlowNode {
    TNodeKind Kind = TNodeKind::Process;
    // The line the box stands for (0-based, as the log counts): the keyword line of a
    // decision, -1 for a join. Hovering shows it, a click selects it.
    int32_t Line = -1;
    // What the box shows: the line's text; a decision shows its condition.
    std::string Text;
    // Index into TFlowGraph::Marks, or -1: the box is not marked.
    int32_t Mark = -1;
};

// How an edge runs in the drawing.
enum class TEdgeCourse : unsigned char {
    Down,     // down the column: from an element to the next, into a loop's body, out of it
    Branch,   // from an if construction's diamond to one of its two branches
    IntoJoin, // from a branch to the join below the two
    LoopBack, // an "until" that does not hold, up its loop's rail to the body's first element
    Beside,   // a jump the column's order does not show, along a lane right of the drawing
};

struct TFlowEdge {
    int32_t From = 0;
    int32_t To = 0;
    TEdgeLabel Label = TEdgeLabel::None;
    TEdgeCourse Course = TEdgeCourse::Down;
};

// The body as the layout sees it. Loops never nest (every "until" jumps back behind the
// latest "repeat" executed) and each branch of an if construction is one line, so the
// structure is at most two deep: top-level elements, and the elements of a loop's body.
// A construction is an If or a Loop only where the cursor's moves are that
// construction's; otherwise its lines are drawn one by one, each with the moves it has.
enum class TElementKind : unsigned char { Single, If, Loop };

struct TElement {
    TElementKind Kind = TElementKind::Single;
    int32_t Node = -1;  // Single: its node; If: the decision; Loop: the "repeat" node
    int32_t Then = -1;  // If: the then-statement; Loop: the "until" decision
    int32_t Else = -1;  // If: the else-statement
    int32_t Join = -1;  // If: the join below the branches
    // Loop: its body, LoopBodies[FirstChild] onwards; Single or If elements only.
    int32_t FirstChild = 0;
    int32_t ChildCount = 0;
};

// A finding of the Syntax check as the check hands it over: #22 and 5, #19 and -1.
using kindra::TFinding;

struct TFlowGraph {
    // Non-empty: there is nothing to draw, and this one line says why. Nothing else of
    // the graph is then set.
    std::string Note;
    // Non-empty: a word on what the drawing shows, which it shows above itself (a
    // program whose "end." stands above its "begin").
    std::string Remark;

    // As a run finds them: the last "begin" and the last "end." from line 1 on.
    int32_t BeginLine = -1;
    int32_t EndLine = -1;

    // In the order of their lines (a join right after its else-statement), so that
    // the boxes' tops never decrease from one node to the next.
    std::vector<TFlowNode> Nodes;
    // In the order of their From nodes.
    std::vector<TFlowEdge> Edges;
    // The node of every line from 0 to EndLine (to BeginLine when "end." stands above
    // it), and of each line of the tail; -1 for a line below "end." that no box holds.
    std::vector<int32_t> NodeOfLine;

    std::vector<TElement> Body;
    std::vector<TElement> LoopBodies;
    // The lines below "end." that a jump lands on and runs, drawn below the end terminal,
    // Single elements in the order of their lines.
    std::vector<TElement> Tail;

    // The codes a marked box carries, "#22" or "#22, #28".
    std::vector<std::string> Marks;
    // Findings that no box can carry ("#09 -> -1"), shown as the drawing's caption.
    std::vector<TFinding> Unplaced;

    // The node of a line, or -1 for a line the drawing does not hold.
    int32_t NodeAt(int32_t line) const
    {
        return line >= 0 && static_cast<std::size_t>(line) < NodeOfLine.size() ? NodeOfLine[line] : -1;
    }
};

// The most lines a drawing takes; a longer program gets a note instead.
inline constexpr std::size_t MaxDrawnLines = 2'000'000;

// The lines a run reads: those before the first empty line.
std::span<const std::string> ProgramExtent(std::span<const std::string> lines);

// The flowchart of the lines before the first empty line: the path of one Execute from a
// fresh start. Its edges are the moves of the interpreter's cursor, as TCursorPaths
// finds them by the run loop's own rules, between the lines the drawing shows; a move
// through a line a box covers without running it (the "else" of an if construction,
// the condition below "until") or through a keyword line the cursor only passes over
// goes on to where the cursor goes next. For a program the Syntax check accepts:
//
//   if construction at k:  decision(k) -yes-> box(k + 3) -> join
//                          decision(k) -no->  box(k + 5) -> join -> what follows k + 5
//   repeat loop r ... u:   box(r) -> body -> decision(u) -yes-> what follows u + 1
//                                            decision(u) -no->  first body element
//
// An empty loop body (until on r + 1) has no back edge: the jump lands on the "until"
// line itself, which the landing's remaining tests pass over, so both outcomes go on
// below the condition.
//
// Any other program Execute runs gets the moves it makes: an "if" out of its layout is
// a decision whose arrows go where the run lands (k + 3, k + 5), an "until" goes back
// behind each "repeat" that may be the latest one run on the way to it (to line 1 when
// none is: a fresh interpreter holds RepeatStart 0), a line below "end." that a jump
// runs is drawn below the end, and a line the cursor never reaches has no arrow.
TFlowGraph BuildFlowGraph(std::span<const std::string> lines);

// Marks the box of the line each finding is about (TFinding::About: the line its log
// line names, or the one the check found at fault where its log line names none) with
// its code; a finding about no line, or about one the drawing does not hold, goes to
// Unplaced. The findings carry what they are about, so `lines` is not read.
void MarkFindings(TFlowGraph& graph, std::span<const std::string> lines, std::span<const TFinding> findings);

std::string_view NodeKindName(TNodeKind kind);

} // namespace kindra::flow
