/*
 * Turns a learner's typed guess into a line or value guess, then scores it against the outcome of
 * one press. ReadGuess yields the guess, SetGuess keeps it waiting, and Judge uses it up and
 * updates the tally.
 */
#include "workspace/Prediction.h"

#include <charconv>
#include <limits>

namespace kindra {
namespace {

std::string_view Trimmed(std::string_view text)
{
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t'))
        text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t'))
        text.remove_suffix(1);
    return text;
}

// A whole number, its sign allowed, nothing around it; within int32_t.
std::optional<int32_t> ReadNumber(std::string_view text)
{
    text = Trimmed(text);
    // from_chars accepts a leading minus but not a plus, so the plus goes first.
    if (!text.empty() && text.front() == '+')
        text.remove_prefix(1);
    if (text.empty())
        return std::nullopt;
    int64_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // Reading into 64 bits lets 2147483648 parse and then fail the range check; the end check
    // turns down "4x".
    if (error != std::errc() || end != text.data() + text.size() || value < std::numeric_limits<int32_t>::min()
        || value > std::numeric_limits<int32_t>::max())
        return std::nullopt;
    return static_cast<int32_t>(value);
}

} // namespace

std::optional<TGuess> ReadGuess(std::string_view text)
{
    text = Trimmed(text);
    if (text.empty())
        return std::nullopt;
    TGuess guess;
    if (IsLetter(text.front())) {
        // For "b := -12" this leaves ":= -12", and ReadNumber trims the blank left after the sign.
        std::string_view rest = Trimmed(text.substr(1));
        if (rest.starts_with(":="))
            rest.remove_prefix(2);
        else if (rest.starts_with('='))
            rest.remove_prefix(1);
        else
            return std::nullopt;
        const std::optional<int32_t> value = ReadNumber(rest);
        if (!value)
            return std::nullopt;
        guess.Kind = TGuess::TKind::Value;
        guess.Slot = LetterIndex(text.front());
        guess.Value = *value;
        return guess;
    }
    // ReadNumber would take "+5", but a line number carries no sign.
    if (text.front() == '-' || text.front() == '+')
        return std::nullopt;
    const std::optional<int32_t> line = ReadNumber(text);
    if (!line)
        return std::nullopt;
    guess.Line = *line;
    return guess;
}

std::optional<TVerdict> TPrediction::Judge(const TPressOutcome& outcome)
{
    if (!m_Guess)
        return std::nullopt;
    TVerdict verdict;
    verdict.Guess = *m_Guess;
    // Cleared before judging, so one guess counts for one press only.
    m_Guess.reset();
    if (verdict.Guess.Kind == TGuess::TKind::Line) {
        verdict.Line = outcome.Line;
        // A closed walk reports line -1, which must not match a guess still holding its default
        // -1.
        verdict.Right = outcome.Line >= 0 && outcome.Line == verdict.Guess.Line;
    } else {
        const auto slot = static_cast<std::size_t>(verdict.Guess.Slot);
        verdict.Line = outcome.Line;
        verdict.Declared = outcome.Declared[slot];
        verdict.Value = outcome.Values[slot];
        // An undeclared letter makes "a=0" wrong even when its stored value is 0.
        verdict.Right = verdict.Declared && verdict.Value == verdict.Guess.Value;
    }
    ++m_Judged;
    if (verdict.Right)
        ++m_Right;
    return verdict;
}

// A waiting guess survives the reset and counts in the new tally.
void TPrediction::ResetTally()
{
    m_Right = 0;
    m_Judged = 0;
}

} // namespace kindra
