#pragma once

#include "Keywords.h"
#include "LineClassifier.h"
#include "StatementReader.h"

#include <cstdint>
#include <string>
#include <vector>

namespace kindra {

class THost;

// The one statement that the tests of the body line work find on a line, in the
// order in which they come: a keyword line is never an assignment, so each line has
// at most one.
enum class TLineAction : unsigned char { None, Else, Repeat, Until, If, AssignPlain, AssignOperation };

// Everything a run asks of one line, decided once when the run begins. The program
// text cannot change while a run goes on, so deciding it again on every visit would
// give the same answers.
struct TDecodedLine {
    TKeyword Keyword = TKeyword::None;
    LineKind Kind = LineKind::Unknown;
    TLineAction Action = TLineAction::None;
    // For a "NoAct" or "YesAct" line: the target slot and SplitStatement of the line.
    int8_t Target = -1;
    char Op = '\0';
    TOperand Left;
    TOperand Right;
    // SplitStatement of three blanks and the line: how the line reads as the
    // condition below an "if" or an "until", whatever its kind.
    char ConditionOp = '\0';
    TOperand ConditionLeft;
    TOperand ConditionRight;
    // Where each operand's value is read: the variable's slot in the variable table, or
    // the constant above. Bound by TProgram, so that reading an operand takes no branch.
    const int32_t* LeftValue = nullptr;
    const int32_t* RightValue = nullptr;
    const int32_t* ConditionLeftValue = nullptr;
    const int32_t* ConditionRightValue = nullptr;
};

TDecodedLine DecodeLine(std::string_view line);

// The lines a run sees: those before the first empty line. Reading at or past that
// line, or below line 0, yields the empty line.
class TProgram {
public:
    TProgram() { Bind(); }
    TProgram(const TProgram& other) : m_Text(other.m_Text), m_Lines(other.m_Lines) { Bind(); }
    TProgram& operator=(const TProgram& other)
    {
        m_Text = other.m_Text;
        m_Lines = other.m_Lines;
        Bind();
        return *this;
    }

    void Load(THost& host);
    void Assign(std::vector<std::string> lines); // lines up to the first empty one are kept

    int32_t Count() const { return static_cast<int32_t>(m_Text.size()); }
    std::string_view Text(int32_t n) const
    {
        return n >= 0 && n < Count() ? std::string_view(m_Text[n]) : std::string_view{};
    }
    const TDecodedLine& At(int32_t n) const
    {
        return static_cast<uint32_t>(n) < m_Size ? m_Data[static_cast<uint32_t>(n)] : m_Empty;
    }

private:
    void Decode();
    // Points every operand of every line, and of the empty line, at its value.
    void Bind();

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
