#pragma once

#include "runtime/decimal/CompactDecimal.h"
#include "runtime/decimal/PowersOfTen.h"

#include <algorithm>

// The operators of decimal arithmetic on the compact form, for the cases where binary integer
// arithmetic gives exactly the result of the digit form's operators (DecimalArithmetic.h), in
// the normalised form that those give: the result replaces `left` (the dividend). Each
// returns false where it does not, and the caller then applies the digit form's operator; the
// operands then hold the same values, perhaps unpacked or normalised, which that operator
// does first anyway. The right operand (the divisor) may be changed so either way.
//
// The usual cases are inline, for the operand stack, which applies them where they are.

namespace tamberlo {

// Products whose lowest digit lies above 10^-32 (no partial product is dropped or cut) and
// whose highest lies below 10^31 (none of the overflow rules applies), of operands that fit
// 64 bits.
inline bool multiplyCompact(CompactDecimal& left, CompactDecimal& right) {
    if (isZero(left) || isZero(right)) {
        left = CompactDecimal{};
        return true;
    }
    // The product's digits in entries lowEntry to 62, and no more than the form holds.
    const int lowEntry = left.low + right.low - WorkingDecimal::unitsEntry;
    if (lowEntry < 1 || lowEntry > 62)
        return false;
    unpack(left);
    unpack(right);
    if (digits::highHalf(left.coefficient) != 0 || digits::highHalf(right.coefficient) != 0)
        return false;
    const digits::Uint128 product =
        static_cast<digits::Uint128>(static_cast<std::uint64_t>(left.coefficient)) *
        static_cast<std::uint64_t>(right.coefficient);
    const int room = std::min(63 - lowEntry, CompactDecimal::maxDigits);
    if (product >= digits::powersOfTen[static_cast<std::size_t>(room)])
        return false;
    left = {product, static_cast<std::int8_t>(left.sign * right.sign),
            static_cast<std::uint8_t>(lowEntry)};
    return true;
}

// Division by any other divisor of at most 19 significant digits with no digit below 10^-29,
// where the quotient's places fit the compact form; the operands are not zero.
bool divideCompactByInteger(CompactDecimal& dividend, CompactDecimal& divisor);

// Division by zero, by a power of ten, and by divideCompactByInteger's divisors.
inline bool divideCompact(CompactDecimal& dividend, CompactDecimal& divisor) {
    constexpr int units = WorkingDecimal::unitsEntry;
    if (isZero(dividend) || isZero(divisor)) { // division by zero gives zero too
        dividend = CompactDecimal{};
        return true;
    }
    // A power of ten at 10^-29 or above, as a percentage's 100 is: the dividend's places move,
    // its coefficient packed or not; digits that fall below 10^-32 are lost.
    unpack(divisor);
    const int divisorDigits = digits::digitCount(divisor.coefficient);
    const int power = divisor.low + divisorDigits - 1 - units;
    if (divisor.coefficient != digits::powersOfTen[static_cast<std::size_t>(divisorDigits - 1)] ||
        power < -29)
        return divideCompactByInteger(dividend, divisor);
    const int lead = leadingEntry(dividend) - units - power;
    const auto sign = static_cast<std::int8_t>(dividend.sign * divisor.sign);
    if (lead > 31 || lead <= -32) {
        dividend = CompactDecimal{};
        return true;
    }
    digits::Uint128 coefficient = dividend.coefficient;
    int low = dividend.low - power;
    if (low < 0) { // the leading digit stays, at 10^-31 or above
        coefficient = dividend.packed ? coefficient >> (4 * -low)
                                      : digits::divideByPowerOfTen(coefficient, -low);
        low = 0;
    }
    dividend = {coefficient, sign, static_cast<std::uint8_t>(low), dividend.packed};
    return true;
}

} // namespace tamberlo
