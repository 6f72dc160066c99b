/*
 * Checks the line classifier in two ways. Tables of lines with their expected kinds feed one
 * parameterised test, which calls ClassifyLine on each. A separate test compares FindLinePositions
 * with PositionsAsWorded, a plain search for each position, over all short lines of a small
 * alphabet and many random longer ones. The tables pin down the resulting kinds, while the
 * comparison covers the positions on far more lines than could be listed by hand.
 */
#include "interpreter/LineClassifier.h"

#include <gtest/gtest.h>


#include <random>
#include <string>
#include <vector>

namespace kindra {
namespace {

struct TClassifyCase {
    // Becomes the last part of the test's name, so it must consist of letters and digits and be
    // unique within its table; two tables may share a name, as with EmptyRight.
    const char* Name;
    std::string Line;
    LineKind Expected;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// TClassifyCase; a failing case is then shown as its quoted line.
void PrintTo(const TClassifyCase& c, std::ostream* os) { *os << '"' << c.Line << '"'; }

class ClassifyLineTest : public testing::TestWithParam<TClassifyCase> {};

TEST_P(ClassifyLineTest, GivesTheKindOfTheWholeLine)
{
    const TClassifyCase& c = GetParam();
    // The names are compared rather than the enumerators, so that a failure prints both kinds in
    // words.
    EXPECT_EQ(LineKindName(ClassifyLine(c.Line)), LineKindName(c.Expected)) << "line: \"" << c.Line << '"';
}

using K = LineKind;

// The positions the tests look at, each looked for on its own, as the tests are worded.
TLinePositions PositionsAsWorded(std::string_view line)
{
    // Positions count from 1 and 0 means absent: in "a:=5" the colon is at 2 and "+" gives 0.
    const auto position = [line](std::string_view text) {
        const std::size_t at = line.find(text);
        return at == std::string_view::npos ? std::size_t {0} : at + 1;
    };
    TLinePositions positions;
    for (std::size_t slot = 0; slot < TLinePositions::Characters.size(); ++slot)
        positions.First[slot] = position(TLinePositions::Characters.substr(slot, 1));
    // Only the first ":=" counts: "a:=5" sets this, while "ab:=5", with the pair at 3, does not.
    positions.AssignAtTwo = position(":=") == 2;
    // "dint" is looked for only behind a first colon at 2 or later. "a:dint" gives 3, whereas
    // ":dint" leaves the default value in place.
    if (position(":") >= 2)
        positions.Dint = position("dint");
    return positions;
}

TEST(ClassifyLineTest, FindsThePositionsTheTestsAsWordedFindForEveryLine)
{
    // Lines of the characters the tests look at, every one up to three characters long
    // and random longer ones.
    const std::string alphabet = "az09:=+-*/<>,dint .";
    // The empty line is both a case of its own and the seed from which the longer lines grow.
    std::vector<std::string> lines{""};
    for (std::size_t length = 1; length <= 3; ++length) {
        // A copy, because appending to `lines` while looping over it would invalidate the loop's
        // iterators.
        const std::vector<std::string> shorter = lines;
        for (const std::string& line : shorter) {
            // Extends only the lines of the previous round; without this, shorter ones would be
            // added again. The 19 characters give 1 + 19 + 361 + 6859 = 7240 lines.
            if (line.size() == length - 1) {
                for (const char c : alphabet)
                    lines.push_back(line + c);
            }
        }
    }
    // The fixed seed makes a failing line come up again on the next run of the same build.
    std::mt19937 random(5);
    std::uniform_int_distribution<std::size_t> pick(0, alphabet.size() - 1);
    // Starts at 4 because the shorter lengths are already complete; the frame written over the
    // second and third characters below also needs that room.
    std::uniform_int_distribution<std::size_t> size(4, 14);
    for (int i = 0; i < 200000; ++i) {
        std::string line;
        for (std::size_t n = size(random); n > 0; --n)
            line.push_back(alphabet[pick(random)]);
        // Often an assignment's or a declaration's frame, where the tests go deepest.
        if (i % 3 == 0)
            line.replace(1, 2, ":=");
        // Makes lines of up to 19 characters. The remaining third stays purely random.
        if (i % 3 == 1)
            line += ":dint";
        lines.push_back(line);
    }
    // Stops at the first difference, since one fault could otherwise report a large part of the
    // 207240 lines.
    for (const std::string& line : lines)
        ASSERT_TRUE(FindLinePositions(line) == PositionsAsWorded(line)) << '"' << line << '"';
}

// One operand gives NoAct and two operands around a single operator give YesAct. Only the form
// matters: thirty digits are still a number, and division by a literal zero is accepted. An
// operand is one letter or a run of digits, so "bc", "5x" and a leading minus are Unknown.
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

// Exactly one comparison character must stand between two operands, which is why "<=" and "<>" are
// Unknown. A colon rules a condition out even where the rest would fit, as in "a:b=c".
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

// Keywords match only as the exact whole line, so a capital, a trailing blank or "end" without its
// point gives Unknown. Declarations need single letters with one comma between them and ":dint"
// once at the very end; a repeated letter, as in "a,a:dint", still passes here.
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
