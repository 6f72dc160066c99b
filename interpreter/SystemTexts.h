#pragma once

#include <span>
#include <string_view>

namespace kindra {

// The system's own texts in one place: every error code with what records it, and the
// fixed lines of the logs. The run, the step walk, the syntax check and the help texts'
// tests all take them from here, so what is written and what is explained cannot drift
// apart.

// Each row: name, code, who records it, the line it carries ("line" is the 0-based
// number of the offending line, "-1" no single line), when, whether it stops its stage
// or run, and the text the output pane shows (without " -> " and the line).
// "#33" is written "#33[", letter, "]".
#define KINDRA_ERROR_CODES(X)                                                                              \
    X(SecondVar, "#01", "stage 1", "line", "a second or later line \"var\"", true, "#01")                  \
    X(SecondBegin, "#02", "stage 1", "line", "a second or later line \"begin\"", true, "#02")              \
    X(SecondEnd, "#03", "stage 1", "line", "a second or later line \"end.\"", true, "#03")                 \
    X(NoVar, "#04", "stage 1", "-1", "no line \"var\" above the first empty line", true, "#04")            \
    X(NoBegin, "#05", "stage 1", "-1", "no line \"begin\" above the first empty line", true, "#05")        \
    X(NoEnd, "#06", "stage 1", "-1", "no line \"end.\" above the first empty line", true, "#06")           \
    X(BeginAboveVar, "#07", "stage 1", "-1",                                                               \
      "all three found, and the first \"begin\" stands above the first \"var\"", true, "#07")              \
    X(EndAboveBegin, "#08", "stage 1", "-1",                                                               \
      "all three found, and the first \"end.\" stands above the first \"begin\"", true, "#08")             \
    X(VarNotFirst, "#09", "stage 1", "-1", "all three found, and the first \"var\" is not line 0", true,   \
      "#09")                                                                                               \
    X(LineBelowEnd, "#10", "stage 1", "-1",                                                                \
      "all three found, and a non-empty line follows the first \"end.\"", true, "#10")                     \
    X(RepeatInRepeat, "#11", "stage 2", "line", "\"repeat\" while a repeat loop is open", true, "#11")     \
    X(IfInIf, "#12", "stage 2", "line", "\"if\" while an if construction is open", true, "#12")            \
    X(SecondThen, "#13", "stage 2", "line",                                                                \
      "a further \"then\" while an earlier \"then\" is not yet closed by an \"else\"", true, "#13")        \
    X(UntilWithoutRepeat, "#14", "stage 2", "line", "\"until\" with no repeat loop open", true, "#14")     \
    X(MisplacedThen, "#15", "stage 2", "line",                                                             \
      "the first \"then\" after the last \"else\" is not exactly two lines below the open \"if\", "        \
      "or no \"if\" is open",                                                                              \
      true, "#15")                                                                                         \
    X(MisplacedElse, "#16", "stage 2", "line",                                                             \
      "\"else\" not exactly two lines below that first \"then\", or with no \"then\" since the "           \
      "last \"else\"",                                                                                     \
      true, "#16")                                                                                         \
    X(IfWithoutThen, "#17", "stage 2", "-1",                                                               \
      "at the end of the body an \"if\" is open and no \"then\" came for it", true, "#17")                 \
    X(IfWithoutElse, "#18", "stage 2", "-1",                                                               \
      "at the end of the body an \"if\" is open (no \"else\" closed it)", true, "#18")                     \
    X(RepeatWithoutUntil, "#19", "stage 2", "-1",                                                          \
      "at the end of the body a \"repeat\" is open (no \"until\" closed it)", true, "#19")                 \
    X(UnknownDeclaration, "#20", "stage 3", "line", "a declaration line of kind \"Unknown\"", true, "#20") \
    X(NotADeclaration, "#21", "stage 3", "line", "a declaration line not of kind \"VarSection\"", true,    \
      "#21")                                                                                               \
    X(UnknownBodyLine, "#22", "stage 3", "line", "a body line of kind \"Unknown\"", true, "#22")           \
    X(DeclarationInBody, "#23", "stage 3", "line",                                                         \
      "a body line of kind \"VarSection\" (a declaration in the body)", true, "#23")                       \
    X(ThenWithoutStatement, "#24", "stage 3", "line",                                                      \
      "the line after \"then\" is neither \"YesAct\" nor \"NoAct\"", true, "#24")                          \
    X(ElseWithoutStatement, "#25", "stage 3", "line",                                                      \
      "the line after \"else\" is neither \"YesAct\" nor \"NoAct\"", true, "#25")                          \
    X(IfWithoutCondition, "#26", "stage 3", "line", "the line after \"if\" is not \"Condition\"", true,    \
      "#26")                                                                                               \
    X(UntilWithoutCondition, "#27", "stage 3", "line", "the line after \"until\" is not \"Condition\"",    \
      true, "#27")                                                                                         \
    X(StrayCondition, "#28", "stage 3", "line",                                                            \
      "a \"Condition\" line that does not follow \"if\", \"until\", \"then\" or \"else\"", true, "#28")    \
    X(ElseAboveEnd, "#29", "stage 3", "-1", "the last \"else\" of the body stands directly above \"end.\"", \
      true, "#29")                                                                                         \
    X(UntilAboveEnd, "#30", "stage 3", "-1",                                                               \
      "the last \"until\" of the body stands directly above \"end.\"", true, "#30")                        \
    X(DeclaredTwice, "#31", "stage 4", "-1", "a letter declared a second time", true, "#31")               \
    X(Undeclared, "#32", "stage 4", "line",                                                                \
      "a statement or condition of the body holds a letter that no declaration declares", true, "#32")     \
    X(Unused, "#33", "stage 4", "-1",                                                                      \
      "a declared letter that no statement or condition of the body holds; a warning, does not stop",      \
      false, "#33")                                                                                        \
    X(DivisionByZero, "#34", "run", "statement line",                                                      \
      "the operator is \"/\" and the second operand's value is 0 (recorded by the division during a "      \
      "run or a step-by-step run, and recorded again with the statement's line by the assignment, "        \
      "which writes it)",                                                                                  \
      true, "#34")                                                                                         \
    X(SectionStageStopped, "#X01", "check driver", "none", "stage 1 recorded a stopping error", true,      \
      "#X01 - process stopped")                                                                            \
    X(BlockStageStopped, "#X02", "check driver", "none", "stage 2 recorded a stopping error", true,        \
      "#X02 - process stopped")                                                                            \
    X(LineKindStageStopped, "#X03", "check driver", "none", "stage 3 recorded a stopping error", true,     \
      "#X03 - process stopped")                                                                            \
    X(VariableStageStopped, "#X04", "check driver", "none", "stage 4 recorded a stopping error", true,     \
      "#X04 - process stopped")                                                                            \
    X(RunStopped, "#X05", "run driver and step-by-step run", "statement line",                             \
      "a statement recorded a stopping error, or the run was interrupted; written through the log, "       \
      "then \" -> \" and the line number",                                                                 \
      true, "#X05 - process stopped")

enum class TErrorCode : unsigned char {
#define KINDRA_ERROR_CODE_NAME(name, ...) name,
    KINDRA_ERROR_CODES(KINDRA_ERROR_CODE_NAME)
#undef KINDRA_ERROR_CODE_NAME
};

inline constexpr int ErrorCodeCount = static_cast<int>(TErrorCode::RunStopped) + 1;

struct TErrorCodeInfo {
    TErrorCode Id;
    std::string_view Code;       // "#01" ... "#34", "#X01" ... "#X05"
    std::string_view RecordedBy; // "stage 1" ... "stage 4", "run", "check driver", ...
    std::string_view Line;       // "line", "-1", "statement line" or "none"
    std::string_view Condition;  // when it is recorded, in plain words
    bool Stops;                  // every code stops its stage or run except "#33"
    std::string_view Written;    // as the output pane shows it: "#01", "#X05 - process stopped"
};

// All codes, in the order of TErrorCode: row i describes the code whose Id is i.
std::span<const TErrorCodeInfo> ErrorCodeTable();

const TErrorCodeInfo& ErrorCodeInfo(TErrorCode code);

// The code as it is recorded: "#01", "#X03". For Unused the bare "#33"; its output
// line adds the letter.
std::string_view ErrorCodeText(TErrorCode code);

// The text the output pane shows for the code: "#34", "#X05 - process stopped".
std::string_view WrittenText(TErrorCode code);

// The row of a code as it stands in an output line, or nullptr for a text that is no
// code. "#33[q]" finds the row of "#33"; "#33" alone finds it too.
const TErrorCodeInfo* FindErrorCode(std::string_view code);

// The fixed lines of the logs. A run's and a step walk's go through the log with
// " -> " and a line number; the syntax check's stand alone.
#define KINDRA_FIXED_LINES(X)                                  \
    X(StartOfLog, "START OF LOG")                              \
    X(EndOfLog, "END OF LOG")                                  \
    X(StepByStep, "STEP-BY-STEP")                              \
    X(VarSection, "VAR-Section")                               \
    X(StartOfBody, "START OF PROGRAM BODY")                    \
    X(EndOfBody, "END OF PROGRAM BODY")                        \
    X(OutputSection, "OUTPUT-Section")                         \
    X(StartOfRepeat, "start of repeat")                        \
    X(JumpToRepeat, "jump to start of repeat")                 \
    X(EndOfRepeat, "end of repeat")                            \
    X(StartOfIf, "start of if-construction")                   \
    X(IfToThen, "end of if -> then")                           \
    X(IfToElse, "end of if -> else")                           \
    X(StartOfCheck, "START OF SYNTAX CHECK")                   \
    X(EndOfCheck, "END OF SYNTAX CHECK")                       \
    X(FirstStage, "first stage...")                            \
    X(FirstStageSuccess, "first stage - success")              \
    X(SecondStage, "second stage...")                          \
    X(SecondStageSuccess, "second stage - success")            \
    X(ThirdStage, "third stage...")                            \
    X(ThirdStageSuccess, "third stage - success")              \
    X(FourthStage, "fourth stage...")                          \
    X(FourthStageSuccess, "fourth stage - success")

enum class TFixedLine : unsigned char {
#define KINDRA_FIXED_LINE_NAME(name, text) name,
    KINDRA_FIXED_LINES(KINDRA_FIXED_LINE_NAME)
#undef KINDRA_FIXED_LINE_NAME
};

constexpr std::string_view FixedText(TFixedLine line)
{
    switch (line) {
#define KINDRA_FIXED_LINE_CASE(name, text) \
    case TFixedLine::name: return text;
        KINDRA_FIXED_LINES(KINDRA_FIXED_LINE_CASE)
#undef KINDRA_FIXED_LINE_CASE
    }
    return {};
}

} // namespace kindra
