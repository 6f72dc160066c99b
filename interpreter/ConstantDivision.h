#pragma once

#include <cstdint>

namespace kindra {

// Division by a constant known when the line is decoded, done as one multiplication:
// the quotient of the magnitudes is the high 64 bits of |n| * Multiplier, where
// Multiplier = ceil(2^(31 + l) / |d|) * 2^(33 - l) and l = ceil(log2 |d|). That is
// floor(|n| * ceil(2^(31 + l) / |d|) / 2^(31 + l)), which is exact for every magnitude
// up to 2^31 (so for every int32_t numerator, -2147483648 included); the sign is put
// back afterwards, so the result truncates toward zero as "/" does.
//
// For every divisor but -1, 0 and 1, which the run treats apart (the negation, the
// error, the plain copy): with |d| >= 2 the multiplier fits in 64 bits.
struct TDivisor {
    uint64_t Multiplier = 0;
    bool Negative = false;
};

constexpr TDivisor MakeDivisor(int32_t d)
{
    const uint32_t magnitude = d < 0 ? 0u - static_cast<uint32_t>(d) : static_cast<uint32_t>(d);
    int l = 0;
    while ((uint64_t{1} << l) < magnitude)
        ++l;
    const uint64_t power = uint64_t{1} << (31 + l);
    const uint64_t multiplier = (power + magnitude - 1) / magnitude; // below 2^32
    return {multiplier << (33 - l), d < 0};
}

constexpr int32_t Divide(int32_t n, TDivisor divisor)
{
    __extension__ typedef unsigned __int128 TWide;
    // All ones for a negative numerator (">>" of a negative value is arithmetic); the
    // magnitude through unsigned arithmetic, so that -2147483648 gives 2^31.
    const auto sign = static_cast<uint32_t>(n >> 31);
    const uint32_t magnitude = (static_cast<uint32_t>(n) ^ sign) - sign;
    const auto quotient = static_cast<uint32_t>((static_cast<TWide>(magnitude) * divisor.Multiplier) >> 64);
    const uint32_t resultSign = divisor.Negative ? ~sign : sign;
    return static_cast<int32_t>((quotient ^ resultSign) - resultSign);
}

} // namespace kindra
