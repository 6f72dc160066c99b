// Division by a constant is done as a multiplication and a shift; it must give what "/"
// gives (truncation toward zero) for every numerator, the extremes included.
#include "interpreter/ConstantDivision.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <random>
#include <vector>

namespace kindra {
namespace {

constexpr int32_t Min = std::numeric_limits<int32_t>::min();
constexpr int32_t Max = std::numeric_limits<int32_t>::max();

// The quotient "/" gives, in 64 bits so that Min / d needs no care.
int32_t Truncated(int32_t n, int32_t d) { return static_cast<int32_t>(int64_t{n} / int64_t{d}); }

std::vector<int32_t> Divisors()
{
    std::vector<int32_t> divisors;
    // Every small divisor, both signs (1 and -1 are never divided by multiplication).
    for (int32_t d = 2; d <= 1100; ++d) {
        divisors.push_back(d);
        divisors.push_back(-d);
    }
    // Powers of two and their neighbours, where the shift changes.
    for (int bit = 11; bit <= 30; ++bit) {
        for (const int32_t d : {(1 << bit) - 1, 1 << bit, (1 << bit) + 1}) {
            divisors.push_back(d);
            divisors.push_back(-d);
        }
    }
    divisors.insert(divisors.end(), {Max, -Max, Max - 1, Min, Min + 1, 1000000007, -999999937});
    return divisors;
}

std::vector<int32_t> Numerators(int32_t d, std::mt19937& random)
{
    std::vector<int32_t> numerators{0, 1, -1, 2, -2, Max, Min, Max - 1, Min + 1};
    // Around the divisor and its multiples, where the quotient steps.
    const int64_t magnitude = d < 0 ? -int64_t{d} : int64_t{d};
    for (const int64_t multiple : {int64_t{1}, int64_t{2}, int64_t{3}, int64_t{1000}, Max / magnitude}) {
        for (const int64_t step : {multiple * magnitude - 1, multiple * magnitude, multiple * magnitude + 1}) {
            if (step <= Max) {
                numerators.push_back(static_cast<int32_t>(step));
                numerators.push_back(static_cast<int32_t>(-step));
            }
        }
    }
    std::uniform_int_distribution<int32_t> any(Min, Max);
    for (int i = 0; i < 200; ++i)
        numerators.push_back(any(random));
    return numerators;
}

TEST(ConstantDivisionTest, GivesTheTruncatedQuotientForEveryDivisorAndNumerator)
{
    std::mt19937 random(20261222);
    for (const int32_t d : Divisors()) {
        const TDivisor divisor = MakeDivisor(d);
        for (const int32_t n : Numerators(d, random))
            ASSERT_EQ(Divide(n, divisor), Truncated(n, d)) << n << " / " << d;
    }
}

} // namespace
} // namespace kindra
