/*
 * Keeps one compile-time row for each error code and answers lookups in both directions, from
 * enumerator to row and from written text back to row. The forward path is plain array indexing by
 * the enumerator's value, so it depends on the rows standing in enum order, which is checked
 * during compilation. The backward path compares texts, and first handles the one code that is
 * written with a letter inside it. The rows never change after compilation and the lookups share
 * no other state, so they can be called in any order.
 */
#include "checker/ErrorCodes.h"

#include <array>

namespace kindra {
namespace {

using enum TErrorCode;

// "line" is the 0-based number of the offending line; "-1" stands for no single line.
constexpr std::array<TErrorCodeInfo, ErrorCodeCount> Table{{
    {SecondVar, "#01", "stage 1", "line", "a second or later line \"var\"", true},
    {SecondBegin, "#02", "stage 1", "line", "a second or later line \"begin\"", true},
    {SecondEnd, "#03", "stage 1", "line", "a second or later line \"end.\"", true},
    {NoVar, "#04", "stage 1", "-1", "no line \"var\" above the first empty line", true},
    {NoBegin, "#05", "stage 1", "-1", "no line \"begin\" above the first empty line", true},
    {NoEnd, "#06", "stage 1", "-1", "no line \"end.\" above the first empty line", true},
    {BeginAboveVar, "#07", "stage 1", "-1",
     "all three found, and the first \"begin\" stands above the first \"var\"", true},
    {EndAboveBegin, "#08", "stage 1", "-1",
     "all three found, and the first \"end.\" stands above the first \"begin\"", true},
    {VarNotFirst, "#09", "stage 1", "-1", "all three found, and the first \"var\" is not line 0", true},
    {LineBelowEnd, "#10", "stage 1", "-1",
     "all three found, and a non-empty line follows the first \"end.\"", true},
    {RepeatInRepeat, "#11", "stage 2", "line", "\"repeat\" while a repeat loop is open", true},
    {IfInIf, "#12", "stage 2", "line", "\"if\" while an if construction is open", true},
    {SecondThen, "#13", "stage 2", "line",
     "a further \"then\" while an earlier \"then\" is not yet closed by an \"else\"", true},
    {UntilWithoutRepeat, "#14", "stage 2", "line", "\"until\" with no repeat loop open", true},
    {MisplacedThen, "#15", "stage 2", "line",
     "the first \"then\" after the last \"else\" is not exactly two lines below the open \"if\", "
     "or no \"if\" is open",
     true},
    {MisplacedElse, "#16", "stage 2", "line",
     "\"else\" not exactly two lines below that first \"then\", or with no \"then\" since the "
     "last \"else\"",
     true},
    {IfWithoutThen, "#17", "stage 2", "-1",
     "at the end of the body an \"if\" is open and no \"then\" came for it", true},
    {IfWithoutElse, "#18", "stage 2", "-1",
     "at the end of the body an \"if\" is open (no \"else\" closed it)", true},
    {RepeatWithoutUntil, "#19", "stage 2", "-1",
     "at the end of the body a \"repeat\" is open (no \"until\" closed it)", true},
    {UnknownDeclaration, "#20", "stage 3", "line", "a declaration line of kind \"Unknown\"", true},
    {NotADeclaration, "#21", "stage 3", "line", "a declaration line not of kind \"VarSection\"", true},
    {UnknownBodyLine, "#22", "stage 3", "line", "a body line of kind \"Unknown\"", true},
    {DeclarationInBody, "#23", "stage 3", "line",
     "a body line of kind \"VarSection\" (a declaration in the body)", true},
    {ThenWithoutStatement, "#24", "stage 3", "line",
     "the line after \"then\" is neither \"YesAct\" nor \"NoAct\"", true},
    {ElseWithoutStatement, "#25", "stage 3", "line",
     "the line after \"else\" is neither \"YesAct\" nor \"NoAct\"", true},
    {IfWithoutCondition, "#26", "stage 3", "line", "the line after \"if\" is not \"Condition\"", true},
    {UntilWithoutCondition, "#27", "stage 3", "line", "the line after \"until\" is not \"Condition\"",
     true},
    {StrayCondition, "#28", "stage 3", "line",
     "a \"Condition\" line that does not follow \"if\", \"until\", \"then\" or \"else\"", true},
    {ElseAboveEnd, "#29", "stage 3", "-1", "the last \"else\" of the body stands directly above \"end.\"",
     true},
    {UntilAboveEnd, "#30", "stage 3", "-1",
     "the last \"until\" of the body stands directly above \"end.\"", true},
    {DeclaredTwice, "#31", "stage 4", "-1", "a letter declared a second time", true},
    {Undeclared, "#32", "stage 4", "line",
     "a statement or condition of the body holds a letter that no declaration declares", true},
    {Unused, "#33", "stage 4", "-1",
     "a declared letter that no statement or condition of the body holds; a warning, does not stop",
     false},
    {DivisionByZero, "#34", "run", "statement line",
     "the operator is \"/\" and the second operand's value is 0 (recorded by the division during a "
     "run or a step-by-step run, and recorded again with the statement's line by the assignment, "
     "which writes it)",
     true},
    {SectionStageStopped, "#X01", "check driver", "none",
     "stage 1 recorded a stopping error; written as \"#X01 - process stopped\"", true},
    {BlockStageStopped, "#X02", "check driver", "none",
     "stage 2 recorded a stopping error; written as \"#X02 - process stopped\"", true},
    {LineKindStageStopped, "#X03", "check driver", "none",
     "stage 3 recorded a stopping error; written as \"#X03 - process stopped\"", true},
    {VariableStageStopped, "#X04", "check driver", "none",
     "stage 4 recorded a stopping error; written as \"#X04 - process stopped\"", true},
    {RunStopped, "#X05", "run driver and step-by-step run", "statement line",
     "a statement recorded a stopping error; written through the log as \"#X05 - process "
     "stopped\", then \" -> \" and the line number",
     true},
}};

// Compares each row's Id with its position. If the rows of SecondVar and SecondBegin were swapped,
// row 0 would hold Id 1 and the result would be false. Only Id is looked at, so a row's code text
// and wording have to be kept right by hand.
constexpr bool RowsFollowTheEnum()
{
    // A row left out at the end is caught too: the array has ErrorCodeCount elements whatever the
    // list holds, and a missing last one is filled with zeros, so its Id reads as 0 instead of 38.
    for (int i = 0; i < ErrorCodeCount; ++i) {
        if (static_cast<int>(Table[i].Id) != i)
            return false;
    }
    return true;
}
// A new code needs its enumerator and its row at the same position; otherwise the build stops
// here, before a lookup could return the row of another code.
static_assert(RowsFollowTheEnum(), "row i of the error code table must describe code i");

} // namespace

// The span refers to the static table, so it stays valid for the whole run and callers may keep
// it.
std::span<const TErrorCodeInfo> ErrorCodeTable() { return Table; }

// The index is not range-checked: the argument must be one of the named enumerators. For example,
// MisplacedThen has the value 14 and picks the fifteenth row, "#15".
const TErrorCodeInfo& ErrorCodeInfo(TErrorCode code) { return Table[static_cast<int>(code)]; }

// The view points at a string literal, so it outlives the call. TCheckPass::Record takes the text
// it stores in the error cell from here.
std::string_view ErrorCodeText(TErrorCode code) { return ErrorCodeInfo(code).Code; }

// Expects the bare code, without the arrow and line number that follow it in a log line. The
// pointer leads into the static table, so the caller must not free it.
const TErrorCodeInfo* FindErrorCode(std::string_view code)
{
    // A warning's output code carries its letter: "#33[q]".
    constexpr std::string_view unusedPrefix = "#33[";
    // The length is tested first, which keeps the later reads within the text. In "#33[q]" the
    // prefix takes 4 characters, the letter is at index 4 and the bracket at 5, so the size must
    // be 6. "#33[]" and "#33[Q]" fail here and match no row below either.
    if (code.size() == unusedPrefix.size() + 2 && code.starts_with(unusedPrefix) && code.back() == ']' &&
        code[unusedPrefix.size()] >= 'a' && code[unusedPrefix.size()] <= 'z')
        return &ErrorCodeInfo(Unused);
    for (const TErrorCodeInfo& row : Table) {
        // The whole text must be equal, so "#0" or "#01 " finds nothing, and neither does an empty
        // text, since every row has a code.
        if (row.Code == code)
            return &row;
    }
    return nullptr;
}

} // namespace kindra
