#pragma once

#include <string_view>

namespace kindra {

// What a line is, decided on its raw characters at fixed positions.
enum class LineKind : unsigned char {
    Unknown,    // every other line, the empty line included
    NoAct,      // letter, ":=", operand
    YesAct,     // letter, ":=", operand, one of + - * /, operand
    Condition,  // operand, one of < > =, operand
    Registered, // one of the eight keyword lines
    VarSection, // letters separated by commas, ":", "dint"
};

// The kind's name as the language's documents spell it ("NoAct", "VarSection", ...).
std::string_view LineKindName(LineKind kind);

LineKind ClassifyLine(std::string_view line);

// Sets `verdict` to Unknown when `operand` is neither one lower-case letter nor a
// run of decimal digits; leaves it alone otherwise.
void CheckOperand(LineKind& verdict, std::string_view operand);

} // namespace kindra
