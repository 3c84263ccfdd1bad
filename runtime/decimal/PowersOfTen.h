#pragma once

#include "runtime/decimal/DecimalDigits.h"

#include <array>
#include <bit>
#include <cstdint>

// Decimal digits of binary integers: the powers of ten up to 10^38 (the largest below 2^128),
// how many digits an integer has, and division by a power of ten. The binary form of working
// decimals is built on them.

namespace tamberlo::digits {

inline constexpr int maxPowerOfTen = 38;

inline constexpr std::array<Uint128, maxPowerOfTen + 1> powersOfTen = [] {
    std::array<Uint128, maxPowerOfTen + 1> powers{};
    Uint128 power = 1;
    for (auto& entry : powers) {
        entry = power;
        power *= 10;
    }
    return powers;
}();

// 10^k for k = 0 to 19, the powers that fit 64 bits.
inline std::uint64_t powerOfTen64(int k) {
    return static_cast<std::uint64_t>(powersOfTen[static_cast<std::size_t>(k)]);
}

inline std::uint64_t highHalf(Uint128 x) {
    return static_cast<std::uint64_t>(x >> 64);
}

// The number of decimal digits of x; 0 for 0. The bit length times log10(2), taken as
// 1233 / 4096, is the digit count or one less; one comparison decides.
inline int digitCount(std::uint64_t x) {
    const int bits = 64 - std::countl_zero(x | 1);
    const int guess = (bits * 1233) >> 12;
    return guess + (x >= powerOfTen64(guess) ? 1 : 0);
}

inline int digitCount(Uint128 x) {
    const std::uint64_t high = highHalf(x);
    if (high == 0)
        return digitCount(static_cast<std::uint64_t>(x));
    const int guess = ((128 - std::countl_zero(high)) * 1233) >> 12;
    return guess + (x >= powersOfTen[static_cast<std::size_t>(guess)] ? 1 : 0);
}

// x / 10^k, with x % 10^k in `remainder`, for k = 0 to 19 (10^k fits 64 bits): a 64-bit
// division, or a 128-by-64-bit one after the high half's own, never the library's 128-bit one.
inline Uint128 divideBySmallPowerOfTen(Uint128 x, int k, Uint128& remainder) {
    const std::uint64_t divisor = powerOfTen64(k);
    const std::uint64_t high = highHalf(x);
    const auto low = static_cast<std::uint64_t>(x);
    if (high == 0) {
        remainder = low % divisor;
        return low / divisor;
    }
    std::uint64_t rest;
    const std::uint64_t lowQuotient = divideWide(high % divisor, low, divisor, rest);
    remainder = rest;
    return static_cast<Uint128>(high / divisor) << 64 | lowQuotient;
}

// The same for k = 0 to 38, in two steps beyond 19.
inline Uint128 divideByPowerOfTen(Uint128 x, int k, Uint128& remainder) {
    if (k <= 19) [[likely]]
        return divideBySmallPowerOfTen(x, k, remainder);
    Uint128 lower;
    const Uint128 quotient = divideBySmallPowerOfTen(x, 19, lower);
    Uint128 upper;
    const Uint128 result = divideBySmallPowerOfTen(quotient, k - 19, upper);
    remainder = upper * powerOfTen64(19) + lower;
    return result;
}

inline Uint128 divideByPowerOfTen(Uint128 x, int k) {
    Uint128 remainder;
    return divideByPowerOfTen(x, k, remainder);
}

// x / 10 for an x that 10 divides, and a value above (2^64 - 1) / 10 for any other x: x times
// the inverse of 5 modulo 2^64 is x / 5 exactly when 5 divides x, and turning it right by one
// bit halves it when x is even and brings an odd x's low bit to the top.
inline std::uint64_t tenthOrLarge(std::uint64_t x) {
    constexpr std::uint64_t inverseOfFive = 0xCCCC'CCCC'CCCC'CCCDull;
    return std::rotr(x * inverseOfFive, 1);
}

inline constexpr std::uint64_t maxTenth = ~std::uint64_t{0} / 10;

// Takes the trailing zero digits off x (not zero) and returns how many there were. Most
// coefficients have none, which one multiplication finds.
inline int stripTrailingZeros(Uint128& x) {
    int count = 0;
    if (highHalf(x) == 0) {
        auto small = static_cast<std::uint64_t>(x);
        for (std::uint64_t tenth; (tenth = tenthOrLarge(small)) <= maxTenth; small = tenth)
            ++count;
        x = small;
        return count;
    }
    // 2^64 leaves 1 modulo 5, so x and the sum of its halves leave the same remainder.
    while ((x & 1) == 0 && (highHalf(x) % 5 + static_cast<std::uint64_t>(x) % 5) % 5 == 0) {
        x = divideByPowerOfTen(x, 1);
        ++count;
    }
    return count;
}

} // namespace tamberlo::digits
