#include "interpreter/LineClassifier.h"

#include <gtest/gtest.h>

#include "interpreter/Keywords.h"
#include "interpreter/Letters.h"

#include <random>
#include <string>
#include <vector>

namespace kindra {
namespace {

struct TClassifyCase {
    const char* Name;
    std::string Line;
    LineKind Expected;
};

void PrintTo(const TClassifyCase& c, std::ostream* os) { *os << '"' << c.Line << '"'; }

class ClassifyLineTest : public testing::TestWithParam<TClassifyCase> {};

TEST_P(ClassifyLineTest, GivesTheKindOfTheWholeLine)
{
    const TClassifyCase& c = GetParam();
    EXPECT_EQ(LineKindName(ClassifyLine(c.Line)), LineKindName(c.Expected)) << "line: \"" << c.Line << '"';
}

using K = LineKind;

// The four tests as they are worded, each position looked for on its own: the oracle
// for the classifier, which finds the positions in one pass.
// 1-based position of the first occurrence of `c`, 0 when it does not occur.
std::size_t PositionOf(std::string_view line, char c)
{
    const std::size_t at = line.find(c);
    return at == std::string_view::npos ? 0 : at + 1;
}

std::size_t PositionOf(std::string_view line, std::string_view text)
{
    const std::size_t at = line.find(text);
    return at == std::string_view::npos ? 0 : at + 1;
}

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

LineKind ClassifyLineAsWorded(std::string_view line)
{
    LineKind verdict = LineKind::Unknown;

    // Test 1, assignment: a letter, then ":=" at position 2.
    if (PositionOf(line, ":=") == 2 && IsLetter(line.front())) {
        const bool anyOperator = line.find_first_of("+-*/") != std::string_view::npos;
        std::size_t op = 0;
        for (const char c : {'+', '-', '*', '/'}) {
            if (PositionOf(line, c) >= 5)
                op = PositionOf(line, c);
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
    if (PositionOf(line, '<') >= 2 || PositionOf(line, '>') >= 2 ||
        (PositionOf(line, '=') >= 2 && PositionOf(line, ':') == 0)) {
        verdict = LineKind::Condition;
        std::size_t cmp = 0;
        for (const char c : {'>', '<', '='}) {
            if (PositionOf(line, c) >= 2)
                cmp = PositionOf(line, c);
        }
        CheckOperand(verdict, Between(line, 1, cmp - 1));
        CheckOperand(verdict, From(line, cmp + 1));
    }

    // Test 3, keyword.
    if (KeywordOf(line) != TKeyword::None)
        verdict = LineKind::Registered;

    // Test 4, declaration: letters at the odd positions before the colon, commas at
    // the even ones, and exactly "dint" after it.
    const std::size_t colon = PositionOf(line, ':');
    if (colon >= 2 && PositionOf(line, "dint") > colon) {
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

TEST(ClassifyLineTest, GivesWhatTheTestsAsWordedGiveForEveryLine)
{
    // Lines of the characters the tests look at, every one up to three characters long
    // and random longer ones.
    const std::string alphabet = "az09:=+-*/<>,dint .";
    std::vector<std::string> lines{""};
    for (std::size_t length = 1; length <= 3; ++length) {
        const std::vector<std::string> shorter = lines;
        for (const std::string& line : shorter) {
            if (line.size() == length - 1) {
                for (const char c : alphabet)
                    lines.push_back(line + c);
            }
        }
    }
    std::mt19937 random(5);
    std::uniform_int_distribution<std::size_t> pick(0, alphabet.size() - 1);
    std::uniform_int_distribution<std::size_t> size(4, 14);
    for (int i = 0; i < 200000; ++i) {
        std::string line;
        for (std::size_t n = size(random); n > 0; --n)
            line.push_back(alphabet[pick(random)]);
        // Often an assignment's or a declaration's frame, where the tests go deepest.
        if (i % 3 == 0)
            line.replace(1, 2, ":=");
        if (i % 3 == 1)
            line += ":dint";
        lines.push_back(line);
    }
    for (const std::string& line : lines)
        ASSERT_EQ(LineKindName(ClassifyLine(line)), LineKindName(ClassifyLineAsWorded(line))) << '"' << line << '"';
}

INSTANTIATE_TEST_SUITE_P(
    Assignments, ClassifyLineTest,
    testing::Values(
        TClassifyCase{"DigitOperand", "a:=5", K::NoAct}, TClassifyCase{"LetterOperand", "a:=b", K::NoAct},
        TClassifyCase{"LeadingZeros", "a:=007", K::NoAct},
        TClassifyCase{"LongDigitRun", "z:=123456789012345678901234567890", K::NoAct},
        TClassifyCase{"TwoLetters", "a:=bc", K::Unknown}, TClassifyCase{"DigitThenLetter", "a:=5x", K::Unknown},
        TClassifyCase{"EmptyOperand", "a:=", K::Unknown},
        TClassifyCase{"MinusRightAfterAssign", "a:=-5", K::Unknown},
        TClassifyCase{"TimesRightAfterAssign", "a:=*3", K::Unknown},
        TClassifyCase{"Plus", "a:=b+c", K::YesAct}, TClassifyCase{"Minus", "a:=b-5", K::YesAct},
        TClassifyCase{"Times", "a:=12*3", K::YesAct}, TClassifyCase{"DivideByZeroLiteral", "a:=b/0", K::YesAct},
        TClassifyCase{"TwoOperators", "a:=b+c+d", K::Unknown},
        TClassifyCase{"MixedOperators", "a:=b*c-d", K::Unknown},
        TClassifyCase{"EmptyRight", "a:=b+", K::Unknown},
        TClassifyCase{"ComparisonInAssignment", "a:=b<c", K::Unknown},
        TClassifyCase{"EqualsInAssignment", "a:=b=c", K::Unknown},
        TClassifyCase{"Blanks", "a := 5", K::Unknown}, TClassifyCase{"TrailingBlank", "a:=5 ", K::Unknown},
        TClassifyCase{"CapitalTarget", "A:=5", K::Unknown}, TClassifyCase{"DigitTarget", "1:=5", K::Unknown},
        TClassifyCase{"AssignAtPosition3", "ab:=5", K::Unknown},
        TClassifyCase{"NonAsciiOperand", "a:=\xc3\xa9", K::Unknown}),
    [](const auto& row) { return std::string(row.param.Name); });

INSTANTIATE_TEST_SUITE_P(
    Conditions, ClassifyLineTest,
    testing::Values(TClassifyCase{"Less", "a<b", K::Condition}, TClassifyCase{"Equal", "a=b", K::Condition},
                    TClassifyCase{"Greater", "a>0", K::Condition},
                    TClassifyCase{"NumberLeft", "10<a", K::Condition},
                    TClassifyCase{"LessOrEqual", "a<=b", K::Unknown},
                    TClassifyCase{"NotEqual", "a<>b", K::Unknown},
                    TClassifyCase{"EmptyRight", "a<", K::Unknown},
                    TClassifyCase{"ComparisonFirst", "<5", K::Unknown},
                    TClassifyCase{"EqualsFirst", "=5", K::Unknown},
                    TClassifyCase{"ColonWithLess", "a:<b", K::Unknown},
                    TClassifyCase{"ColonWithEqualsOnly", "a:b=c", K::Unknown},
                    TClassifyCase{"BlankInside", "a < b", K::Unknown},
                    TClassifyCase{"TwoLetterOperand", "ab<c", K::Unknown}),
    [](const auto& row) { return std::string(row.param.Name); });

INSTANTIATE_TEST_SUITE_P(
    KeywordsAndDeclarations, ClassifyLineTest,
    testing::Values(
        TClassifyCase{"Var", "var", K::Registered}, TClassifyCase{"Begin", "begin", K::Registered},
        TClassifyCase{"End", "end.", K::Registered}, TClassifyCase{"If", "if", K::Registered},
        TClassifyCase{"Then", "then", K::Registered}, TClassifyCase{"Else", "else", K::Registered},
        TClassifyCase{"Repeat", "repeat", K::Registered}, TClassifyCase{"Until", "until", K::Registered},
        TClassifyCase{"CapitalKeyword", "Var", K::Unknown}, TClassifyCase{"EndWithoutPoint", "end", K::Unknown},
        TClassifyCase{"KeywordWithBlank", "begin ", K::Unknown},
        TClassifyCase{"ThreeLetters", "a,b,c:dint", K::VarSection},
        TClassifyCase{"FiveLetters", "a,b,c,d,e:dint", K::VarSection},
        TClassifyCase{"OneLetter", "a:dint", K::VarSection},
        TClassifyCase{"RepeatedLetter", "a,a:dint", K::VarSection},
        TClassifyCase{"DoubleComma", "a,,b:dint", K::Unknown},
        TClassifyCase{"CommaBeforeColon", "a,b,c,d,e,:dint", K::Unknown},
        TClassifyCase{"AdjacentLetters", "ab:dint", K::Unknown},
        TClassifyCase{"OtherTypeName", "a,b:int", K::Unknown},
        TClassifyCase{"BlankAfterColon", "a: dint", K::Unknown},
        TClassifyCase{"BlankAtEnd", "a:dint ", K::Unknown},
        TClassifyCase{"CapitalLetter", "A:dint", K::Unknown},
        TClassifyCase{"ColonFirst", ":dint", K::Unknown},
        TClassifyCase{"DintTwice", "a:dintdint", K::Unknown},
        TClassifyCase{"SemicolonInsteadOfColon", "a;dint", K::Unknown},
        TClassifyCase{"PlainWord", "x", K::Unknown}, TClassifyCase{"EmptyLine", "", K::Unknown},
        TClassifyCase{"BlanksOnly", "   ", K::Unknown}),
    [](const auto& row) { return std::string(row.param.Name); });

} // namespace
} // namespace kindra
