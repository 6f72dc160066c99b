#pragma once

#include <array>
#include <cstddef>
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

// The 1-based positions the four tests below look at, 0 for one the line does not
// hold: the first occurrence of each character they look for; whether the line's first
// ":=" stands at position 2; and the first "dint", looked for only on a line whose first
// ":" stands at position 2 or later (the declaration test needs it only there).
struct TLinePositions {
    static constexpr std::string_view Characters = ":+-*/<>="; // the order of First
    std::array<std::size_t, Characters.size()> First{};
    bool AssignAtTwo = false;
    std::size_t Dint = 0;

    constexpr std::size_t Of(char c) const
    {
        switch (c) {
        case ':': return First[0];
        case '+': return First[1];
        case '-': return First[2];
        case '*': return First[3];
        case '/': return First[4];
        case '<': return First[5];
        case '>': return First[6];
        case '=': return First[7];
        default: return 0;
        }
    }
    friend bool operator==(const TLinePositions&, const TLinePositions&) = default;
};

// The positions, found in one pass over the line (and one search for "dint").
TLinePositions FindLinePositions(std::string_view line);

// The four tests on the line's positions (FindLinePositions); the line is of the kind the
// last test that applied gave it.
LineKind ClassifyLine(std::string_view line);

// Sets `verdict` to Unknown when `operand` is neither one lower-case letter nor a
// run of decimal digits; leaves it alone otherwise.
void CheckOperand(LineKind& verdict, std::string_view operand);

} // namespace kindra
