#include "flowchart/CursorPaths.h"

#include "interpreter/Program.h"

#include <limits>
#include <unordered_set>

namespace kindra::flow {
namespace {

constexpr uint8_t WasReached = 1;
constexpr uint8_t MovesKept = 2; // the moves that do not depend on RepeatStart are kept

constexpr int32_t NoRepeatStart = std::numeric_limits<int32_t>::min();
constexpr int32_t NoLanding = std::numeric_limits<int32_t>::min();

uint64_t Key(std::size_t place, int64_t value)
{
    return static_cast<uint64_t>(place) << 32 | static_cast<uint32_t>(value);
}

} // namespace

TCursorPaths::TCursorPaths(
    std::span<const std::string> lines, int32_t beginLine, int32_t endLine, int64_t maxFurtherStates)
    : m_EndLine(endLine)
{
    const std::size_t count = lines.size();
    m_Forms.reserve(count);
    for (std::size_t n = 0; n < count; ++n)
        m_Forms.push_back(DecodeLine(lines[n], n + 1 < count ? std::string_view(lines[n + 1]) : std::string_view{}).Form);
    const std::size_t places = count * PlacesPerLine;
    m_Reached.assign(places, 0);

    // A state is a place and the RepeatStart it is reached with: the first one a place is
    // reached with is kept beside it, any further one in a set (only programs whose ways
    // run different "repeat" lines have them).
    struct TState {
        uint32_t Place;
        int32_t RepeatStart;
    };
    std::vector<TState> pending;
    std::vector<int32_t> firstRepeatStart(places, NoRepeatStart);
    std::unordered_set<uint64_t> moreRepeatStarts;
    const auto visit = [&](const TMove& move, int32_t repeatStart) {
        if (move.ToEnd || m_TooMany)
            return;
        const std::size_t place = Index(move.To);
        if (firstRepeatStart[place] == NoRepeatStart) {
            firstRepeatStart[place] = repeatStart;
            m_Reached[place] |= WasReached;
        } else if (firstRepeatStart[place] == repeatStart) {
            return;
        } else if (static_cast<int64_t>(moreRepeatStarts.size()) >= maxFurtherStates) {
            m_TooMany = !moreRepeatStarts.contains(Key(place, repeatStart));
            return;
        } else if (!moreRepeatStarts.insert(Key(place, repeatStart)).second) {
            return;
        }
        pending.push_back({static_cast<uint32_t>(place), repeatStart});
    };

    // The moves found, by the place they leave; a jump counted from RepeatStart once for
    // each line it lands on.
    std::vector<std::pair<uint32_t, TMove>> found;
    found.reserve(count + count / 2);
    // Only an "until" jumps from RepeatStart, and only where its test runs: a new body
    // line or the landing of "else".
    static_assert(FirstTestOf(TTestsFrom::AfterElse) <= TestOf(TStatement::Until)
                  && FirstTestOf(TTestsFrom::AfterUntil) > TestOf(TStatement::Until)
                  && FirstTestOf(TTestsFrom::AfterIf) > TestOf(TStatement::Until));
    const auto BackIndex = [](TPlace at) {
        return static_cast<std::size_t>(at.Line) * 2 + (at.From == TTestsFrom::First ? 0 : 1);
    };
    std::vector<int32_t> firstBackLanding(count * 2, NoLanding);
    std::unordered_set<uint64_t> landingsFromRepeatStart;
    m_First = NewBodyLine(int64_t{beginLine} + NextBodyLine, TOutcome::None);
    visit(m_First, 0);
    while (!pending.empty() && !m_TooMany) {
        const TState state = pending.back();
        pending.pop_back();
        const TPlace place {static_cast<int32_t>(state.Place / PlacesPerLine),
            static_cast<TTestsFrom>(state.Place % PlacesPerLine)};
        const bool keep = (m_Reached[state.Place] & MovesKept) == 0;
        m_Reached[state.Place] |= MovesKept;
        // A move that does not depend on RepeatStart is kept when the place is first
        // worked; one counted from RepeatStart once for each line it lands on (the first
        // such line beside the place, any further one in a set).
        const auto take = [&](const TMove& move, int32_t repeatStart, TJump jump, bool jumps) {
            bool kept = keep;
            if (jumps && RuleOf(jump).FromRepeatStart) {
                const int32_t landing = move.ToEnd ? -1 : move.To.Line;
                int32_t& first = firstBackLanding[BackIndex(place)];
                if (first == NoLanding)
                    first = landing;
                kept = first == landing ? keep : landingsFromRepeatStart.insert(Key(state.Place, landing)).second;
            }
            if (kept)
                found.emplace_back(state.Place, move);
            visit(move, repeatStart);
        };

        const TForm form = FormAt(place);
        const TStatement statement = InfoOf(form).Statement;
        const TStatementJumps jumps = JumpsOf(statement);
        if (statement == TStatement::BodyEnd) {
            take({{}, true, TOutcome::None}, state.RepeatStart, TJump::Else, false);
        } else if (!jumps.Jumps) {
            // The line's work ends with the line below; a "repeat" is remembered.
            const int32_t repeatStart = statement == TStatement::Repeat ? place.Line : state.RepeatStart;
            take(NewBodyLine(int64_t{place.Line} + NextBodyLine, TOutcome::None), repeatStart, TJump::Else, false);
        } else if (!jumps.Decides) {
            take(Landing(jumps.Holds, place.Line, state.RepeatStart, TOutcome::None), state.RepeatStart, jumps.Holds,
                true);
        } else {
            if (CanHold(form))
                take(Landing(jumps.Holds, place.Line, state.RepeatStart, TOutcome::Holds), state.RepeatStart,
                    jumps.Holds, true);
            take(Landing(jumps.Fails, place.Line, state.RepeatStart, TOutcome::Fails), state.RepeatStart, jumps.Fails,
                true);
        }
    }

    // By place: each place's count, their sums as where each begins, the moves put there
    // (which moves each begin on to the next's), and the beginnings shifted back.
    m_MoveStart.assign(places + 1, 0);
    for (const auto& [from, move] : found)
        ++m_MoveStart[from + 1];
    for (std::size_t p = 0; p < places; ++p)
        m_MoveStart[p + 1] += m_MoveStart[p];
    m_Moves.resize(found.size());
    for (const auto& [from, move] : found)
        m_Moves[m_MoveStart[from]++] = move;
    for (std::size_t p = places; p > 0; --p)
        m_MoveStart[p] = m_MoveStart[p - 1];
    m_MoveStart[0] = 0;
}

TForm TCursorPaths::FormAt(TPlace place) const
{
    const TForm decoded = m_Forms[static_cast<std::size_t>(place.Line)];
    if (place.From == TTestsFrom::First && EndsBody(place.Line, m_EndLine))
        return TForm::BodyEnd;
    return LandingForms[static_cast<std::size_t>(place.From)][static_cast<std::size_t>(decoded)];
}

bool TCursorPaths::Decides(TPlace place) const
{
    const TStatement statement = InfoOf(FormAt(place)).Statement;
    return JumpsOf(statement).Decides;
}

std::span<const TMove> TCursorPaths::MovesFrom(TPlace place) const
{
    const std::size_t index = Index(place);
    if (m_MoveStart.empty())
        return {};
    return std::span<const TMove>(m_Moves).subspan(m_MoveStart[index], m_MoveStart[index + 1] - m_MoveStart[index]);
}

TMove TCursorPaths::NewBodyLine(int64_t line, TOutcome outcome) const
{
    if (EndsBody(line, m_EndLine) || line >= LineCount())
        return {{}, true, outcome};
    return {{static_cast<int32_t>(line), TTestsFrom::First}, false, outcome};
}

TMove TCursorPaths::Landing(TJump jump, int64_t from, int64_t repeatStart, TOutcome outcome) const
{
    // A landing behind the program's last line (or above line 0, which no line number
    // gives) ends the body: the text there is empty, and the line below is past "end.".
    const int64_t line = LandingOf(jump, from, repeatStart);
    if (line < 0 || line >= LineCount())
        return {{}, true, outcome};
    return {{static_cast<int32_t>(line), RuleOf(jump).From}, false, outcome};
}

} // namespace kindra::flow
