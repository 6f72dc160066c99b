/*
 * Checks the path from a statement's text to a result: the text is cut into two operands and an
 * operator, each operand becomes a 32-bit value taken from the variable table or read as a number,
 * and the two values are calculated with or compared. Steps that need no state run from tables,
 * one test per row; the others get a fresh state in each test. Odd text is expected to give empty
 * operands or zero and arithmetic to wrap, while a zero divisor records an error.
 */
#include "interpreter/ErrorCell.h"
#include "interpreter/Interpreter.h"
#include "interpreter/StatementReader.h"
#include "tests/support/TestHost.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>

namespace kindra {
namespace {

struct TSplitCase {
    // Becomes part of the test's name through the generator that ends the table, so it must be
    // unique there and made of letters, digits or underscores, as GoogleTest demands.
    const char* Name;
    std::string Text;
    std::string Left;
    char Op;
    std::string Right;
};

class SplitStatementTest : public testing::TestWithParam<TSplitCase> {};

TEST_P(SplitStatementTest, ReadsTwoOperandsFromPositionFour)
{
    const TSplitCase& c = GetParam();
    const TStatementParts parts = SplitStatement(c.Text);
    EXPECT_EQ(parts.Left, c.Left);
    EXPECT_EQ(parts.Op, c.Op);
    EXPECT_EQ(parts.Right, c.Right);
}

// Whatever the first three characters are, the left operand starts behind them. Lower-case letters
// and digits form it, the character that ends it becomes Op, and the next such run is the right
// operand. In "   a < b" the blank behind a ends the run and becomes Op, and the right run is
// empty because it would begin at '<'.
INSTANTIATE_TEST_SUITE_P(
    Table, SplitStatementTest,
    testing::Values(TSplitCase{"Addition", "a:=b+c", "b", '+', "c"},
                    TSplitCase{"Numbers", "a:=12*3", "12", '*', "3"},
                    TSplitCase{"PlainAssignmentEndsWithCodeZero", "a:=5", "5", '\0', ""},
                    TSplitCase{"Condition", "   a<b", "a", '<', "b"},
                    TSplitCase{"NumberCondition", "   10<a", "10", '<', "a"},
                    TSplitCase{"BlankEndsTheOperand", "   a < b", "a", ' ', ""},
                    TSplitCase{"ThreeBlanksAlone", "   ", "", '\0', ""},
                    TSplitCase{"ShorterThanThree", "a", "", '\0', ""},
                    TSplitCase{"EmptyText", "", "", '\0', ""},
                    TSplitCase{"OperatorAtTheEnd", "a:=b+", "b", '+', ""},
                    TSplitCase{"RightStopsAtSecondOperator", "a:=b+c+d", "b", '+', "c"},
                    TSplitCase{"CapitalsAreNotOperandCharacters", "   A<b", "", 'A', ""}),
    [](const auto& row) { return std::string(row.param.Name); });

struct TIntegerCase {
    const char* Name;
    std::string Text;
    int32_t Expected;
};

class ReadIntegerTest : public testing::TestWithParam<TIntegerCase> {};

TEST_P(ReadIntegerTest, ReadsUpToTheFirstNonDigit)
{
    EXPECT_EQ(ReadInteger(GetParam().Text), GetParam().Expected);
}

// A minus counts when the digits reach the end of the text: "-5" gives -5, but the x in "-5x"
// stops the reading and 5 comes back. 2147483648 is 2^31, which has the bits of INT32_MIN;
// 4294967296 is 2^32, which leaves 0.
INSTANTIATE_TEST_SUITE_P(
    Table, ReadIntegerTest,
    testing::Values(TIntegerCase{"StopsAtLetter", "12x", 12}, TIntegerCase{"MinusAlone", "-", 0},
                    TIntegerCase{"MinusIgnoredWhenStopped", "-5x", 5}, TIntegerCase{"Negative", "-5", -5},
                    TIntegerCase{"LeadingZeros", "007", 7}, TIntegerCase{"Hexadecimal", "0x1f", 31},
                    TIntegerCase{"HexadecimalCapitals", "0X1F", 31},
                    TIntegerCase{"HexadecimalStopsAtNonHexDigit", "0x1g", 1},
                    TIntegerCase{"PrefixWithoutDigits", "0x", 0}, TIntegerCase{"Zero", "0", 0},
                    TIntegerCase{"Largest", "2147483647", INT32_MAX},
                    TIntegerCase{"Smallest", "-2147483648", INT32_MIN},
                    TIntegerCase{"OnePastLargestWraps", "2147483648", INT32_MIN},
                    TIntegerCase{"FullWordWraps", "4294967296", 0},
                    TIntegerCase{"HexFullWord", "0xffffffff", -1}),
    [](const auto& row) { return std::string(row.param.Name); });

TEST(ReadIntegerTest, LongDigitRunsWrapAroundIn32Bits)
{
    // 400 nines are 10^400 - 1. 10^32 = 2^32 * 5^32, so 10^400 is 0 modulo 2^32 and the
    // reading wraps to 2^32 - 1, which is -1 as a signed value; the sanitizers check that
    // no step of the reading overflows.
    const std::string digits(400, '9');
    EXPECT_EQ(ReadInteger(digits), -1);
    EXPECT_EQ(ReadInteger("-" + digits), 1);
}

class OperandTest : public testing::Test {
protected:
    test::TFreshState fresh;
    void SetUp() override
    {
        // Each variable gets a different value and none is zero, so a wrong slot shows up and a
        // result of 0 can't have come from a variable.
        for (int slot = 0; slot < LetterCount; ++slot)
            fresh.State.VariableTable.Values[slot] = 100 + slot;
    }
};

TEST_F(OperandTest, ALetterTextIsTheVariableOfItsFirstLetter)
{
    EXPECT_EQ(OperandValue(fresh.State, "a"), 100);
    EXPECT_EQ(OperandValue(fresh.State, "z"), 125);
    EXPECT_EQ(OperandValue(fresh.State, "ab"), 100) << "any text from \"a\" to \"z\" in string order is its first letter";
    EXPECT_EQ(OperandValue(fresh.State, "y9"), 124);
}

TEST_F(OperandTest, TextsWithoutAValueCountAsZero)
{
    // "za" and "z1" sort after "z", so they name no variable although they begin with z. That
    // variable holds 125 here, so the 0 shows it was not read.
    EXPECT_EQ(OperandValue(fresh.State, "za"), 0);
    EXPECT_EQ(OperandValue(fresh.State, "z1"), 0);
    EXPECT_EQ(OperandValue(fresh.State, ""), 0);
    EXPECT_EQ(OperandValue(fresh.State, "A"), 0);
}

TEST_F(OperandTest, NumberTextsAreReadAsIntegers)
{
    EXPECT_EQ(OperandValue(fresh.State, "42"), 42);
    EXPECT_EQ(OperandValue(fresh.State, "-5"), -5);
    EXPECT_EQ(OperandValue(fresh.State, "0x10"), 16);
}

struct TApplyCase {
    const char* Name;
    int32_t Left;
    int32_t Right;
    char Op;
    int32_t Expected;
};

class ApplyOperatorTest : public testing::TestWithParam<TApplyCase> {};

TEST_P(ApplyOperatorTest, WrapsAroundInThirtyTwoBits)
{
    const TApplyCase& c = GetParam();
    TError error;
    ResetError(error);
    EXPECT_EQ(ApplyValues(c.Left, c.Right, c.Op, error), c.Expected);
    // No row may divide by zero, since that sets both flags. The unknown operator '%' gives 0 and
    // leaves them clear.
    EXPECT_FALSE(error.Active);
    EXPECT_FALSE(error.Stopped);
}

// 65536 * 65536 is 2^32, whose low 32 bits are 0, and 2147483647 * 2 is 4294967294, which reads as
// -2. INT32_MIN / -1 would be 2^31, one past the largest value; a plain C++ division is undefined
// there, so this result needs handling of its own.
INSTANTIATE_TEST_SUITE_P(
    Table, ApplyOperatorTest,
    testing::Values(TApplyCase{"Add", 2, 3, '+', 5}, TApplyCase{"AddOverflowWraps", INT32_MAX, 1, '+', INT32_MIN},
                    TApplyCase{"SubtractUnderflowWraps", INT32_MIN, 1, '-', INT32_MAX},
                    TApplyCase{"MultiplyKeepsLowBits", 65536, 65536, '*', 0},
                    TApplyCase{"MultiplyNegative", -3, 7, '*', -21},
                    TApplyCase{"MultiplyOverflowSigned", INT32_MAX, 2, '*', -2},
                    TApplyCase{"DivideTruncates", 7, 2, '/', 3},
                    TApplyCase{"DivideNegativeLeftTowardZero", -7, 2, '/', -3},
                    TApplyCase{"DivideNegativeRightTowardZero", 7, -2, '/', -3},
                    TApplyCase{"DivideBothNegative", -7, -2, '/', 3},
                    TApplyCase{"SmallestByMinusOneWraps", INT32_MIN, -1, '/', INT32_MIN},
                    TApplyCase{"UnknownOperatorGivesZero", 5, 3, '%', 0}),
    [](const auto& row) { return std::string(row.param.Name); });

TEST(ApplyOperatorTest, ZeroDivisorRecordsAStoppingErrorWithoutALine)
{
    test::TFreshState fresh;
    ResetError(fresh.State.LastError);
    ApplyOperator(fresh.State, "5", "0", "/");
    EXPECT_TRUE(fresh.State.LastError.Active);
    EXPECT_EQ(fresh.State.LastError.Code, "#34");
    // ApplyOperator is not told which program line it works for, so the record carries -1.
    EXPECT_EQ(fresh.State.LastError.Line, -1);
    ClearError(fresh.State.LastError);
    EXPECT_TRUE(fresh.State.LastError.Stopped) << "the stop survives the caller's ClearError";
}

TEST(CompareTest, ComparesSignedValues)
{
    test::TFreshState fresh;
    // An unsigned comparison would take -1 for 4294967295 and turn the answers for "<" and ">"
    // around.
    fresh.State.VariableTable.Values[LetterIndex('a')] = -1;
    EXPECT_TRUE(Compare(fresh.State, "a", "0", "<"));
    EXPECT_FALSE(Compare(fresh.State, "a", "0", ">"));
    EXPECT_TRUE(Compare(fresh.State, "a", "a", "="));
    EXPECT_FALSE(Compare(fresh.State, "a", "0", "="));
    EXPECT_FALSE(Compare(fresh.State, "a", "a", " ")) << "any other operator gives false";
    EXPECT_FALSE(Compare(fresh.State, "a", "a", ""));
}

} // namespace
} // namespace kindra
