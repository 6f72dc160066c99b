#pragma once

#include "interpreter/Keywords.h"
#include "interpreter/Letters.h"
#include "interpreter/LineClassifier.h"
#include "interpreter/StatementReader.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace kindra {

class TTextHost;

// The one statement that the tests of the body line work find on a line, in the
// order in which they come: a keyword line is never an assignment, so each line has
// at most one.
enum class TLineAction : unsigned char { None, Else, Repeat, Until, If, AssignPlain, AssignOperation };

// The four operands a line may have, by index into the arrays of TDecodedLine: the
// two of the line's own assignment, and the two of the line below read as a condition.
enum TOperandIndex : int { LeftOperand, RightOperand, ConditionLeftOperand, ConditionRightOperand, OperandCount };

// Everything a run asks of one line, decided once when the run begins. The program
// text cannot change while a run goes on, so deciding it again on every visit would
// give the same answers. One line fills one cache line; what the loop reads comes
// first.
struct alignas(64) TDecodedLine {
    // Where each operand's value is read: the variable's slot in the variable table,
    // or the line's own constant. Bound by TProgram, so reading an operand takes no
    // branch.
    std::array<const int32_t*, OperandCount> Value{};
    TLineAction Action = TLineAction::None;
    // For a "NoAct" or "YesAct" line: the target slot and the operator of
    // SplitStatement of the line (Left and Right are its operands).
    int8_t Target = -1;
    char Op = '\0';
    // SplitStatement of three blanks and the NEXT line: how the line below reads as
    // the condition of an "if" or an "until" on this line, whatever its kind. Kept on
    // this line so that the statement needs no second look-up.
    char ConditionOp = '\0';
    TKeyword Keyword = TKeyword::None;
    LineKind Kind = LineKind::Unknown;
    // Each operand as DecodeOperand gave it: a variable slot (-1 for none) or a constant.
    std::array<int8_t, OperandCount> Variable{-1, -1, -1, -1};
    std::array<int32_t, OperandCount> Constant{};

    void SetOperand(TOperandIndex index, const TOperand& operand)
    {
        Variable[index] = operand.Variable;
        Constant[index] = operand.Constant;
    }
};

// `nextLine` is the line below, read as a condition; the empty text below the last line.
TDecodedLine DecodeLine(std::string_view line, std::string_view nextLine);

// The decoded lines as plain values, for the run's inner loop: held in locals, they
// need not be read again from the program after every call the loop makes.
struct TProgramView {
    const TDecodedLine* Data;
    std::size_t Size;
    const TDecodedLine* Empty;

    const TDecodedLine& At(int32_t n) const
    {
        return static_cast<uint32_t>(n) < Size ? Data[static_cast<uint32_t>(n)] : *Empty;
    }
};

// The lines a run sees: those before the first empty line. Reading at or past that
// line, or below line 0, yields the empty line.
class TProgram {
public:
    // The operands that name a variable read its slot in `values`, the variable table
    // of the interpreter that owns the program.
    explicit TProgram(std::array<int32_t, LetterCount>& values) : m_Values(values) { Bind(); }
    TProgram(const TProgram&) = delete;
    TProgram& operator=(const TProgram&) = delete;

    void Load(TTextHost& host);
    void Clear();

    int32_t Count() const { return static_cast<int32_t>(m_Text.size()); }
    std::string_view Text(int32_t n) const
    {
        return n >= 0 && n < Count() ? std::string_view(m_Text[n]) : std::string_view{};
    }
    const TDecodedLine& At(int32_t n) const { return View().At(n); }
    TProgramView View() const { return {m_Data, m_Size, &m_Empty}; }

private:
    void Decode();
    // Points every operand of every line, and of the empty line, at its value.
    void Bind();

    std::array<int32_t, LetterCount>& m_Values;
    std::vector<std::string> m_Text;
    std::vector<TDecodedLine> m_Lines;
    // m_Lines' data and size, kept apart so that a look-up needs no division. The size
    // is a size_t, which a store into a 32-bit variable cannot alias, so the compiler
    // need not read it again after every assignment.
    const TDecodedLine* m_Data = nullptr;
    std::size_t m_Size = 0;
    TDecodedLine m_Empty;
};

} // namespace kindra
