#pragma once

#include <cstdint>

namespace kindra {

// Division by a constant known when the line is decoded, done as a multiplication and a
// shift: the quotient of the magnitudes is floor(|n| * Multiplier / 2^Shift), with
// Multiplier = ceil(2^(31 + l) / |d|) and l = ceil(log2 |d|), which is exact for every
// magnitude up to 2^31 (so for every int32_t numerator, -2147483648 included); the sign
// is put back afterwards, so the result truncates toward zero as "/" does. Multiplier
// fits in 32 bits and the product in 64.
//
// For every divisor but 0 and -1, which the run treats apart (the error and the negation).
struct TDivisor {
    uint32_t Multiplier = 0;
    uint8_t Shift = 0;
    bool Negative = false;
};

constexpr TDivisor MakeDivisor(int32_t d)
{
    const uint32_t magnitude = d < 0 ? 0u - static_cast<uint32_t>(d) : static_cast<uint32_t>(d);
    int l = 0;
    while ((uint64_t{1} << l) < magnitude)
        ++l;
    const uint64_t power = uint64_t{1} << (31 + l);
    TDivisor divisor;
    divisor.Multiplier = static_cast<uint32_t>((power + magnitude - 1) / magnitude);
    divisor.Shift = static_cast<uint8_t>(31 + l);
    divisor.Negative = d < 0;
    return divisor;
}

constexpr int32_t Divide(int32_t n, TDivisor divisor)
{
    // All ones for a negative numerator (">>" of a negative value is arithmetic); the
    // magnitude through unsigned arithmetic, so that -2147483648 gives 2^31.
    const auto sign = static_cast<uint32_t>(n >> 31);
    const uint32_t magnitude = (static_cast<uint32_t>(n) ^ sign) - sign;
    const auto quotient = static_cast<uint32_t>((uint64_t{magnitude} * divisor.Multiplier) >> divisor.Shift);
    const uint32_t resultSign = divisor.Negative ? ~sign : sign;
    return static_cast<int32_t>((quotient ^ resultSign) - resultSign);
}

} // namespace kindra
