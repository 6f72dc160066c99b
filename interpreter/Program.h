#pragma once

#include "Keywords.h"
#include "LineClassifier.h"
#include "StatementReader.h"

#include <cstdint>
#include <string>
#include <vector>

namespace kindra {

class THost;

// Everything a run asks of one line, decided once when the run begins. The program
// text cannot change while a run goes on, so deciding it again on every visit would
// give the same answers.
struct TDecodedLine {
    TKeyword Keyword = TKeyword::None;
    LineKind Kind = LineKind::Unknown;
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
};

TDecodedLine DecodeLine(std::string_view line);

// The lines a run sees: those before the first empty line. Reading at or past that
// line, or below line 0, yields the empty line.
class TProgram {
public:
    void Load(THost& host);
    void Assign(std::vector<std::string> lines); // lines up to the first empty one are kept

    int32_t Count() const { return static_cast<int32_t>(m_Text.size()); }
    std::string_view Text(int32_t n) const
    {
        return n >= 0 && n < Count() ? std::string_view(m_Text[n]) : std::string_view{};
    }
    const TDecodedLine& At(int32_t n) const { return n >= 0 && n < Count() ? m_Lines[n] : m_Empty; }

private:
    void Decode();

    std::vector<std::string> m_Text;
    std::vector<TDecodedLine> m_Lines;
    TDecodedLine m_Empty;
};

} // namespace kindra
