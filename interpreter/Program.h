#pragma once

#include "interpreter/ConstantDivision.h"
#include "interpreter/Keywords.h"
#include "interpreter/Letters.h"
#include "interpreter/LineClassifier.h"
#include "interpreter/LineTexts.h"
#include "interpreter/StatementReader.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace kindra {

class TTextHost;

// How a line is executed, decided once when the run begins: the statement that the
// tests of the body line work find on it (a keyword line is never an assignment, so
// each line has at most one), the operator of that statement and whether each of its
// two operands is a variable or a constant. The run dispatches on this one byte, so it
// never compares an operator character or asks what an operand is while it runs.
//
// The codes are built from a base (a multiple of 16, but for the plain assignment's 4)
// and two fields, so that the run can take the form apart again with masks:
//   Base + OperatorIndex * 4 + (left is a constant) * 2 + (right is a constant).
enum class TForm : uint8_t {
    None = 0,   // a line the body line work passes over
    Else = 1,
    Repeat = 2,
    AssignPlain = 4,      // + 0 or 2: the operand is a variable or a constant
    AssignOperation = 16, // + OperatorIndex of "+", "-", "*", "/" (0 to 3) * 4 + kinds
    Until = 32,           // + ComparisonIndex of ">", "<", "=", other (0 to 3) * 4 + kinds
    If = 48,              // as Until
    // "/" on a variable and a constant divisor other than -1, 0 and 1, positive or
    // negative: Dividend is the variable's slot and Left and Right keep the divisor (see
    // DivisorOf). A division by 1 is decoded as the plain assignment of the variable.
    DivideByConstant = 64,
    DivideByNegativeConstant = 65,
    // The body form of "end." and every line below it: a new body line there ends the
    // body's work.
    BodyEnd = 66,
    Count = 67,
};

inline constexpr int FormLeftConstant = 2;
inline constexpr int FormRightConstant = 1;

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

// One line as the run executes it: 12 bytes.
//  - "NoAct", "YesAct": Target is the slot of the line's first letter; Left and Right
//    are SplitStatement's operands of the line. An operation on two constants is
//    decoded as the plain assignment of its result (but a division by 0, which fails
//    when it runs); a division by a constant as DivideByConstant.
//  - "if", "until": Left and Right are the operands of the line BELOW, read as a
//    condition (SplitStatement of three blanks and that line), so that the statement
//    needs no second look-up.
// An operand is a variable's slot or a constant, as Form says.
struct TLineCode {
    TForm Form = TForm::None;
    // The form the line is worked on with when it is a new body line, rather than the
    // landing line of a jump: Form, but BodyEnd from "end." on (see TProgram::Load).
    TForm BodyForm = TForm::None;
    int8_t Target = 0;
    int8_t Dividend = 0; // DivideBy(Negative)Constant: the slot of the variable divided
    // DivideBy(Negative)Constant: the low and the high half of TDivisor::Multiplier.
    int32_t Left = 0;
    int32_t Right = 0;
};
static_assert(sizeof(TLineCode) == 12);

constexpr TDivisor DivisorOf(const TLineCode& line)
{
    return {static_cast<uint32_t>(line.Left) | uint64_t{static_cast<uint32_t>(line.Right)} << 32,
        line.Form == TForm::DivideByNegativeConstant};
}

// `nextLine` is the line below, read as a condition; the empty text below the last line.
TLineCode DecodeLine(std::string_view line, std::string_view nextLine);

// The decoded lines as plain values, for the run's inner loop. Data holds Size lines
// and LinePadding empty lines behind them, so that a jump of up to that many lines
// forward from a line of the program reads a line without a test.
struct TProgramView {
    const TLineCode* Data;
    std::size_t Size;

    // The farthest forward jump: "if" to its else-statement, five lines below. The
    // padding's body form is BodyEnd.
    static constexpr std::size_t LinePadding = 5;
};

// The lines a run sees: those before the first empty line. The program keeps its lines
// decoded and the text of the declaration lines only; every other text stays with the
// host.
class TProgram {
public:
    // Reads the host's lines up to the first empty one, each once, and decodes them.
    // Finds "begin" and "end." as the run's scan does (from line 1; a later one replaces
    // an earlier one); -1 for a line not found. With `texts`, every line read is also
    // kept there, in order (a trace's text column).
    void Load(TTextHost& host, TLineTexts* texts = nullptr);
    void Clear();

    int32_t Count() const { return m_Count; }
    int32_t BeginLine() const { return m_BeginLine; }
    int32_t EndLine() const { return m_EndLine; }
    // The text of a declaration line, 1 to BeginLine() - 1; the empty text for any other.
    std::string_view DeclarationText(int32_t n) const
    {
        return n >= 1 && n < m_BeginLine && static_cast<std::size_t>(n) < m_Declarations.size()
                   ? std::string_view(m_Declarations[static_cast<std::size_t>(n)])
                   : std::string_view{};
    }
    // The text of line n as far as the run keeps it: a declaration line's, the only
    // text that reaches the log (as the type text of its records); the empty text for
    // every other line. So the longest Text is a bound on what a log record holds.
    std::string_view Text(int32_t n) const { return DeclarationText(n); }
    TProgramView View() const { return {m_Lines.data(), static_cast<std::size_t>(m_Count)}; }

private:
    // Count() lines, then TProgramView::LinePadding empty ones.
    std::vector<TLineCode> m_Lines;
    int32_t m_Count = 0;
    // Indexed by line number, lines 0 to BeginLine() - 1 (line 0 is never declared and
    // stays empty).
    std::vector<std::string> m_Declarations;
    int32_t m_BeginLine = -1;
    int32_t m_EndLine = -1;
};

} // namespace kindra
