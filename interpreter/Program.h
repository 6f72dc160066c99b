#pragma once

#include "interpreter/ConstantDivision.h"
#include "interpreter/Forms.h"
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
// two operands is a variable or a constant (interpreter/Forms.h). The run dispatches on
// this one byte, so it never compares an operator character or asks what an operand is
// while it runs.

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
// and one more behind them, the line behind the program, whose body form is BodyEnd:
// the run steps one line down from a line of the program without a test, and every
// jump is tested against Size where it is made (a landing at or past Size is behind
// the program), so nothing reads past that line.
struct TProgramView {
    const TLineCode* Data;
    std::size_t Size;
};

// The lines a run sees: those before the first empty line. The program keeps its lines
// decoded and the text of the declaration lines only; every other text stays with the
// host.
class TProgram {
public:
    // Reads the host's lines up to the first empty one, each once (a host that holds
    // its lines is first asked for views of them, to size the decoded lines), and
    // decodes them.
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
                   ? m_Declarations[static_cast<std::size_t>(n)]
                   : std::string_view{};
    }
    // The text of line n as far as the run keeps it: a declaration line's, the only
    // text that reaches the log (as the type text of its records); the empty text for
    // every other line. So the longest Text is a bound on what a log record holds.
    std::string_view Text(int32_t n) const { return DeclarationText(n); }
    TProgramView View() const { return {m_Lines.data(), static_cast<std::size_t>(m_Count)}; }

private:
    // Count() lines, then the line behind the program.
    std::vector<TLineCode> m_Lines;
    int32_t m_Count = 0;
    // Indexed by line number, lines 0 to BeginLine() - 1 (line 0 is never declared and
    // stays empty).
    TLineTexts m_Declarations;
    int32_t m_BeginLine = -1;
    int32_t m_EndLine = -1;
};

} // namespace kindra
