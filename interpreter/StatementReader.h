#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace kindra {

class TInterpreter;
struct TError;

// A statement or condition cut into its two operands and the one character between.
struct TStatementParts {
    std::string Left;
    char Op = '\0'; // '\0' when Left ran up to the end of the text
    std::string Right;
};

// Reads from position 4 on: statement lines are passed as they are (target and ":="
// fill positions 1 to 3), condition lines with three blanks in front. Checks nothing.
TStatementParts SplitStatement(std::string_view text);

// SplitStatement's reading as views into the text, from index `from` on: 3 for a
// statement line, 0 for a condition line as it stands (rather than behind three blanks).
struct TStatementViews {
    std::string_view Left;
    char Op = '\0';
    std::string_view Right;
};
TStatementViews SplitStatementViews(std::string_view text, std::size_t from);

// The integer reading of a number text: an optional "-", then decimal digits, or
// hexadecimal digits after a "0x" or "0X" prefix. Reading stops at the first
// character that is not a digit; the minus counts only when the reading reached the
// end of the text. Digits beyond 32 bits wrap around.
int32_t ReadInteger(std::string_view text);

// How an operand text is evaluated, decided once: a variable slot or a constant.
struct TOperand {
    int8_t Variable = -1; // 0 to 25 for 'a' to 'z'; -1 for a constant
    int32_t Constant = 0;
};

// A text that begins with a digit or "-" is a number; a text from "a" to "z" in string
// order is the variable of its first letter (so "ab" is a, while "za" is no variable);
// anything else has no value and counts as the constant 0.
TOperand DecodeOperand(std::string_view text);

// The operand's value, reading the interpreter's variable table.
int32_t OperandValue(const TInterpreter& in, std::string_view text);

// ApplyValues on the operands' values; a zero divisor records "#34" on LastError.
int32_t ApplyOperator(TInterpreter& in, std::string_view left, std::string_view right, std::string_view op);

// ">", "<" or "=" on two signed values; any other operator character gives false.
constexpr bool CompareValues(int32_t left, int32_t right, char op)
{
    switch (op) {
    case '>': return left > right;
    case '<': return left < right;
    case '=': return left == right;
    default: return false;
    }
}

// "#34" at line -1, a stopping error.
void RecordZeroDivisor(TError& error);

// The language's arithmetic, the one definition that ApplyValues and the run loop's
// operation assignments share: + - * / on signed 32-bit values, wrapping around in 32
// bits (2147483647 + 1 gives -2147483648; "*" keeps the product's low 32 bits). "/"
// truncates toward zero (-7 / 2 = -3); -2147483648 / -1, whose quotient does not fit,
// gives -2147483648, the negation wrapped around. The divisor of "/" is never 0 here:
// each caller deals with a zero divisor before (ApplyValues records "#34", the run loop
// fails the line), since only the caller knows what the error leaves behind.
template <char Op>
[[gnu::always_inline]] constexpr int32_t Operate(int32_t left, int32_t right)
{
    static_assert(Op == '+' || Op == '-' || Op == '*' || Op == '/');
    // Through unsigned, where wrapping around is defined.
    const auto l = static_cast<uint32_t>(left);
    const auto r = static_cast<uint32_t>(right);
    if constexpr (Op == '+')
        return static_cast<int32_t>(l + r);
    else if constexpr (Op == '-')
        return static_cast<int32_t>(l - r);
    else if constexpr (Op == '*')
        return static_cast<int32_t>(l * r);
    else
        return right == -1 ? static_cast<int32_t>(0u - l) : left / right;
}

// Operate on an operator character. A zero divisor records "#34" at line -1 on `error`
// and gives 0; so does an operator character that is none of the four (no caller passes
// one).
[[gnu::always_inline]] inline int32_t ApplyValues(int32_t left, int32_t right, char op, TError& error)
{
    switch (op) {
    case '+': return Operate<'+'>(left, right);
    case '-': return Operate<'-'>(left, right);
    case '*': return Operate<'*'>(left, right);
    case '/':
        if (right == 0) {
            RecordZeroDivisor(error);
            return 0;
        }
        return Operate<'/'>(left, right);
    default: return 0;
    }
}

bool Compare(const TInterpreter& in, std::string_view left, std::string_view right, std::string_view op);

} // namespace kindra
