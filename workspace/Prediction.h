#pragma once

#include "interpreter/Letters.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

namespace kindra {

// A learner's guess of what the next press of a step walk does: the line it will stand
// on (the green line after it), or the value a letter will hold after it.
struct TGuess {
    enum class TKind { Line, Value };
    TKind Kind = TKind::Line;
    int32_t Line = -1;
    int Slot = -1;
    int32_t Value = 0;

    bool operator==(const TGuess&) const = default;
};

// A guess as the learner types it: a line number ("5"), or a letter, "=" or ":=" and a
// whole number of the language's range ("a=4", "b := -12"), spaces around the parts
// allowed. nullopt for anything else.
std::optional<TGuess> ReadGuess(std::string_view text);

// What a press did, as a guess is judged against it.
struct TPressOutcome {
    int32_t Line = -1; // the green line after it; -1 once the press closed the walk
    std::array<bool, LetterCount> Declared {};
    std::array<int32_t, LetterCount> Values {};
};

struct TVerdict {
    TGuess Guess;
    bool Right = false;
    // What the press did that the guess was about: its line, or whether the letter is
    // declared and its value.
    int32_t Line = -1;
    bool Declared = false;
    int32_t Value = 0;
};

// Predict mode's bookkeeping: the guess waiting for the next press, and the tally of
// the guesses judged ("7 of 9 right"). It only reads what a press did.
class TPrediction {
public:
    void SetGuess(const TGuess& guess) { m_Guess = guess; }
    void ClearGuess() { m_Guess.reset(); }
    const std::optional<TGuess>& Guess() const { return m_Guess; }

    // The press was made: its guess judged and counted, and gone; nullopt (and nothing
    // counted) without one. A line guess is right when the press stands on that line,
    // a value guess when the letter is declared after it and holds that value.
    std::optional<TVerdict> Judge(const TPressOutcome& outcome);

    int Right() const { return m_Right; }
    int Judged() const { return m_Judged; }
    void ResetTally();

private:
    std::optional<TGuess> m_Guess;
    int m_Right = 0;
    int m_Judged = 0;
};

} // namespace kindra
