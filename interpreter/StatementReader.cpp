/*
 * Cuts statement and condition text into two operands and an operator, then turns operand text
 * into 32-bit values. Splitting validates nothing: text that is missing or unreadable ends up as
 * an empty operand, a '\0' operator or the constant 0. The evaluating functions decode their
 * operands on each call, reading variables from the interpreter's table, and leave the arithmetic
 * and comparison to the inline functions in the header.
 */
#include "interpreter/StatementReader.h"

#include "interpreter/ErrorCell.h"
#include "interpreter/Interpreter.h"
#include "interpreter/Letters.h"
#include "interpreter/SystemTexts.h"

namespace kindra {
namespace {

// A minus is no operand character, so "a:=-5" splits into an empty left operand, '-' and "5",
// which evaluates as 0 - 5.
bool IsOperandChar(char c) { return IsDigit(c) || IsLetter(c); }

int HexDigit(char c)
{
    if (IsDigit(c))
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// Collects operand characters from index `i` on and leaves `i` on the first other one.
std::string_view CollectOperand(std::string_view text, std::size_t& i)
{
    // The index can be one past the end after a missing operator, where substr would throw.
    if (i >= text.size())
        return {};
    const std::size_t start = i;
    while (i < text.size() && IsOperandChar(text[i]))
        ++i;
    return text.substr(start, i - start);
}

char OpText(std::string_view op) { return op.empty() ? '\0' : op.front(); }

} // namespace

TStatementViews SplitStatementViews(std::string_view text, std::size_t from)
{
    TStatementViews parts;
    std::size_t i = from;
    parts.Left = CollectOperand(text, i);
    parts.Op = i < text.size() ? text[i] : '\0';
    ++i;
    parts.Right = CollectOperand(text, i);
    return parts;
}

TStatementParts SplitStatement(std::string_view text)
{
    const TStatementViews views = SplitStatementViews(text, 3); // position 4
    // Copies the views, so the result may outlive the text.
    return {std::string(views.Left), views.Op, std::string(views.Right)};
}

int32_t ReadInteger(std::string_view text)
{
    std::size_t i = 0;
    const bool minus = !text.empty() && text.front() == '-';
    if (minus)
        ++i;
    // Accumulated unsigned: a text beyond 32 bits wraps instead of overflowing.
    uint32_t value = 0;
    const bool hex = i + 1 < text.size() && text[i] == '0' && (text[i + 1] == 'x' || text[i + 1] == 'X');
    if (hex) {
        i += 2;
        for (int d; i < text.size() && (d = HexDigit(text[i])) >= 0; ++i)
            value = value * 16u + static_cast<uint32_t>(d);
    } else {
        for (; i < text.size() && IsDigit(text[i]); ++i)
            value = value * 10u + static_cast<uint32_t>(text[i] - '0');
    }
    // "-12" gives -12, but "-12a" stops early and gives 12.
    if (minus && i == text.size())
        value = 0u - value;
    return static_cast<int32_t>(value);
}

TOperand DecodeOperand(std::string_view text)
{
    if (!text.empty() && (IsDigit(text.front()) || text.front() == '-'))
        return {-1, ReadInteger(text)};
    // Both bounds together ensure a first character from 'a' to 'z', so the index fits the
    // variable table.
    if (text >= "a" && text <= "z")
        return {static_cast<int8_t>(LetterIndex(text.front())), 0};
    return {-1, 0};
}

int32_t OperandValue(const TInterpreter& in, std::string_view text)
{
    const TOperand operand = DecodeOperand(text);
    return operand.Variable >= 0 ? in.VariableTable.Values[operand.Variable] : operand.Constant;
}

// The -1 is a placeholder line that FailDivision replaces with the statement's own.
void RecordZeroDivisor(TError& error) { SetError(error, true, ErrorCodeText(TErrorCode::DivisionByZero), -1); }

int32_t ApplyOperator(TInterpreter& in, std::string_view left, std::string_view right, std::string_view op)
{
    return ApplyValues(OperandValue(in, left), OperandValue(in, right), OpText(op), in.LastError);
}

bool Compare(const TInterpreter& in, std::string_view left, std::string_view right, std::string_view op)
{
    return CompareValues(OperandValue(in, left), OperandValue(in, right), OpText(op));
}

} // namespace kindra
