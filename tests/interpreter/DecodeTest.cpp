// The run executes each line through a form chosen once per run from the line's
// statement, operator and operand kinds. These tables run every form against the
// statement reader's own reading of the same line (SplitStatement, OperandValue,
// ApplyOperator, Compare), so a form bound to the wrong operator, operand kind or
// landing test shows as a wrong value or a wrong log.
#include "interpreter/Interpreter.h"
#include "interpreter/Log.h"
#include "interpreter/Program.h"
#include "interpreter/RunDriver.h"
#include "interpreter/StatementReader.h"
#include "tests/support/TestHost.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <string>
#include <vector>

namespace kindra {
namespace {

using test::TFreshState;
using Lines = std::vector<std::string>;

// b and c hold the two values; the line under test assigns a from operands that are the
// variables b, c or constants.
struct TOperationCase {
    std::string Statement; // a:=... over b, c and constants
    int32_t B;
    int32_t C;
};

class OperationFormTest : public ::testing::TestWithParam<TOperationCase> {};

TEST_P(OperationFormTest, TheRunGivesWhatTheStatementReaderGives)
{
    const TOperationCase& row = GetParam();
    TFreshState fresh;
    // b and c are set through the interpreter's table before the line is read the
    // statement reader's way; the run sets them with two plain assignments first.
    fresh.State.VariableTable.Values[LetterIndex('b')] = row.B;
    fresh.State.VariableTable.Values[LetterIndex('c')] = row.C;
    const TStatementParts parts = SplitStatement(row.Statement);
    const int32_t expected = parts.Op == '\0' ? OperandValue(fresh.State, parts.Left)
                                              : ApplyOperator(fresh.State, parts.Left, parts.Right, std::string(1, parts.Op));
    ASSERT_FALSE(fresh.State.LastError.Active) << row.Statement;

    // b and c from numbers: a negative value comes from 0 minus its magnitude.
    auto set = [](char letter, int32_t value) {
        const uint32_t magnitude = value < 0 ? 0u - static_cast<uint32_t>(value) : static_cast<uint32_t>(value);
        return value < 0 ? std::string(1, letter) + ":=0-" + std::to_string(magnitude)
                         : std::string(1, letter) + ":=" + std::to_string(magnitude);
    };
    fresh.Host.Program = {"var", "a,b,c:dint", "begin", set('b', row.B), set('c', row.C), row.Statement, "end."};
    ExecuteProgram(fresh.State);
    EXPECT_EQ(fresh.State.VariableTable.Values[LetterIndex('a')], expected) << row.Statement;
    EXPECT_EQ(fresh.Host.Output.at(8), FormatVariable(fresh.State.VariableTable, 'a') + " -> 5");
}

std::vector<TOperationCase> OperationCases()
{
    std::vector<TOperationCase> cases;
    const std::vector<std::pair<int32_t, int32_t>> values{
        {7, 2}, {-7, 2}, {7, -2}, {2147483647, 1}, {-2147483647, 5}, {-2147483647, -1}, {65536, 65536}, {0, 3},
        {-2147483647 - 1, 9}, {-2147483647 - 1, 1}};
    for (const char op : {'+', '-', '*', '/'}) {
        for (const auto& [b, c] : values) {
            const std::string o(1, op);
            // Variable and variable, variable and constant, constant and variable,
            // constant and constant.
            cases.push_back({"a:=b" + o + "c", b, c});
            cases.push_back({"a:=b" + o + "3", b, c});
            cases.push_back({"a:=9" + o + "c", b, c});
            cases.push_back({"a:=12" + o + "5", b, c});
        }
    }
    // Division by constants, which the run does by multiplication (but for -1, for 1,
    // a plain copy, and for a constant numerator, whose quotient is worked out once). A negative constant comes
    // from wrapping around: 4294967295 is -1, 4294967289 is -7, 2147483649 is
    // -2147483647 and 2147483648 is -2147483648.
    for (const char* divisor : {"1", "4294967295", "2", "7", "4294967289", "10", "2147483647", "2147483649",
             "2147483648"}) {
        for (const auto& [b, c] : values) {
            cases.push_back({std::string("a:=b/") + divisor, b, c});
            cases.push_back({std::string("a:=2147483647/") + divisor, b, c});
        }
    }
    // Plain assignments of both kinds, and 32-bit wrap-around of a long number.
    cases.push_back({"a:=b", -5, 0});
    cases.push_back({"a:=007", 0, 0});
    cases.push_back({"a:=4294967297", 0, 0});
    cases.push_back({"a:=4294967295+2", 0, 0});
    return cases;
}

INSTANTIATE_TEST_SUITE_P(EveryOperatorAndOperandKind, OperationFormTest, ::testing::ValuesIn(OperationCases()));

// An "if" whose condition is each comparison over each operand kind: the log says which
// branch ran, and it must be the one Compare gives.
struct TConditionCase {
    std::string Condition;
    int32_t B;
};

class ConditionFormTest : public ::testing::TestWithParam<TConditionCase> {};

TEST_P(ConditionFormTest, IfAndUntilTakeTheBranchCompareGives)
{
    const TConditionCase& row = GetParam();
    TFreshState fresh;
    fresh.State.VariableTable.Values[LetterIndex('b')] = row.B;
    const TStatementParts parts = SplitStatement("   " + row.Condition);
    const bool holds = Compare(fresh.State, parts.Left, parts.Right, std::string(1, parts.Op));

    const std::string setB = "b:=" + std::to_string(row.B);
    fresh.Host.Program = {"var", "b:dint", "begin", setB, "if", row.Condition, "then", "a:=1", "else", "a:=2", "end."};
    ExecuteProgram(fresh.State);
    EXPECT_EQ(fresh.State.IfResult, holds) << row.Condition;
    EXPECT_EQ(fresh.State.VariableTable.Values[0], holds ? 1 : 2) << row.Condition;

    // The same condition under an "until", stopped after four body lines (b:=..., repeat,
    // a:=a+1, until): a jump back has run a:=a+1 a second time in the until's own call.
    TFreshState loop;
    loop.Host.Program = {"var", "b:dint", "begin", setB, "repeat", "a:=a+1", "until", row.Condition, "end."};
    loop.Host.LogOptions.fill(false);
    TRun run(loop.State);
    run.Begin();
    RunInSlices(run, [&] { return run.BodyLinesExecuted() < 4 ? uint64_t{1} : uint64_t{0}; });
    EXPECT_EQ(loop.State.UntilResult, holds) << row.Condition;
    EXPECT_EQ(loop.State.VariableTable.Values[0], holds ? 1 : 2) << row.Condition;
}

std::vector<TConditionCase> ConditionCases()
{
    std::vector<TConditionCase> cases;
    for (const char op : {'<', '>', '='}) {
        for (const int32_t b : {3, 4, 5}) {
            const std::string o(1, op);
            cases.push_back({"b" + o + "4", b});
            cases.push_back({"4" + o + "b", b});
            cases.push_back({"b" + o + "b", b});
            cases.push_back({"4" + o + "4", b});
            cases.push_back({"5" + o + "4", b});
        }
    }
    // No comparison character: the condition never holds; an empty operand reads as 0.
    cases.push_back({"b", 3});
    cases.push_back({"b<", 3});
    return cases;
}

INSTANTIATE_TEST_SUITE_P(EveryComparisonAndOperandKind, ConditionFormTest, ::testing::ValuesIn(ConditionCases()));

// Landing lines: after a jump only the later tests handle the line the cursor lands on.
struct TLandingCase {
    const char* Name;
    Lines Program;
    Lines Log; // the log with every option on, from "START OF PROGRAM BODY" to "END OF PROGRAM BODY"
};

class LandingTest : public ::testing::TestWithParam<TLandingCase> {};

TEST_P(LandingTest, TheLandingLineRunsOnlyTheLaterTests)
{
    TFreshState fresh;
    fresh.Host.Program = GetParam().Program;
    ExecuteProgram(fresh.State);
    const Lines& log = fresh.Host.Output;
    const auto first = std::find_if(log.begin(), log.end(), [](const std::string& line) { return line.starts_with("START OF PROGRAM BODY"); });
    const auto last = std::find_if(log.begin(), log.end(), [](const std::string& line) { return line.starts_with("END OF PROGRAM BODY"); });
    ASSERT_NE(last, log.end());
    EXPECT_EQ(Lines(first, last + 1), GetParam().Log);
}

const TLandingCase LandingCases[] = {
    // "else" lands on "repeat", which runs at once; the loop's until lands on "if".
    {"ElseOnRepeat", {"var", "a:dint", "begin", "if", "0=0", "then", "a:=1", "else", "a:=2", "repeat", "if", "a>5", "then", "a:=9", "else", "a:=a+5", "until", "a>5", "end."},
        {"START OF PROGRAM BODY -> 2", "start of if-construction -> 3", "end of if -> then -> 6",
            "vr[a] tp[dint] vl[1] -> 6", "start of repeat -> 9", "start of if-construction -> 10",
            "end of if -> else -> 15", "vr[a] tp[dint] vl[6] -> 15", "end of repeat -> 17", "END OF PROGRAM BODY -> 18"}},
    // "until" jumping back lands on an "if", which runs at once with its branch.
    {"UntilOnIf", {"var", "a:dint", "begin", "repeat", "if", "a<1", "then", "a:=a+1", "else", "a:=a+1", "until", "a>1", "end."},
        {"START OF PROGRAM BODY -> 2", "start of repeat -> 3", "start of if-construction -> 4", "end of if -> then -> 7",
            "vr[a] tp[dint] vl[1] -> 7", "jump to start of repeat -> 4", "start of if-construction -> 4",
            "end of if -> else -> 9", "vr[a] tp[dint] vl[2] -> 9", "end of repeat -> 11", "END OF PROGRAM BODY -> 12"}},
    // "if" landing on an "if": passed over, and the pass after it starts below it.
    {"IfOnIf", {"var", "a:dint", "begin", "if", "1=1", "then", "if", "else", "a:=3", "end."},
        {"START OF PROGRAM BODY -> 2", "start of if-construction -> 3", "end of if -> then -> 6",
            "END OF PROGRAM BODY -> 9"}},
    // "if" whose else-statement would stand below the last line: nothing to land on.
    {"IfPastTheLastLine", {"var", "a:dint", "begin", "a:=1", "b", "if", "a=2", "end."},
        {"START OF PROGRAM BODY -> 2", "vr[a] tp[dint] vl[1] -> 3", "start of if-construction -> 5",
            "end of if -> else -> 10", "END OF PROGRAM BODY -> 7"}},
    // "else" landing on "else": passed over.
    {"ElseOnElse", {"var", "a:dint", "begin", "else", "a:=1", "else", "a:=2", "end."},
        {"START OF PROGRAM BODY -> 2", "vr[a] tp[dint] vl[2] -> 6", "END OF PROGRAM BODY -> 7"}},
};

INSTANTIATE_TEST_SUITE_P(Jumps, LandingTest, ::testing::ValuesIn(LandingCases),
    [](const ::testing::TestParamInfo<TLandingCase>& row) { return std::string(row.param.Name); });

} // namespace
} // namespace kindra
