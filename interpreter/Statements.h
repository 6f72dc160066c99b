#pragma once

#include "interpreter/Interpreter.h"
#include "interpreter/Log.h"
#include "interpreter/Trace.h"

#include <cstdint>
#include <string_view>

// The run's inner loop: inlined into the driver so that its cursor stays in a register.
#define KINDRA_HOT_INLINE [[gnu::always_inline]] inline

namespace kindra {

// Every statement works on the line at the cursor of the program decoded by
// PrepareRun, and may move the cursor. The body line work is defined here, inline,
// because a run may execute it hundreds of millions of times; what is rare (log lines,
// the division error) is out of line.

// declaration -> letter { "," letter } ":" type
// Declares the lower-case letters before the line's first ":" with the text after its
// last ":" as their type, logging one record per letter. Declares at most `budget`
// letters, starting with the letter at `from` (a character position); returns where
// the next call goes on, or npos when the line is done. A line without ":" declares
// nothing.
std::size_t DeclareLetters(TInterpreter& in, std::string_view line, int32_t lineNumber, std::size_t from,
    uint64_t& budget);

// The whole declaration line, one trace entry when the run keeps a trace.
void DeclareLine(TInterpreter& in, std::string_view line, int32_t lineNumber);

namespace detail {

// The zero divisor of an operation assignment: the target takes the operation's result
// and the error is reported with the statement's line.
void FailOperation(TInterpreter& in, int target, int32_t value, int32_t cursor);

// An operand's value as the line's form says: the variable's slot or the constant itself.
template <bool Constant>
KINDRA_HOT_INLINE int32_t OperandOf(const int32_t* values, int32_t field)
{
    if constexpr (Constant)
        return field;
    else
        return values[field];
}

template <int Form>
inline constexpr int FormIndex = (Form & 15) >> 2;
template <int Form>
inline constexpr bool LeftConstant = (Form & FormLeftConstant) != 0;
template <int Form>
inline constexpr bool RightConstant = (Form & FormRightConstant) != 0;

// ApplyValues with the operator known when the line was decoded; the divisor of "/" is
// not 0 here.
template <char Op>
KINDRA_HOT_INLINE int32_t Operate(int32_t left, int32_t right)
{
    const auto l = static_cast<uint32_t>(left);
    const auto r = static_cast<uint32_t>(right);
    if constexpr (Op == '+')
        return static_cast<int32_t>(l + r);
    else if constexpr (Op == '-')
        return static_cast<int32_t>(l - r);
    else if constexpr (Op == '*')
        return static_cast<int32_t>(l * r);
    else
        // -2147483648 / -1 does not fit: negate through unsigned, giving -2147483648.
        return right == -1 ? static_cast<int32_t>(0u - l) : left / right;
}

// The condition an "if" or "until" line carries: the line below it, decoded.
template <int Form>
KINDRA_HOT_INLINE bool ConditionHolds(const TInterpreter& in, const TLineCode& line)
{
    const int32_t* values = in.VariableTable.Values.data();
    return CompareValues(OperandOf<LeftConstant<Form>>(values, line.Left),
        OperandOf<RightConstant<Form>>(values, line.Right), ComparisonAt[FormIndex<Form>]);
}

// WriteLog, reduced to nothing in a run whose body logs nothing.
template <bool Logged>
KINDRA_HOT_INLINE void BodyLog(TInterpreter& in, LogCategory category, TFixedLine message, int32_t line)
{
    if constexpr (Logged)
        WriteLog(in, category, message, line);
}

template <bool Logged>
KINDRA_HOT_INLINE void BodyRecord(TInterpreter& in, int target, int32_t line)
{
    if constexpr (Logged)
        WriteVariableLog(in, LogAssignments, LetterAt(target), line);
}

// A trace entry for the line, reduced to nothing in a run without a trace.
template <bool Traced>
KINDRA_HOT_INLINE void TraceLine(TInterpreter& in, int32_t line)
{
    if constexpr (Traced)
        in.Trace->Line(line);
}

// The target's new value, when it differs from the one before.
template <bool Traced>
KINDRA_HOT_INLINE void TraceChange(TInterpreter& in, int target, int32_t before, int32_t after)
{
    if constexpr (Traced) {
        if (before != after)
            in.Trace->Change(target, after);
    }
}

} // namespace detail

// "else": reached after the then-statement ran; skips the else-statement.
KINDRA_HOT_INLINE void DoElse(int32_t& cursor) { cursor += 2; }

// "repeat"
template <bool Logged = true>
KINDRA_HOT_INLINE void DoRepeat(TInterpreter& in, int32_t& cursor)
{
    in.RepeatStart = cursor;
    detail::BodyLog<Logged>(in, LogStructures, TFixedLine::StartOfRepeat, cursor);
}

// "until" / condition: back behind the latest "repeat" executed, or on to the
// condition line.
template <int Form, bool Logged = true>
KINDRA_HOT_INLINE void DoUntil(TInterpreter& in, const TLineCode& line, int32_t& cursor)
{
    in.UntilResult = detail::ConditionHolds<Form>(in, line);
    if (!in.UntilResult) {
        cursor = in.RepeatStart + 1;
        detail::BodyLog<Logged>(in, LogStructures, TFixedLine::JumpToRepeat, cursor);
    } else {
        cursor = cursor + 1;
        detail::BodyLog<Logged>(in, LogStructures, TFixedLine::EndOfRepeat, cursor);
    }
}

// "if" / condition / "then" / statement / "else" / statement
template <int Form, bool Logged = true>
KINDRA_HOT_INLINE void DoIf(TInterpreter& in, const TLineCode& line, int32_t& cursor)
{
    detail::BodyLog<Logged>(in, LogStructures, TFixedLine::StartOfIf, cursor);
    in.IfResult = detail::ConditionHolds<Form>(in, line);
    if (in.IfResult) {
        cursor = cursor + 3;
        detail::BodyLog<Logged>(in, LogStructures, TFixedLine::IfToThen, cursor);
    } else {
        cursor = cursor + 5;
        detail::BodyLog<Logged>(in, LogStructures, TFixedLine::IfToElse, cursor);
    }
}

// letter ":=" operand
template <int Form, bool Logged = true, bool Traced = false>
KINDRA_HOT_INLINE void AssignPlain(TInterpreter& in, const TLineCode& line, int32_t cursor)
{
    int32_t* values = in.VariableTable.Values.data();
    const int32_t before = values[line.Target];
    values[line.Target] = detail::OperandOf<detail::LeftConstant<Form>>(values, line.Left);
    detail::TraceChange<Traced>(in, line.Target, before, values[line.Target]);
    detail::BodyRecord<Logged>(in, line.Target, cursor);
}

// letter ":=" operand ("+" | "-" | "*" | "/") operand
template <int Form, bool Logged = true, bool Traced = false>
KINDRA_HOT_INLINE void AssignOperation(TInterpreter& in, const TLineCode& line, int32_t cursor)
{
    int32_t* values = in.VariableTable.Values.data();
    const int32_t left = detail::OperandOf<detail::LeftConstant<Form>>(values, line.Left);
    const int32_t right = detail::OperandOf<detail::RightConstant<Form>>(values, line.Right);
    constexpr char op = OperatorAt[detail::FormIndex<Form>];
    if constexpr (op == '/') {
        if (right == 0) [[unlikely]] {
            RecordZeroDivisor(in.LastError);
            detail::FailOperation(in, line.Target, 0, cursor);
            return;
        }
    }
    const int32_t before = values[line.Target];
    values[line.Target] = detail::Operate<op>(left, right);
    detail::TraceChange<Traced>(in, line.Target, before, values[line.Target]);
    detail::BodyRecord<Logged>(in, line.Target, cursor);
    // ReportError and ClearError come next, and with no error pending they do nothing:
    // within a run or a walk the cell is clear whenever no error is pending, since
    // PrepareRun starts it clear and every error is reported and cleared at once.
}

namespace detail {

// The tests of the body line work from test `FirstTest` (1 to 6) on, on the line at the
// cursor. A test that moves the cursor hands the landing line to the tests after it, so
// "until" that jumps back also executes the loop's first line, and a landing line whose
// statement comes earlier in the order is passed over. A line has one form, so of the
// six tests at most the one of its form applies.
//
// A landing line's dispatch is inlined into the case that jumps, but for the then- or
// else-statement of an "if" that was itself a landing line, which goes through a call:
// inlining every later dispatch into every case of the earlier ones would multiply the
// code by the number of forms at every level.
//
// `Traced`: each landing line whose statement runs is a trace entry of its own (the
// line the cursor stood on is one already, see ExecuteBodyLine).
template <bool Logged, int FirstTest, bool Traced>
void ExecuteFrom(TInterpreter& in, TProgramView program, int32_t& cursor);

template <bool Logged, int FirstTest, bool Traced>
KINDRA_HOT_INLINE void DispatchFrom(TInterpreter& in, TProgramView program, int32_t& cursor)
{
    const TLineCode& line = program.At(cursor);
    switch (static_cast<int>(line.Form)) {
    case static_cast<int>(TForm::Else):
        if constexpr (FirstTest <= 1) {
            DoElse(cursor);
            DispatchFrom<Logged, 2, Traced>(in, program, cursor);
        }
        return;
    case static_cast<int>(TForm::Repeat):
        if constexpr (FirstTest <= 2) {
            TraceLine<Traced && FirstTest != 1>(in, cursor);
            DoRepeat<Logged>(in, cursor);
        }
        return;
#define KINDRA_FORM_CASES(base, first, body)                                                                   \
    case base + 0: if constexpr (FirstTest <= first) { TraceLine<Traced && FirstTest != 1>(in, cursor); body(base + 0) } return; \
    case base + 1: if constexpr (FirstTest <= first) { TraceLine<Traced && FirstTest != 1>(in, cursor); body(base + 1) } return; \
    case base + 2: if constexpr (FirstTest <= first) { TraceLine<Traced && FirstTest != 1>(in, cursor); body(base + 2) } return; \
    case base + 3: if constexpr (FirstTest <= first) { TraceLine<Traced && FirstTest != 1>(in, cursor); body(base + 3) } return;
#define KINDRA_UNTIL(form) DoUntil<form, Logged>(in, line, cursor); DispatchFrom<Logged, 4, Traced>(in, program, cursor);
#define KINDRA_IF(form)                                                                                        \
    DoIf<form, Logged>(in, line, cursor);                                                                      \
    if constexpr (FirstTest == 1)                                                                              \
        DispatchFrom<Logged, 5, Traced>(in, program, cursor);                                                  \
    else                                                                                                       \
        ExecuteFrom<Logged, 5, Traced>(in, program, cursor);
#define KINDRA_PLAIN(form) AssignPlain<form, Logged, Traced>(in, line, cursor);
#define KINDRA_OPERATION(form) AssignOperation<form, Logged, Traced>(in, line, cursor);
        KINDRA_FORM_CASES(32, 3, KINDRA_UNTIL)
        KINDRA_FORM_CASES(36, 3, KINDRA_UNTIL)
        KINDRA_FORM_CASES(40, 3, KINDRA_UNTIL)
        KINDRA_FORM_CASES(44, 3, KINDRA_UNTIL)
        KINDRA_FORM_CASES(48, 4, KINDRA_IF)
        KINDRA_FORM_CASES(52, 4, KINDRA_IF)
        KINDRA_FORM_CASES(56, 4, KINDRA_IF)
        KINDRA_FORM_CASES(60, 4, KINDRA_IF)
        KINDRA_FORM_CASES(4, 5, KINDRA_PLAIN)
        KINDRA_FORM_CASES(16, 6, KINDRA_OPERATION)
        KINDRA_FORM_CASES(20, 6, KINDRA_OPERATION)
        KINDRA_FORM_CASES(24, 6, KINDRA_OPERATION)
        KINDRA_FORM_CASES(28, 6, KINDRA_OPERATION)
#undef KINDRA_FORM_CASES
#undef KINDRA_UNTIL
#undef KINDRA_IF
#undef KINDRA_PLAIN
#undef KINDRA_OPERATION
    default: return;
    }
}

template <bool Logged, int FirstTest, bool Traced>
[[gnu::noinline]] void ExecuteFrom(TInterpreter& in, TProgramView program, int32_t& cursor)
{
    DispatchFrom<Logged, FirstTest, Traced>(in, program, cursor);
}

} // namespace detail

// The work for one body line: six tests, each on the line at the cursor as it stands
// when the test comes (see detail::ExecuteFrom). `Logged` false is the body of a run
// whose "Appropriations" and "Structrures" are both off: the same work without a log test.
// `Traced` records the line the cursor stands on, and each landing line, in in.Trace.
template <bool Logged, bool Traced = false>
KINDRA_HOT_INLINE void ExecuteBodyLine(TInterpreter& in, TProgramView program, int32_t& cursor)
{
    detail::TraceLine<Traced>(in, cursor);
    detail::DispatchFrom<Logged, 1, Traced>(in, program, cursor);
}

// A run with a trace takes the logged loop, whose log tests are those of every line's
// log call: a third copy of the loop is enough for it, and the two fast ones stay as
// they are.
inline void ExecuteBodyLine(TInterpreter& in, int32_t& cursor)
{
    if (in.Trace != nullptr)
        ExecuteBodyLine<true, true>(in, in.Program.View(), cursor);
    else if (in.BodyLogged)
        ExecuteBodyLine<true>(in, in.Program.View(), cursor);
    else
        ExecuteBodyLine<false>(in, in.Program.View(), cursor);
}

} // namespace kindra
