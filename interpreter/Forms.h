#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

namespace kindra {

// The statements a decoded line may carry, each with the place of its test among the six
// tests of a body line's work (1: "else", 2: "repeat", 3: "until", 4: "if", 5: the plain
// assignment, 6: the operation assignment); Pass and BodyEnd run no test.
//  - Pass: a line the body line work passes over.
//  - DivideByConstant, DivideByNegativeConstant: "/" on a variable and a constant
//    divisor other than -1, 0 and 1, run by multiplication (see DivisorOf).
//  - BodyEnd: only ever a body form, that of "end.", every line below it and the line
//    behind the program: a new body line there ends the body's work.
#define KINDRA_STATEMENTS(X)                                                                                  \
    X(Pass, 0)                                                                                                 \
    X(Else, 1)                                                                                                 \
    X(Repeat, 2)                                                                                               \
    X(Until, 3)                                                                                                \
    X(If, 4)                                                                                                   \
    X(Plain, 5)                                                                                                \
    X(Operation, 6)                                                                                            \
    X(DivideByConstant, 6)                                                                                     \
    X(DivideByNegativeConstant, 6)                                                                             \
    X(BodyEnd, 0)

// Every form a line is run in, decided once when the run begins: its statement, the
// operator or comparison fixed in it, and whether each operand is a constant (else a
// variable's slot). The four operand kinds of a statement and operator follow one
// another in the order VV, VC, CV, CC (left constant * 2 + right constant), and the
// operators of a statement in the order of OperatorAt or ComparisonAt, so that the
// decoder finds a form by adding to the statement's first one (FormOf). This one list
// makes the enum, the form table, the run loop's labels or cases and its landing
// tables; the static_asserts below check that they agree.
//
// X(Name, Statement, Op, LeftConstant, RightConstant)
#define KINDRA_FORM_KINDS(X, name, statement, op)                                                             \
    X(name##VV, statement, op, false, false)                                                                   \
    X(name##VC, statement, op, false, true)                                                                    \
    X(name##CV, statement, op, true, false)                                                                    \
    X(name##CC, statement, op, true, true)
#define KINDRA_FORMS(X)                                                                                       \
    X(None, Pass, '\0', false, false)                                                                          \
    X(Else, Else, '\0', false, false)                                                                          \
    X(Repeat, Repeat, '\0', false, false)                                                                      \
    X(CopyVariable, Plain, '\0', false, false)                                                                 \
    X(CopyConstant, Plain, '\0', true, false)                                                                  \
    KINDRA_FORM_KINDS(X, Add, Operation, '+')                                                                  \
    KINDRA_FORM_KINDS(X, Subtract, Operation, '-')                                                             \
    KINDRA_FORM_KINDS(X, Multiply, Operation, '*')                                                             \
    KINDRA_FORM_KINDS(X, Divide, Operation, '/')                                                               \
    KINDRA_FORM_KINDS(X, UntilGreater, Until, '>')                                                             \
    KINDRA_FORM_KINDS(X, UntilLess, Until, '<')                                                                \
    KINDRA_FORM_KINDS(X, UntilEqual, Until, '=')                                                               \
    KINDRA_FORM_KINDS(X, UntilNever, Until, '\0')                                                              \
    KINDRA_FORM_KINDS(X, IfGreater, If, '>')                                                                   \
    KINDRA_FORM_KINDS(X, IfLess, If, '<')                                                                      \
    KINDRA_FORM_KINDS(X, IfEqual, If, '=')                                                                     \
    KINDRA_FORM_KINDS(X, IfNever, If, '\0')                                                                    \
    X(DivideByConstant, DivideByConstant, '/', false, true)                                                    \
    X(DivideByNegativeConstant, DivideByNegativeConstant, '/', false, true)                                    \
    X(BodyEnd, BodyEnd, '\0', false, false)

// The pairs of lines a loop or an if construction is made of, run as one form: an
// assignment followed by the "until" that closes its loop, or by the "else" behind a
// then-statement. The pair's form stands on the assignment's line (as its Form and its
// BodyForm), chosen when the run decodes the program (TProgram::Load) where the line below
// is a body line of that "until" or "else"; the line below keeps its own forms. Worked
// from any place in the six tests, a fused form is its assignment: the landing tables
// treat it as that statement. Its work is the assignment's, then the line below as a new
// body line (budget, trace entry, log lines as the pair runs unfused), without a dispatch
// between them; an "until" whose loop is the assignment alone jumps straight back to it.
//
// X(Name, First, FirstStatement, Second, SecondStatement)
#define KINDRA_FUSED_ROW(X, first, statement)                                                                 \
    X(first##ThenUntilGreaterVV, first, statement, UntilGreaterVV, Until)                                      \
    X(first##ThenUntilGreaterVC, first, statement, UntilGreaterVC, Until)                                      \
    X(first##ThenUntilLessVV, first, statement, UntilLessVV, Until)                                            \
    X(first##ThenUntilLessVC, first, statement, UntilLessVC, Until)                                            \
    X(first##ThenUntilEqualVV, first, statement, UntilEqualVV, Until)                                          \
    X(first##ThenUntilEqualVC, first, statement, UntilEqualVC, Until)                                          \
    X(first##ThenElse, first, statement, Else, Else)
#define KINDRA_FUSED_FORMS(X)                                                                                 \
    KINDRA_FUSED_ROW(X, CopyVariable, Plain)                                                                   \
    KINDRA_FUSED_ROW(X, CopyConstant, Plain)                                                                   \
    KINDRA_FUSED_ROW(X, AddVV, Operation)                                                                      \
    KINDRA_FUSED_ROW(X, AddVC, Operation)                                                                      \
    KINDRA_FUSED_ROW(X, SubtractVV, Operation)                                                                 \
    KINDRA_FUSED_ROW(X, SubtractVC, Operation)                                                                 \
    KINDRA_FUSED_ROW(X, MultiplyVV, Operation)                                                                 \
    KINDRA_FUSED_ROW(X, MultiplyVC, Operation)                                                                 \
    KINDRA_FUSED_ROW(X, DivideByConstant, DivideByConstant)                                                    \
    KINDRA_FUSED_ROW(X, DivideByNegativeConstant, DivideByNegativeConstant)

enum class TStatement : uint8_t {
#define KINDRA_STATEMENT_ENUM(name, test) name,
    KINDRA_STATEMENTS(KINDRA_STATEMENT_ENUM)
#undef KINDRA_STATEMENT_ENUM
};

enum class TForm : uint8_t {
#define KINDRA_FORM_ENUM(name, statement, op, leftConstant, rightConstant) name,
    KINDRA_FORMS(KINDRA_FORM_ENUM)
#undef KINDRA_FORM_ENUM
#define KINDRA_FUSED_ENUM(name, first, firstStatement, second, secondStatement) name,
    KINDRA_FUSED_FORMS(KINDRA_FUSED_ENUM)
#undef KINDRA_FUSED_ENUM
    Count
};

inline constexpr std::size_t FormCount = static_cast<std::size_t>(TForm::Count);
// The forms of single lines, which the decoder gives (FormOf, DecodeLine); the fused
// forms follow them.
inline constexpr std::size_t LineFormCount = static_cast<std::size_t>(TForm::BodyEnd) + 1;
static_assert(FormCount <= 256, "a form is one byte");

struct TFormInfo {
    TStatement Statement;
    char Op; // the operator or the comparison; '\0' for a comparison that never holds
    bool LeftConstant;
    bool RightConstant;
};

namespace detail {

inline constexpr TFormInfo LineFormInfo[] = {
#define KINDRA_FORM_INFO(name, statement, op, leftConstant, rightConstant)                                    \
    {TStatement::statement, op, leftConstant, rightConstant},
    KINDRA_FORMS(KINDRA_FORM_INFO)
#undef KINDRA_FORM_INFO
};
static_assert(std::size(LineFormInfo) == LineFormCount);

} // namespace detail

// A fused form's information is its first line's: the assignment it is worked as.
inline constexpr TFormInfo FormInfo[] = {
#define KINDRA_FORM_INFO(name, statement, op, leftConstant, rightConstant)                                    \
    {TStatement::statement, op, leftConstant, rightConstant},
    KINDRA_FORMS(KINDRA_FORM_INFO)
#undef KINDRA_FORM_INFO
#define KINDRA_FUSED_INFO(name, first, firstStatement, second, secondStatement)                               \
    detail::LineFormInfo[static_cast<std::size_t>(TForm::first)],
    KINDRA_FUSED_FORMS(KINDRA_FUSED_INFO)
#undef KINDRA_FUSED_INFO
};
static_assert(std::size(FormInfo) == FormCount);

constexpr const TFormInfo& InfoOf(TForm form) { return FormInfo[static_cast<std::size_t>(form)]; }

// The two line forms a fused form is made of; a line's own form and None for any other.
struct TFusedPair {
    TForm First;
    TForm Second;
};
inline constexpr TFusedPair FusedPairs[] = {
#define KINDRA_LINE_PAIR(name, statement, op, leftConstant, rightConstant) {TForm::name, TForm::None},
    KINDRA_FORMS(KINDRA_LINE_PAIR)
#undef KINDRA_LINE_PAIR
#define KINDRA_FUSED_PAIR(name, first, firstStatement, second, secondStatement) {TForm::first, TForm::second},
    KINDRA_FUSED_FORMS(KINDRA_FUSED_PAIR)
#undef KINDRA_FUSED_PAIR
};
static_assert(std::size(FusedPairs) == FormCount);

constexpr const TFusedPair& PairOf(TForm form) { return FusedPairs[static_cast<std::size_t>(form)]; }

// The fused form of a line of form `first` above a body line of form `second`; None
// where the two are not fused.
inline constexpr auto FusedForms = [] {
    std::array<std::array<TForm, LineFormCount>, LineFormCount> table{};
    for (std::size_t form = LineFormCount; form < FormCount; ++form) {
        const TFusedPair& pair = FusedPairs[form];
        table[static_cast<std::size_t>(pair.First)][static_cast<std::size_t>(pair.Second)] = static_cast<TForm>(form);
    }
    return table;
}();

constexpr TForm FusedFormOf(TForm first, TForm second)
{
    const auto f = static_cast<std::size_t>(first);
    const auto s = static_cast<std::size_t>(second);
    return f < LineFormCount && s < LineFormCount ? FusedForms[f][s] : TForm::None;
}

// The place of the statement's test among the six; 0 for one that runs no test.
constexpr int TestOf(TStatement statement)
{
    switch (statement) {
#define KINDRA_STATEMENT_TEST(name, test)                                                                     \
    case TStatement::name: return test;
        KINDRA_STATEMENTS(KINDRA_STATEMENT_TEST)
#undef KINDRA_STATEMENT_TEST
    }
    return 0;
}

// "+", "-", "*", "/" -> 0 to 3; -1 for any other character.
constexpr int OperatorIndex(char op)
{
    switch (op) {
    case '+': return 0;
    case '-': return 1;
    case '*': return 2;
    case '/': return 3;
    default: return -1;
    }
}
inline constexpr char OperatorAt[4] = {'+', '-', '*', '/'};

// ">", "<", "=" -> 0 to 2; 3 for any other character (a comparison that never holds).
constexpr int ComparisonIndex(char op)
{
    switch (op) {
    case '>': return 0;
    case '<': return 1;
    case '=': return 2;
    default: return 3;
    }
}
inline constexpr char ComparisonAt[4] = {'>', '<', '=', '\0'};

namespace detail {

constexpr std::size_t FirstFormOf(TStatement statement)
{
    for (std::size_t form = 0; form < FormCount; ++form) {
        if (FormInfo[form].Statement == statement)
            return form;
    }
    return FormCount;
}

} // namespace detail

// The form of a statement with the operator (OperatorAt) or comparison (ComparisonAt)
// of index `op` and the operands' kinds; `op` is 0 for a statement without one.
constexpr TForm FormOf(TStatement statement, int op, bool leftConstant, bool rightConstant)
{
    const std::size_t first = detail::FirstFormOf(statement);
    switch (statement) {
    case TStatement::Operation:
    case TStatement::Until:
    case TStatement::If:
        return static_cast<TForm>(first + static_cast<std::size_t>(op) * 4 + (leftConstant ? 2u : 0u) +
                                  (rightConstant ? 1u : 0u));
    case TStatement::Plain: return static_cast<TForm>(first + (leftConstant ? 1u : 0u));
    case TStatement::Pass:
    case TStatement::Else:
    case TStatement::Repeat:
    case TStatement::DivideByConstant:
    case TStatement::DivideByNegativeConstant:
    case TStatement::BodyEnd: break;
    }
    return static_cast<TForm>(first);
}

namespace detail {

// Every combination the decoder asks for lands on a form of that statement, operator
// and operand kinds, and every form is reached by one.
constexpr bool FormsAgree()
{
    std::array<int, FormCount> reached{};
    const auto check = [&reached](TStatement statement, int op, char opChar, bool left, bool right,
                           bool kindsMatter, bool leftMatters) {
        const auto form = static_cast<std::size_t>(FormOf(statement, op, left, right));
        if (form >= LineFormCount)
            return false;
        const TFormInfo& info = FormInfo[form];
        ++reached[form];
        return info.Statement == statement && info.Op == opChar &&
               (!(kindsMatter || leftMatters) || info.LeftConstant == left) &&
               (!kindsMatter || info.RightConstant == right);
    };
    for (int k = 0; k < 4; ++k) {
        const bool left = (k & 2) != 0;
        const bool right = (k & 1) != 0;
        for (int op = 0; op < 4; ++op) {
            if (!check(TStatement::Operation, op, OperatorAt[op], left, right, true, true) ||
                !check(TStatement::Until, op, ComparisonAt[op], left, right, true, true) ||
                !check(TStatement::If, op, ComparisonAt[op], left, right, true, true))
                return false;
        }
    }
    for (const bool left : {false, true}) {
        if (!check(TStatement::Plain, 0, '\0', left, false, false, true))
            return false;
    }
    for (const TStatement single : {TStatement::Pass, TStatement::Else, TStatement::Repeat, TStatement::BodyEnd})
        if (!check(single, 0, '\0', false, false, false, false))
            return false;
    if (!check(TStatement::DivideByConstant, 0, '/', false, true, true, true) ||
        !check(TStatement::DivideByNegativeConstant, 0, '/', false, true, true, true))
        return false;
    for (std::size_t form = 0; form < LineFormCount; ++form) {
        if (reached[form] != 1)
            return false;
    }
    return true;
}
static_assert(FormsAgree(), "the form list and FormOf disagree");

// Every fused form is an assignment above an "until" or "else" that the forms of the
// two lines give: worked from any place in the tests, the pair runs as its two lines.
constexpr bool FusedFormsAgree()
{
    for (std::size_t form = LineFormCount; form < FormCount; ++form) {
        const TFusedPair& pair = FusedPairs[form];
        const TStatement first = InfoOf(pair.First).Statement;
        const TStatement second = InfoOf(pair.Second).Statement;
        const bool assigns = first == TStatement::Plain || first == TStatement::Operation ||
                             first == TStatement::DivideByConstant || first == TStatement::DivideByNegativeConstant;
        if (!assigns || (second != TStatement::Until && second != TStatement::Else) ||
            static_cast<std::size_t>(pair.First) >= LineFormCount ||
            static_cast<std::size_t>(pair.Second) >= LineFormCount ||
            FusedFormOf(pair.First, pair.Second) != static_cast<TForm>(form) ||
            InfoOf(static_cast<TForm>(form)).Statement != first ||
            (InfoOf(pair.First).Op == '/' && first == TStatement::Operation))
            return false;
    }
    return true;
}
static_assert(FusedFormsAgree(), "a fused form that is not an assignment above an until or else");

} // namespace detail

// Where in the six tests a line's work begins: a new body line at the first; a landing
// line after "else" (test 1) at the second, after "until" (test 3) at the fourth, after
// "if" (test 4) at the fifth.
enum class TTestsFrom : uint8_t { First, AfterElse, AfterUntil, AfterIf };
inline constexpr std::size_t TestsFromCount = 4;

// The form each form is worked in when the tests begin at `from`: the form itself where
// those tests reach its statement, else None. A body line's BodyEnd stays BodyEnd; a
// landing line's form is never BodyEnd.
// The first of the six tests a line's work runs from `from`.
constexpr int FirstTestOf(TTestsFrom from)
{
    constexpr int FirstTest[TestsFromCount] = {1, 2, 4, 5};
    return FirstTest[static_cast<std::size_t>(from)];
}

constexpr std::array<TForm, FormCount> FormsFrom(TTestsFrom from)
{
    const int first = FirstTestOf(from);
    std::array<TForm, FormCount> forms{};
    for (std::size_t form = 0; form < FormCount; ++form) {
        const int test = TestOf(FormInfo[form].Statement);
        forms[form] = test != 0 && test >= first ? static_cast<TForm>(form) : TForm::None;
    }
    if (from == TTestsFrom::First)
        forms[static_cast<std::size_t>(TForm::BodyEnd)] = TForm::BodyEnd;
    return forms;
}

inline constexpr std::array<std::array<TForm, FormCount>, TestsFromCount> LandingForms = {
    FormsFrom(TTestsFrom::First), FormsFrom(TTestsFrom::AfterElse), FormsFrom(TTestsFrom::AfterUntil),
    FormsFrom(TTestsFrom::AfterIf)};

// How the statements move the cursor: the one description of it, which the run loop
// (interpreter/BodyLinesLoop.inc) is written from and a drawing of the run's path reads.
//
// Every statement's work but a jump's ends with the line below (NextBodyLine), a new
// body line, whose tests begin at the first. A jump lands Distance lines from the
// statement's line, or for BackToRepeat from the latest "repeat" executed (RepeatStart,
// which a fresh interpreter holds as 0 and each run keeps from the one before), and the
// landing line's tests go on from From:
//
//   "else"                     -> line + 2, from the second test (the else-statement is
//                                 skipped)
//   "if" holds / does not hold -> line + 3 / line + 5, from the fifth: the then- or
//                                 else-statement, run if it is an assignment
//   "until" holds              -> line + 1, the condition line, from the fourth
//   "until" does not hold      -> RepeatStart + 1, from the fourth
//
// The body's work ends at a new body line from "end." on (EndsBody) and at a landing
// behind the program's last line: the text there is empty, so nothing would run on it,
// and the line below it is past "end." too.
//
// X(Name, Distance, From, FromRepeatStart)
#define KINDRA_JUMPS(X)                                                                                       \
    X(Else, 2, AfterElse, false)                                                                               \
    X(IfToThen, 3, AfterIf, false)                                                                             \
    X(IfToElse, 5, AfterIf, false)                                                                             \
    X(EndOfRepeat, 1, AfterUntil, false)                                                                       \
    X(BackToRepeat, 1, AfterUntil, true)

enum class TJump : uint8_t {
#define KINDRA_JUMP_ENUM(name, distance, from, fromRepeatStart) name,
    KINDRA_JUMPS(KINDRA_JUMP_ENUM)
#undef KINDRA_JUMP_ENUM
};

struct TJumpRule {
    int32_t Distance;
    TTestsFrom From;
    bool FromRepeatStart; // counted from RepeatStart rather than the statement's line
};

inline constexpr TJumpRule JumpRules[] = {
#define KINDRA_JUMP_RULE(name, distance, from, fromRepeatStart) {distance, TTestsFrom::from, fromRepeatStart},
    KINDRA_JUMPS(KINDRA_JUMP_RULE)
#undef KINDRA_JUMP_RULE
};

// The line a jump from `line` lands on, RepeatStart being `repeatStart`; wide, so that
// no jump wraps.
constexpr int64_t LandingOf(TJump jump, int64_t line, int64_t repeatStart)
{
    const TJumpRule& rule = JumpRules[static_cast<std::size_t>(jump)];
    return (rule.FromRepeatStart ? repeatStart : line) + rule.Distance;
}

constexpr const TJumpRule& RuleOf(TJump jump) { return JumpRules[static_cast<std::size_t>(jump)]; }

inline constexpr int32_t NextBodyLine = 1;

// Whether a new body line at `line` ends the body's work: it is "end." or below it.
constexpr bool EndsBody(int64_t line, int32_t endLine) { return line >= endLine; }

// The jumps a statement makes: Holds when its condition holds, or always for "else";
// Fails when it does not hold. A statement without a jump moves on to the line below.
struct TStatementJumps {
    bool Jumps = false;
    bool Decides = false; // a condition chooses between Holds and Fails
    TJump Holds = TJump::Else;
    TJump Fails = TJump::Else;
};

constexpr TStatementJumps JumpsOf(TStatement statement)
{
    switch (statement) {
    case TStatement::Else: return {true, false, TJump::Else, TJump::Else};
    case TStatement::If: return {true, true, TJump::IfToThen, TJump::IfToElse};
    case TStatement::Until: return {true, true, TJump::EndOfRepeat, TJump::BackToRepeat};
    case TStatement::Pass:
    case TStatement::Repeat:
    case TStatement::Plain:
    case TStatement::Operation:
    case TStatement::DivideByConstant:
    case TStatement::DivideByNegativeConstant:
    case TStatement::BodyEnd: break;
    }
    return {};
}

// Whether the form's condition can hold at all: a comparison on a character other than
// ">", "<" and "=" never does, so such an "if" or "until" always makes its Fails jump.
constexpr bool CanHold(TForm form) { return InfoOf(form).Op != '\0'; }

namespace detail {

// A jump's landing tests begin after the test of the statement that made it, so a
// landing never runs that statement again before the cursor moves on.
constexpr bool JumpsAgree()
{
    for (const TStatement statement : {TStatement::Else, TStatement::If, TStatement::Until}) {
        const TStatementJumps jumps = JumpsOf(statement);
        for (const TJump jump : {jumps.Holds, jumps.Fails}) {
            const TJumpRule& rule = RuleOf(jump);
            if (rule.Distance < 1 || FirstTestOf(rule.From) != TestOf(statement) + 1)
                return false;
        }
    }
    return true;
}
static_assert(JumpsAgree(), "a jump's landing begins its tests elsewhere than after its statement's");

} // namespace detail

} // namespace kindra
