#include "interpreter/LineClassifier.h"

#include "interpreter/Keywords.h"
#include "interpreter/Letters.h"

namespace kindra {
namespace {

// The 1-based positions of the first occurrence of each character the tests look for,
// 0 for one that does not occur, found in one pass over the line.
class TFirstPositions {
public:
    explicit TFirstPositions(std::string_view line)
    {
        for (std::size_t i = line.size(); i-- > 0;) {
            const int slot = SlotOf(line[i]);
            if (slot >= 0)
                m_Positions[static_cast<std::size_t>(slot)] = i + 1;
        }
    }
    std::size_t Of(char c) const
    {
        const int slot = SlotOf(c);
        return slot < 0 ? 0 : m_Positions[static_cast<std::size_t>(slot)];
    }

private:
    static constexpr int SlotOf(char c)
    {
        switch (c) {
        case ':': return 0;
        case '+': return 1;
        case '-': return 2;
        case '*': return 3;
        case '/': return 4;
        case '<': return 5;
        case '>': return 6;
        case '=': return 7;
        default: return -1;
        }
    }
    std::size_t m_Positions[8] = {};
};

// Characters from 1-based position `from` to `to`, both included; empty when to < from.
std::string_view Between(std::string_view line, std::size_t from, std::size_t to)
{
    if (to < from || from > line.size())
        return {};
    return line.substr(from - 1, to - from + 1);
}

std::string_view From(std::string_view line, std::size_t from)
{
    return from > line.size() ? std::string_view{} : line.substr(from - 1);
}

} // namespace

std::string_view LineKindName(LineKind kind)
{
    switch (kind) {
    case LineKind::Unknown: return "Unknown";
    case LineKind::NoAct: return "NoAct";
    case LineKind::YesAct: return "YesAct";
    case LineKind::Condition: return "Condition";
    case LineKind::Registered: return "Registered";
    case LineKind::VarSection: return "VarSection";
    }
    return "Unknown";
}

void CheckOperand(LineKind& verdict, std::string_view operand)
{
    if (operand.empty()) {
        verdict = LineKind::Unknown;
        return;
    }
    const char first = operand.front();
    if (!IsLetter(first) && !IsDigit(first))
        verdict = LineKind::Unknown;
    if (IsLetter(first) && operand.size() > 1)
        verdict = LineKind::Unknown;
    if (IsDigit(first)) {
        for (const char c : operand) {
            if (!IsDigit(c))
                verdict = LineKind::Unknown;
        }
    }
}

// The four tests always all run, in this order, and a test that applies overwrites
// the verdict of the tests before it: "a:=b<c" is first "NoAct" (test 1), then test 2
// takes it for a condition whose left operand "a:=b" is invalid, so it ends "Unknown".
LineKind ClassifyLine(std::string_view line)
{
    LineKind verdict = LineKind::Unknown;
    const TFirstPositions first(line);

    // Test 1, assignment: a letter, then ":=" at position 2 (the first ":=" of the line
    // is there exactly when the second and third characters are ":=").
    if (line.size() >= 3 && line[1] == ':' && line[2] == '=' && IsLetter(line.front())) {
        bool anyOperator = false;
        std::size_t op = 0;
        for (const char c : {'+', '-', '*', '/'}) {
            anyOperator = anyOperator || first.Of(c) != 0;
            if (first.Of(c) >= 5)
                op = first.Of(c);
        }
        if (!anyOperator) {
            verdict = LineKind::NoAct;
            CheckOperand(verdict, From(line, 4));
        } else if (op != 0) {
            verdict = LineKind::YesAct;
            CheckOperand(verdict, Between(line, 4, op - 1));
            CheckOperand(verdict, From(line, op + 1));
        }
    }

    // Test 2, condition. "=" opens the test only on a line without ":", but once the
    // test applies it is chosen over "<" and ">" whatever the line holds.
    if (first.Of('<') >= 2 || first.Of('>') >= 2 || (first.Of('=') >= 2 && first.Of(':') == 0)) {
        verdict = LineKind::Condition;
        std::size_t cmp = 0;
        for (const char c : {'>', '<', '='}) {
            if (first.Of(c) >= 2)
                cmp = first.Of(c);
        }
        CheckOperand(verdict, Between(line, 1, cmp - 1));
        CheckOperand(verdict, From(line, cmp + 1));
    }

    // Test 3, keyword.
    if (KeywordOf(line) != TKeyword::None)
        verdict = LineKind::Registered;

    // Test 4, declaration: letters at the odd positions before the colon, commas at
    // the even ones, and exactly "dint" after it.
    const std::size_t colon = first.Of(':');
    const std::size_t dint = colon >= 2 ? line.find("dint") : std::string_view::npos;
    if (dint != std::string_view::npos && dint + 1 > colon) {
        verdict = LineKind::VarSection;
        if ((colon - 1) % 2 == 0)
            verdict = LineKind::Unknown;
        if (From(line, colon + 1) != "dint")
            verdict = LineKind::Unknown;
        for (std::size_t i = 1; i <= colon - 1; ++i) {
            const char c = line[i - 1];
            if (!IsLetter(c) && c != ',')
                verdict = LineKind::Unknown;
            if (c == ',' && i % 2 == 1)
                verdict = LineKind::Unknown;
            if (c != ',' && i % 2 == 0)
                verdict = LineKind::Unknown;
        }
    }

    return verdict;
}

} // namespace kindra
