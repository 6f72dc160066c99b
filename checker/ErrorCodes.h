#pragma once

#include <span>
#include <string_view>

namespace kindra {

// Every error code the system writes. The checker records its codes by these names and
// takes their texts from the table, so the codes written and the codes explained cannot
// drift apart. The order is the order of the codes themselves.
enum class TErrorCode : unsigned char {
    SecondVar,             // #01
    SecondBegin,           // #02
    SecondEnd,             // #03
    NoVar,                 // #04
    NoBegin,               // #05
    NoEnd,                 // #06
    BeginAboveVar,         // #07
    EndAboveBegin,         // #08
    VarNotFirst,           // #09
    LineBelowEnd,          // #10
    RepeatInRepeat,        // #11
    IfInIf,                // #12
    SecondThen,            // #13
    UntilWithoutRepeat,    // #14
    MisplacedThen,         // #15
    MisplacedElse,         // #16
    IfWithoutThen,         // #17
    IfWithoutElse,         // #18
    RepeatWithoutUntil,    // #19
    UnknownDeclaration,    // #20
    NotADeclaration,       // #21
    UnknownBodyLine,       // #22
    DeclarationInBody,     // #23
    ThenWithoutStatement,  // #24
    ElseWithoutStatement,  // #25
    IfWithoutCondition,    // #26
    UntilWithoutCondition, // #27
    StrayCondition,        // #28
    ElseAboveEnd,          // #29
    UntilAboveEnd,         // #30
    DeclaredTwice,         // #31
    Undeclared,            // #32
    Unused,                // #33, written as "#33[", letter, "]"
    DivisionByZero,        // #34
    SectionStageStopped,   // #X01
    BlockStageStopped,     // #X02
    LineKindStageStopped,  // #X03
    VariableStageStopped,  // #X04
    RunStopped,            // #X05
};

inline constexpr int ErrorCodeCount = static_cast<int>(TErrorCode::RunStopped) + 1;

// One row of the table: what records the code, the line it carries and its condition.
// The help text of the Errors command explains these same codes.
struct TErrorCodeInfo {
    TErrorCode Id;
    std::string_view Code;       // "#01" ... "#34", "#X01" ... "#X05"; "#33" stands for "#33[", letter, "]"
    std::string_view RecordedBy; // "stage 1" ... "stage 4", "run", "check driver", ...
    std::string_view Line;       // "line", "-1", "statement line" or "none"
    std::string_view Condition;  // when it is recorded, in plain words
    bool Stops;                  // every code stops its stage or run except "#33"
};

// All codes, in the order of TErrorCode: row i describes the code whose Id is i.
std::span<const TErrorCodeInfo> ErrorCodeTable();

const TErrorCodeInfo& ErrorCodeInfo(TErrorCode code);

// The code as it is written: "#01", "#X03". For Unused the bare "#33"; its output line
// adds the letter.
std::string_view ErrorCodeText(TErrorCode code);

// The row of a code as it stands in an output line, or nullptr for a text that is no
// code. "#33[q]" finds the row of "#33"; "#33" alone finds it too.
const TErrorCodeInfo* FindErrorCode(std::string_view code);

} // namespace kindra
