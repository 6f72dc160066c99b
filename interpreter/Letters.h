#pragma once

namespace kindra {

// The language's 26 variables are the lower-case letters; every test for a letter or
// a digit in the core and the checker is one of these.
inline constexpr int LetterCount = 26;

constexpr bool IsLetter(char c) { return c >= 'a' && c <= 'z'; }
constexpr bool IsDigit(char c) { return c >= '0' && c <= '9'; }

constexpr int LetterIndex(char letter) { return letter - 'a'; }
constexpr char LetterAt(int index) { return static_cast<char>('a' + index); }

} // namespace kindra
