#pragma once

#include "interpreter/Forms.h"

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace kindra::flow {

// A place of the run's cursor: a line, and the test of the six its work there begins
// at (a new body line at the first, a jump's landing further on).
struct TPlace {
    int32_t Line = 0;
    TTestsFrom From = TTestsFrom::First;

    friend bool operator==(const TPlace&, const TPlace&) = default;
};

// Why the cursor made a move: a condition that held, one that did not, or neither.
enum class TOutcome : unsigned char { None, Holds, Fails };

// One move of the cursor: to a place, or out of the body (ToEnd: a new body line from
// "end." on, or a landing behind the program's last line).
struct TMove {
    TPlace To;
    bool ToEnd = false;
    TOutcome Outcome = TOutcome::None;

    friend bool operator==(const TMove&, const TMove&) = default;
};

// Every place the body's work of one Execute can reach, from a fresh start, whichever
// way each condition turns out, and the moves from each. The rules are the run loop's
// own (interpreter/Forms.h): each line decoded as a run decodes it (DecodeLine), the
// form a line is worked in from each place (LandingForms), the end of the body
// (EndsBody), and each statement's jumps (JumpsOf, LandingOf):
//  - a condition that is a comparison may hold or not, so both moves are taken; one on
//    any other character never holds (CanHold);
//  - "until" goes back behind the latest "repeat" executed on the way to it. A fresh
//    interpreter holds RepeatStart 0, so an "until" before any "repeat" goes back to
//    line 1, as the first run after start-up does. Two ways to one "until" may have
//    run different "repeat" lines: it then has a move back behind each.
class TCursorPaths {
public:
    // `lines`: those a run reads (above the first empty line); `beginLine`, `endLine`:
    // the run's "begin" and "end.", both found. The walk visits each place once for each
    // RepeatStart it can be reached with, and gives up (TooMany) where a place is
    // reached with a further RepeatStart (not its first) more than `maxFurtherStates`
    // times in all; the program lines' own come to four places a line at most.
    TCursorPaths(
        std::span<const std::string> lines, int32_t beginLine, int32_t endLine, int64_t maxFurtherStates);

    bool TooMany() const { return m_TooMany; }
    int32_t LineCount() const { return static_cast<int32_t>(m_Forms.size()); }

    // The form a line is decoded to (TLineCode::Form), whatever place works it.
    TForm DecodedForm(int32_t line) const { return m_Forms[static_cast<std::size_t>(line)]; }
    // The form the place's work runs in: its decoded form cut to the tests that begin at
    // the place (None where they pass its statement over).
    TForm FormAt(TPlace place) const;
    bool Reached(TPlace place) const { return m_Reached[Index(place)] != 0; }
    // Whether the place's work runs its line's statement, and whether that is an "if"
    // or "until" whose condition chooses the way on.
    bool Runs(TPlace place) const { return FormAt(place) != TForm::None; }
    bool Decides(TPlace place) const;

    // The moves from a place that was reached, in no particular order.
    std::span<const TMove> MovesFrom(TPlace place) const;
    // The move into the body: the line below "begin", as the run's cursor starts.
    TMove FirstMove() const { return m_First; }

    static constexpr std::size_t PlacesPerLine = TestsFromCount;
    static std::size_t Index(TPlace place)
    {
        return static_cast<std::size_t>(place.Line) * PlacesPerLine + static_cast<std::size_t>(place.From);
    }

private:
    std::vector<TForm> m_Forms;
    int32_t m_EndLine = -1;
    std::vector<uint8_t> m_Reached;
    // The moves of place p are m_Moves[m_MoveStart[p], m_MoveStart[p + 1]).
    std::vector<uint32_t> m_MoveStart;
    std::vector<TMove> m_Moves;
    TMove m_First;
    bool m_TooMany = false;

    // The move to line `line` as a new body line, or to the landing of a jump there.
    TMove NewBodyLine(int64_t line, TOutcome outcome) const;
    TMove Landing(TJump jump, int64_t from, int64_t repeatStart, TOutcome outcome) const;
};

} // namespace kindra::flow
