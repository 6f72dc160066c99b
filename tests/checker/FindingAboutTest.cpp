#include "checker/SyntaxCheck.h"
#include "interpreter/Interpreter.h"
#include "interpreter/SystemTexts.h"
#include "tests/support/TestHost.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace kindra {
namespace {

using Lines = std::vector<std::string>;

// What each finding of a check is about, written "#19 -> -1 about 3": its log line and
// the line it is about.
Lines FindingsAbout(const Lines& program)
{
    class TFindingHost : public test::TTestHost {
    public:
        Lines Findings;
        void ReportFinding(const TFinding& finding) override
        {
            std::string code(ErrorCodeText(finding.Code));
            if (finding.Code == TErrorCode::Unused)
                code += std::string("[") + finding.Letter + "]";
            Findings.push_back(code + " -> " + std::to_string(finding.Line) + " about " + std::to_string(finding.About));
        }
    };
    TFindingHost host;
    TInterpreter interpreter(host);
    host.Program = program;
    RunSyntaxCheck(host, interpreter.SectionLines, interpreter.LastError);
    return host.Findings;
}

struct TAboutCase {
    const char* Name;
    Lines Program;
    Lines Findings;
};

void PrintTo(const TAboutCase& row, std::ostream* out) { *out << row.Name; }

class FindingAboutTable : public testing::TestWithParam<TAboutCase> {};

// The log lines stay as they are ("-> -1"); what a finding is about is the line the
// check found at fault, or -1 where no line is.
TEST_P(FindingAboutTable, IsTheLineTheCheckFoundAtFault)
{
    EXPECT_EQ(FindingsAbout(GetParam().Program), GetParam().Findings);
}

INSTANTIATE_TEST_SUITE_P(Programs, FindingAboutTable,
    testing::Values(
        // "var" belongs on line 0.
        TAboutCase {"NoVar", {"x", "a:dint", "begin", "a:=1", "end."},
            {"#04 -> -1 about 0", "#X01 -> -1 about -1"}},
        TAboutCase {"VarNotOnLineZero", {"x", "var", "begin", "end."}, {"#09 -> -1 about 0", "#X01 -> -1 about -1"}},
        TAboutCase {"LineBelowEnd", {"var", "begin", "end.", "x"}, {"#10 -> -1 about 2", "#X01 -> -1 about -1"}},
        // A second "end." below the first: the run ends at the last one.
        TAboutCase {"LineBelowEndIsASecondEnd", {"var", "begin", "end.", "a:=1", "end."},
            {"#03 -> 4 about 4", "#10 -> -1 about 4", "#X01 -> -1 about -1"}},
        // Missing sections and their order are about the whole text.
        TAboutCase {"EmptyPane", {}, {"#04 -> -1 about 0", "#05 -> -1 about -1", "#06 -> -1 about -1",
                                         "#X01 -> -1 about -1"}},
        TAboutCase {"SectionsOutOfOrder", {"begin", "var", "a:dint", "end.", "begin"},
            {"#02 -> 4 about 4", "#07 -> -1 about -1", "#09 -> -1 about 0", "#10 -> -1 about 3",
                "#X01 -> -1 about -1"}},
        TAboutCase {"EndAboveBegin", {"var", "end.", "begin"},
            {"#08 -> -1 about -1", "#10 -> -1 about 1", "#X01 -> -1 about -1"}},
        // The construction left open: the first of two "if", the "if" opened after the
        // last "else", the first of two "repeat".
        TAboutCase {"IfWithoutThenOrElse", {"var", "a:dint", "begin", "if", "a=1", "a:=2", "end."},
            {"#17 -> -1 about 3", "#18 -> -1 about 3", "#X02 -> -1 about -1"}},
        TAboutCase {"IfInIfLeftOpen", {"var", "a:dint", "begin", "if", "a=1", "if", "a=2", "end."},
            {"#12 -> 5 about 5", "#17 -> -1 about 3", "#18 -> -1 about 3", "#X02 -> -1 about -1"}},
        TAboutCase {"IfOpenedAfterAClosedOne",
            {"var", "a:dint", "begin", "if", "a=1", "then", "a:=1", "else", "a:=2", "if", "a=1", "then", "a:=3",
                "end."},
            {"#18 -> -1 about 9", "#X02 -> -1 about -1"}},
        TAboutCase {"RepeatInRepeatLeftOpen", {"var", "a:dint", "begin", "repeat", "a:=1", "repeat", "a:=2", "end."},
            {"#11 -> 5 about 5", "#19 -> -1 about 3", "#X02 -> -1 about -1"}},
        // The "else" or "until" right above "end.".
        TAboutCase {"ElseRightAboveEnd", {"var", "a:dint", "begin", "if", "a=1", "then", "a:=1", "else", "end."},
            {"#29 -> -1 about 7", "#X03 -> -1 about -1"}},
        TAboutCase {"UntilRightAboveEnd", {"var", "a:dint", "begin", "repeat", "a:=a+1", "until", "end."},
            {"#30 -> -1 about 5", "#X03 -> -1 about -1"}},
        // A letter, not a line.
        TAboutCase {"DeclaredTwice", {"var", "a:dint", "a:dint", "begin", "a:=1", "end."},
            {"#31 -> -1 about -1", "#X04 -> -1 about -1"}},
        TAboutCase {"UnusedLetter", {"var", "a,b:dint", "begin", "a:=1", "end."}, {"#33[b] -> -1 about -1"}},
        // A finding whose log line names a line is about it.
        TAboutCase {"UndeclaredLetter", {"var", "a:dint", "begin", "a:=c", "end."},
            {"#32 -> 3 about 3", "#X04 -> -1 about -1"}}),
    [](const testing::TestParamInfo<TAboutCase>& row) { return std::string(row.param.Name); });

} // namespace
} // namespace kindra
