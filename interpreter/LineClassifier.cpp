#include "interpreter/LineClassifier.h"

#include "interpreter/Keywords.h"
#include "interpreter/Letters.h"

namespace kindra {
namespace {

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

namespace {

// FindLinePositions, inlined into the classifier, which every line goes through.
[[gnu::always_inline]] inline TLinePositions FindPositions(std::string_view line)
{
    TLinePositions positions;
    // From the end, so that the first occurrence is the one kept.
    for (std::size_t i = line.size(); i-- > 0;) {
        // The slot of each character in TLinePositions::Characters.
        switch (line[i]) {
        case ':': positions.First[0] = i + 1; break;
        case '+': positions.First[1] = i + 1; break;
        case '-': positions.First[2] = i + 1; break;
        case '*': positions.First[3] = i + 1; break;
        case '/': positions.First[4] = i + 1; break;
        case '<': positions.First[5] = i + 1; break;
        case '>': positions.First[6] = i + 1; break;
        case '=': positions.First[7] = i + 1; break;
        default: break;
        }
    }
    // The first ":=" is at position 2 exactly when the second and third characters are
    // ":=": an earlier one would have to begin at position 1, where ":" would stand
    // before "=" at position 2.
    positions.AssignAtTwo = line.size() >= 3 && line[1] == ':' && line[2] == '=';
    if (positions.Of(':') >= 2) {
        const std::size_t dint = line.find("dint");
        positions.Dint = dint == std::string_view::npos ? 0 : dint + 1;
    }
    return positions;
}

// The four tests always all run, in this order, and a test that applies overwrites
// the verdict of the tests before it: "a:=b<c" is first "NoAct" (test 1), then test 2
// takes it for a condition whose left operand "a:=b" is invalid, so it ends "Unknown".
LineKind ClassifyByPositions(std::string_view line, const TLinePositions& first)
{
    LineKind verdict = LineKind::Unknown;

    // Test 1, assignment: a letter, then ":=" at position 2.
    if (first.AssignAtTwo && IsLetter(line.front())) {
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
    if (colon >= 2 && first.Dint > colon) {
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

} // namespace

TLinePositions FindLinePositions(std::string_view line) { return FindPositions(line); }

LineKind ClassifyLine(std::string_view line) { return ClassifyByPositions(line, FindPositions(line)); }

} // namespace kindra
