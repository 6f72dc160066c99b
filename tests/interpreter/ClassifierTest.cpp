#include "interpreter/LineClassifier.h"

#include <gtest/gtest.h>

#include <string>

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
