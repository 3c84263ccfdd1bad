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
[[gnu::always_inline]] inline bool multiplyCompact(CompactDecimal& left, CompactDecimal& right) {
    if (isZero(left) || isZero(right)) {
        left = CompactDecimal{};
        return true;
    }
    // The product's digits in entries lowEntry to 62, and no more than the form holds.
    const int lowEntry = left.low + right.low - WorkingDecimal::unitsEntry;
    std::uint64_t a;
    std::uint64_t b;
    if (lowEntry < 1 || lowEntry > 62 || !smallCoefficient(left, a) || !smallCoefficient(right, b))
        return false;
    const digits::Uint128 product = static_cast<digits::Uint128>(a) * b;
    if (product >= digits::powersOfTen[static_cast<std::size_t>(
                       std::min(63 - lowEntry, CompactDecimal::maxDigits))])
        return false;
    left = {product, static_cast<std::int8_t>(left.sign * right.sign),
            static_cast<std::uint8_t>(lowEntry)};
    return true;
}

// Division by zero, and by a power of ten at 10^-29 or above, as a percentage's 100 is: the
// dividend's places move, its coefficient packed or not, and digits that fall below 10^-32
// are lost. False for any other divisor.
[[gnu::always_inline]] inline bool divideCompactByPowerOfTen(CompactDecimal& dividend,
                                                             CompactDecimal& divisor) {
    constexpr int units = WorkingDecimal::unitsEntry;
    if (isZero(dividend) || isZero(divisor)) {
        dividend = CompactDecimal{};
        return true;
    }
    const digits::Uint128 divisorValue = binaryCoefficient(divisor);
    const int divisorDigits = digits::digitCount(divisorValue);
    const int power = divisor.low + divisorDigits - 1 - units;
    if (divisorValue != digits::powersOfTen[static_cast<std::size_t>(divisorDigits - 1)] ||
        power < -29)
        return false;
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

// Division by a divisor of at most 19 significant digits, not a power of ten, with no digit
// below 10^-29, where the quotient's places fit the compact form; the operands are not zero.
bool divideCompactByInteger(CompactDecimal& dividend, CompactDecimal& divisor);

} // namespace tamberlo
