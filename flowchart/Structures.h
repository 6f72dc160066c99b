#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace kindra::flow {

// The structures a run's cursor makes of a program, as brackets beside its lines:
//  - a loop joins a "repeat" with each "until" that goes back behind it, down to that
//    "until"'s condition line, where the loop goes on below;
//  - an if construction joins its "if" with the "then" and "else" lines and the two
//    statements, down to the else-statement, below which both ways go on.
// They are found by the run loop's own rules (TCursorPaths: interpreter/Forms.h's
// landing tables and jumps), so they are the ones a run makes, not the ones the text
// seems to hold: a "repeat" or "if" that stands where a run never executes it (as the
// statement of a "then", or below an endless loop) makes none, and an "until" goes back
// behind the latest "repeat" executed, which is not always the one above it.
struct TStructure {
    enum class TKind : unsigned char { Loop, If };
    TKind Kind = TKind::Loop;
    // The lines the bracket spans, First <= Last. An open structure runs to the edge it
    // lacks: a "repeat" no "until" goes back behind to the body's last line, an "until"
    // with no "repeat" executed before it up from the body's first line, an "if" whose
    // "then" or "else" is not where the run takes it to the lines its jumps land on.
    int32_t First = 0;
    int32_t Last = 0;
    // The lines of the structure's keywords between its ends: a loop's "until", an
    // if's "then" and "else" where they stand.
    std::vector<int32_t> Joints;
    bool Closed = true;
    // Open at its first line (an "until" with no "repeat"), not at its last.
    bool OpenAbove = false;
    // How many structures hold this one: its place beside its neighbours, 0 outermost.
    int32_t Depth = 0;

    friend bool operator==(const TStructure&, const TStructure&) = default;
};

struct TStructures {
    // Ordered by First, then the larger span first.
    std::vector<TStructure> List;
    // The program's ways are too many to follow (TCursorPaths::TooMany): no brackets.
    bool TooMany = false;
};

// The structures of the lines a run reads (those above the first empty line). A program
// without "begin" has no body, and so none; one without "end." is taken as if it
// followed its last line, so that a program being typed shows its brackets.
TStructures FindStructures(std::span<const std::string> lines);

// The index in `structures` of the innermost structure that spans `line`; -1 for none.
int32_t InnermostStructure(const std::vector<TStructure>& structures, int32_t line);

} // namespace kindra::flow
