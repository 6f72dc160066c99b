#include "interpreter/Statements.h"

#include "interpreter/Trace.h"

#include <algorithm>
#include <cstdint>

// The body lines run as threaded code: every statement form has a label of its own, each
// label ends by jumping straight to the label of the next line's form, and the operator
// and operand kinds are fixed in each label. A label's address and "goto *" are a GNU
// extension, which both compilers the project builds with have.
#if defined(__clang__)
#pragma clang diagnostic ignored "-Wgnu-label-as-value"
#elif defined(__GNUC__)
#pragma GCC diagnostic ignored "-Wpedantic"
#endif

namespace kindra {
namespace {

constexpr int FormCount = static_cast<int>(TForm::Count);

// The six tests in order, and where in that order a landing line's tests begin: after
// "else" (the first test) at the second, after "until" (the third) at the fourth,
// after "if" (the fourth) at the fifth.
enum class TTestsFrom { First, AfterElse, AfterUntil, AfterIf };

// Whether the tests from `from` on execute the statement of a line of the form.
constexpr bool RunsFrom(int form, TTestsFrom from)
{
    constexpr int FirstTest[] = {1, 2, 4, 5};
    const int first = FirstTest[static_cast<int>(from)];
    if (form == static_cast<int>(TForm::Else))
        return first <= 1;
    if (form == static_cast<int>(TForm::Repeat))
        return first <= 2;
    if (form >= static_cast<int>(TForm::Until) && form < static_cast<int>(TForm::If))
        return first <= 3;
    if (form >= static_cast<int>(TForm::If) && form < static_cast<int>(TForm::DivideByConstant))
        return first <= 4;
    if (form == static_cast<int>(TForm::AssignPlain) || form == static_cast<int>(TForm::AssignPlain) + FormLeftConstant)
        return first <= 5;
    if ((form >= static_cast<int>(TForm::AssignOperation) && form < static_cast<int>(TForm::Until)) ||
        form == static_cast<int>(TForm::DivideByConstant) || form == static_cast<int>(TForm::DivideByNegativeConstant))
        return first <= 6;
    return false;
}

// Keeps a branch of the interpreted program a branch of the processor: a conditional
// move in its place would make every later line wait for the condition's operands,
// where a predicted branch lets the processor run on.
#define KINDRA_KEEP_BRANCH() __asm__ volatile("")

template <bool Logged, bool Traced>
uint64_t RunLines(TInterpreter& in, int32_t& cursor, uint64_t budget)
{
    // The label of each form, and the label that passes a line over.
#define KINDRA_L4(base) &&L##base##_0, &&L##base##_1, &&L##base##_2, &&L##base##_3
#define KINDRA_LABELS                                                                                          \
    &&LNone, &&LElse, &&LRepeat, &&LNone, &&LPlain_0, &&LNone, &&LPlain_2, &&LNone, &&LNone, &&LNone, &&LNone,  \
        &&LNone, &&LNone, &&LNone, &&LNone, &&LNone, KINDRA_L4(16), KINDRA_L4(20), KINDRA_L4(24), KINDRA_L4(28), \
        KINDRA_L4(32), KINDRA_L4(36), KINDRA_L4(40), KINDRA_L4(44), KINDRA_L4(48), KINDRA_L4(52), KINDRA_L4(56),  \
        KINDRA_L4(60), &&LDivideByConstant, &&LDivideByNegativeConstant, &&LBodyEnd
    static const void* const labels[FormCount] = {KINDRA_LABELS};
#undef KINDRA_LABELS
#undef KINDRA_L4
    // One table per place a line's tests may begin: the form's label where those tests
    // run its statement, else the label that passes it over.
    struct TTables {
        const void* From[4][FormCount];
    };
    static const TTables tables = [] {
        TTables t{};
        for (int from = 0; from < 4; ++from) {
            for (int form = 0; form < FormCount; ++form)
                t.From[from][form] = RunsFrom(form, static_cast<TTestsFrom>(from)) ? labels[form] : labels[0];
        }
        // A body form only: a new body line there ends the work.
        t.From[0][static_cast<int>(TForm::BodyEnd)] = labels[static_cast<int>(TForm::BodyEnd)];
        return t;
    }();
    const void* const* const first = tables.From[0];
    const void* const* const afterElse = tables.From[1];
    const void* const* const afterUntil = tables.From[2];
    const void* const* const afterIf = tables.From[3];

    const TProgramView program = in.Program.View();
    // Every line up to the one above "end." is a line of the program ("end." is one).
    const int32_t lastLine = in.SectionLines.EndLine - 1;
    if (lastLine < 0 || cursor < 0 || cursor > lastLine || budget == 0)
        return 0;
    const TLineCode* const code = program.Data;
    // The number of lines a landing may read: the program and its padding.
    const auto padLines = static_cast<uint32_t>(program.Size + TProgramView::LinePadding);
    const TLineCode* line = code + cursor;
    // Where "until" jumps back to, the line behind the latest "repeat": none when that
    // line lies behind the program (a "repeat" of an earlier, longer program).
    const TLineCode* repeatLanding =
        static_cast<uint32_t>(in.RepeatStart) + 1 < padLines ? code + (in.RepeatStart + 1) : nullptr;
    // The body lines that may still begin after the one at the cursor.
    uint64_t left = budget - 1;
    // The result of the latest "until", kept in a register and written back to its cell
    // when the slice ends: nothing reads it while the body runs.
    bool untilResult = in.UntilResult;
#define KINDRA_KEEP_UNTIL_RESULT() in.UntilResult = untilResult
    // The line number at the cursor, for the log, the trace and the error.
    const auto at = [&line, code] { return static_cast<int32_t>(line - code); };

    // A new body line, dispatched on its body form: the budget is tested here, the end
    // of the body by the body form of "end." and the lines below it.
#define KINDRA_NEXT_LINE()                                                                                     \
    ++line;                                                                                                    \
    if (__builtin_sub_overflow(left, 1, &left))                                                                \
        goto budgetSpent;                                                                                      \
    KINDRA_BODY_LINE()
#define KINDRA_BODY_LINE()                                                                                     \
    if constexpr (Traced) {                                                                                    \
        if (line->BodyForm != TForm::BodyEnd)                                                                  \
            in.Trace->Line(at());                                                                              \
    }                                                                                                          \
    goto* first[static_cast<int>(line->BodyForm)];
    // The landing line at the cursor, within the program or its padding; its tests go on
    // from `table`'s place.
#define KINDRA_LAND(table)                                                                                     \
    if constexpr (Traced) {                                                                                    \
        if (table[static_cast<int>(line->Form)] != labels[0])                                                  \
            in.Trace->Line(at());                                                                              \
    }                                                                                                          \
    goto* table[static_cast<int>(line->Form)];

    KINDRA_BODY_LINE()

LNone:
    KINDRA_NEXT_LINE()
    // "else": reached after the then-statement ran; skips the else-statement.
LElse:
    line += 2;
    KINDRA_LAND(afterElse)
LRepeat:
    in.RepeatStart = at();
    repeatLanding = line + 1;
    detail::BodyLog<Logged>(in, LogStructures, TFixedLine::StartOfRepeat, at());
    KINDRA_NEXT_LINE()
LPlain_0:
    AssignPlain<static_cast<int>(TForm::AssignPlain), Logged, Traced>(in, *line, at());
    KINDRA_NEXT_LINE()
LPlain_2:
    AssignPlain<static_cast<int>(TForm::AssignPlain) + FormLeftConstant, Logged, Traced>(in, *line, at());
    KINDRA_NEXT_LINE()
LDivideByConstant:
    AssignDivideByConstant<false, Logged, Traced>(in, *line, at());
    KINDRA_NEXT_LINE()
LDivideByNegativeConstant:
    AssignDivideByConstant<true, Logged, Traced>(in, *line, at());
    KINDRA_NEXT_LINE()
LBodyEnd:
    // Not begun after all.
    ++left;
    goto done;

    // The label names carry the form's code: L16_1 is form 16 + 1.
#define KINDRA_FOUR(base, body) body(base, 0) body(base, 1) body(base, 2) body(base, 3)
#define KINDRA_OPERATION(base, kinds)                                                                          \
    L##base##_##kinds:                                                                                         \
    if (!AssignOperation<(base) + (kinds), Logged, Traced>(in, *line, at())) [[unlikely]]                      \
        goto zeroDivisor;                                                                                      \
    KINDRA_NEXT_LINE()
    // "until" / condition: back behind the latest "repeat" executed, or on to the
    // condition line. Jumping back lands on the line behind the latest "repeat", which
    // an earlier run may have left outside this program.
#define KINDRA_UNTIL(base, kinds)                                                                              \
    L##base##_##kinds:                                                                                         \
    untilResult = detail::ConditionHolds<(base) + (kinds)>(in, *line);                                         \
    if (!untilResult) {                                                                                        \
        KINDRA_KEEP_BRANCH();                                                                                  \
        detail::BodyLog<Logged>(in, LogStructures, TFixedLine::JumpToRepeat, in.RepeatStart + 1);             \
        if (repeatLanding == nullptr) [[unlikely]]                                                             \
            goto untilBehind;                                                                                  \
        line = repeatLanding;                                                                                  \
        KINDRA_LAND(afterUntil)                                                                                \
    }                                                                                                          \
    ++line;                                                                                                    \
    detail::BodyLog<Logged>(in, LogStructures, TFixedLine::EndOfRepeat, at());                                 \
    KINDRA_LAND(afterUntil)
    // "if" / condition / "then" / statement / "else" / statement
#define KINDRA_IF(base, kinds)                                                                                 \
    L##base##_##kinds:                                                                                         \
    detail::BodyLog<Logged>(in, LogStructures, TFixedLine::StartOfIf, at());                                   \
    in.IfResult = detail::ConditionHolds<(base) + (kinds)>(in, *line);                                         \
    if (in.IfResult) {                                                                                         \
        KINDRA_KEEP_BRANCH();                                                                                  \
        line += 3;                                                                                             \
        detail::BodyLog<Logged>(in, LogStructures, TFixedLine::IfToThen, at());                                \
        KINDRA_LAND(afterIf)                                                                                   \
    }                                                                                                          \
    line += 5;                                                                                                 \
    detail::BodyLog<Logged>(in, LogStructures, TFixedLine::IfToElse, at());                                    \
    KINDRA_LAND(afterIf)
    KINDRA_FOUR(16, KINDRA_OPERATION)
    KINDRA_FOUR(20, KINDRA_OPERATION)
    KINDRA_FOUR(24, KINDRA_OPERATION)
    KINDRA_FOUR(28, KINDRA_OPERATION)
    KINDRA_FOUR(32, KINDRA_UNTIL)
    KINDRA_FOUR(36, KINDRA_UNTIL)
    KINDRA_FOUR(40, KINDRA_UNTIL)
    KINDRA_FOUR(44, KINDRA_UNTIL)
    KINDRA_FOUR(48, KINDRA_IF)
    KINDRA_FOUR(52, KINDRA_IF)
    KINDRA_FOUR(56, KINDRA_IF)
    KINDRA_FOUR(60, KINDRA_IF)
#undef KINDRA_FOUR
#undef KINDRA_OPERATION
#undef KINDRA_UNTIL
#undef KINDRA_IF

untilBehind: {
    // The "until" jumped behind the program (to a "repeat" of an earlier, longer one):
    // nothing to land on there, and the cursor moves on below it, past the body (a walk
    // then stands on the line it jumped to). RepeatStart is a line number, so never below
    // 0; were it, the body would end here all the same.
    const int64_t below = int64_t {in.RepeatStart} + 2;
    cursor = below > lastLine ? static_cast<int32_t>(std::min<int64_t>(below, INT32_MAX)) : lastLine + 1;
    RefreshWatch(in);
    KINDRA_KEEP_UNTIL_RESULT();
    return budget - left;
}

budgetSpent:
    left = 0;
done:
    cursor = at();
    RefreshWatch(in);
    KINDRA_KEEP_UNTIL_RESULT();
    return budget - left;

zeroDivisor:
    // The lines before this one in the slice have refreshed the grid.
    if (budget - left > 1)
        RefreshWatch(in);
    FailDivision(in, *line, at());
    if (!in.LastError.Stopped) {
        KINDRA_NEXT_LINE()
    }
    cursor = at();
    KINDRA_KEEP_UNTIL_RESULT();
    return budget - left;
#undef KINDRA_KEEP_UNTIL_RESULT
#undef KINDRA_LAND
#undef KINDRA_BODY_LINE
#undef KINDRA_NEXT_LINE
}

} // namespace

uint64_t ExecuteBodyLines(TInterpreter& in, int32_t& cursor, uint64_t budget)
{
    if (in.Trace != nullptr)
        return RunLines<true, true>(in, cursor, budget);
    if (in.BodyLogged)
        return RunLines<true, false>(in, cursor, budget);
    return RunLines<false, false>(in, cursor, budget);
}

void ExecuteBodyLine(TInterpreter& in, int32_t& cursor)
{
    int32_t at = cursor;
    if (ExecuteBodyLines(in, at, 1) == 0)
        return;
    cursor = in.LastError.Stopped ? at : at - 1;
}

} // namespace kindra
