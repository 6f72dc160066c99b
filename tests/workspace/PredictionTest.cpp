// Predict mode's bookkeeping: guesses as the learner types them, judged against what a
// press did, and the tally.
#include "workspace/Prediction.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace kindra {
namespace {

TGuess LineGuess(int32_t line)
{
    TGuess guess;
    guess.Line = line;
    return guess;
}

TGuess ValueGuess(char letter, int32_t value)
{
    TGuess guess;
    guess.Kind = TGuess::TKind::Value;
    guess.Slot = LetterIndex(letter);
    guess.Value = value;
    return guess;
}

TEST(PredictionTest, ReadsAGuessAsTheLearnerTypesIt)
{
    const struct {
        const char* Text;
        std::optional<TGuess> Guess;
    } cases[] = {
        {"5", LineGuess(5)},
        {" 12 ", LineGuess(12)},
        {"0", LineGuess(0)},
        {"a=4", ValueGuess('a', 4)},
        {"b := -12", ValueGuess('b', -12)},
        {"z= +7", ValueGuess('z', 7)},
        {"c=2147483647", ValueGuess('c', 2147483647)},
        {"c=-2147483648", ValueGuess('c', -2147483648)},
        // Not a guess.
        {"", std::nullopt},
        {"   ", std::nullopt},
        {"-1", std::nullopt},
        {"+3", std::nullopt},
        {"5a", std::nullopt},
        {"a", std::nullopt},
        {"a=", std::nullopt},
        {"a==4", std::nullopt},
        {"a=4b", std::nullopt},
        {"A=4", std::nullopt},
        {"ab=4", std::nullopt},
        {"a=2147483648", std::nullopt},
        {"a=-2147483649", std::nullopt},
        {"99999999999", std::nullopt},
        {"a=1.5", std::nullopt},
        {"line 5", std::nullopt},
    };
    for (const auto& example : cases)
        EXPECT_EQ(ReadGuess(example.Text), example.Guess) << '"' << example.Text << '"';
}

TEST(PredictionTest, JudgesEachGuessAgainstThePressAndKeepsTheTally)
{
    TPressOutcome outcome;
    outcome.Line = 5;
    outcome.Declared[LetterIndex('a')] = true;
    outcome.Values[LetterIndex('a')] = 4;
    // b is not declared: its 0 is no value a guess can hit.
    const struct {
        std::optional<TGuess> Guess;
        int32_t Line;
        bool Right;
    } presses[] = {
        {LineGuess(5), 5, true},
        {LineGuess(6), 5, false},
        {std::nullopt, 5, false}, // no guess: not counted
        {ValueGuess('a', 4), 5, true},
        {ValueGuess('a', 3), 5, false},
        {ValueGuess('b', 0), 5, false},
        // The press closed the walk: no line is right.
        {LineGuess(8), -1, false},
        {LineGuess(-1), -1, false},
        {ValueGuess('a', 4), -1, true},
    };
    TPrediction prediction;
    int judged = 0;
    int right = 0;
    for (const auto& press : presses) {
        if (press.Guess)
            prediction.SetGuess(*press.Guess);
        outcome.Line = press.Line;
        const std::optional<TVerdict> verdict = prediction.Judge(outcome);
        EXPECT_FALSE(prediction.Guess().has_value());
        ASSERT_EQ(verdict.has_value(), press.Guess.has_value());
        if (verdict) {
            ++judged;
            right += press.Right ? 1 : 0;
            EXPECT_EQ(verdict->Right, press.Right);
            EXPECT_EQ(verdict->Guess, *press.Guess);
            EXPECT_EQ(verdict->Line, press.Line);
        }
        EXPECT_EQ(prediction.Judged(), judged);
        EXPECT_EQ(prediction.Right(), right);
    }
    EXPECT_EQ(judged, 8);
    EXPECT_EQ(right, 3);

    // The verdict says what the press did.
    prediction.SetGuess(ValueGuess('a', 9));
    const std::optional<TVerdict> wrong = prediction.Judge(outcome);
    ASSERT_TRUE(wrong);
    EXPECT_TRUE(wrong->Declared);
    EXPECT_EQ(wrong->Value, 4);

    // A reset counts from nothing; a guess waiting stays.
    prediction.SetGuess(LineGuess(2));
    prediction.ResetTally();
    EXPECT_EQ(prediction.Judged(), 0);
    EXPECT_EQ(prediction.Right(), 0);
    EXPECT_EQ(prediction.Guess(), LineGuess(2));
    // A later guess replaces the one before; a cleared one is judged as none.
    prediction.SetGuess(LineGuess(3));
    EXPECT_EQ(prediction.Guess(), LineGuess(3));
    prediction.ClearGuess();
    EXPECT_FALSE(prediction.Judge(outcome).has_value());
    EXPECT_EQ(prediction.Judged(), 0);
}

} // namespace
} // namespace kindra
