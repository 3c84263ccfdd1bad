#pragma once

#include "runtime/decimal/DecimalDigits.h"
#include "runtime/decimal/DigitBlock.h"
#include "runtime/decimal/PowersOfTen.h"
#include "runtime/decimal/WorkingDecimal.h"

#include <bit>
#include <cstdint>

namespace tamberlo {

// A working decimal in 32 bytes instead of 68: a coefficient of up to 38 digits and the entry
// of its lowest digit. The operand stack keeps amounts, rates, integers and their products and
// quotients in this form from their push to their store, and makes the 64 digit bytes only
// when an operation or a caller needs them.
//
// The coefficient is a binary integer, which multiplies and divides in a few instructions, or
// packed decimal (one digit per nibble, the lowest digit in the lowest nibble, at most 32
// digits), as stored variables hold their digits: a pushed variable stays packed until
// arithmetic needs its binary value, and moving its point (a division by a power of ten),
// storing it and spreading it into digit bytes need no conversion.
//
// Invariants:
//   - the value is sign * C * 10^(low - 32), C the coefficient's value: C's lowest digit (a
//     zero, perhaps) stands at entry low;
//   - low <= 63, and C is below 10^38 and below 10^(64 - low): its digits lie in entries
//     low..63;
//   - sign is 0 exactly when C is 0, and the value is then CompactDecimal{}, canonical zero;
//   - when `normalised`, the digit form is the normalised one (its range narrowed to the
//     non-zero digits, powerMark set), whatever trailing zeros C has: finding them is left to
//     the digit form, as most values are never seen as digits;
//   - otherwise the value is an integer as pushLong places it, not normalised: the digit
//     form's range runs from low to C's leading digit, C's trailing zeros included (100 keeps
//     its two), and its powerMark is that of a general value (1 has none).
// A value with more than 38 digits in its normalised range, or with a digit above 9 (stored
// nibbles are not checked), has no compact form: it stays in the digit form.
struct CompactDecimal {
    static constexpr int maxDigits = digits::maxPowerOfTen; // 10^38 - 1 fits 128 bits
    static constexpr int maxPackedDigits = 32;

    digits::Uint128 coefficient = 0;
    std::int8_t sign = 0;
    std::uint8_t low = WorkingDecimal::unitsEntry;
    bool packed = false;
    bool normalised = true;
};

inline bool isZero(const CompactDecimal& value) {
    return value.sign == 0;
}

// The number of digits of packed nibbles up to their highest non-zero one; 0 for zero.
inline int packedDigitCount(digits::Uint128 nibbles) {
    const std::uint64_t high = digits::highHalf(nibbles);
    const int bits = high != 0 ? 128 - std::countl_zero(high)
                               : 64 - std::countl_zero(static_cast<std::uint64_t>(nibbles));
    return (bits + 3) / 4;
}

// The number of digits of the coefficient; 0 for zero.
inline int digitCount(const CompactDecimal& value) {
    return value.packed ? packedDigitCount(value.coefficient)
                        : digits::digitCount(value.coefficient);
}

// The entry of the coefficient's leading digit; the value is not zero.
inline int leadingEntry(const CompactDecimal& value) {
    return value.low + digitCount(value) - 1;
}

// The coefficient as a binary integer.
inline digits::Uint128 binaryCoefficient(const CompactDecimal& value) {
    return value.packed ? digits::packedValue(value.coefficient) : value.coefficient;
}

// The coefficient as a binary integer of 64 bits, where it has at most 16 digits and fits.
inline bool smallCoefficient(const CompactDecimal& value, std::uint64_t& coefficient) {
    if (digits::highHalf(value.coefficient) != 0)
        return false;
    const auto low = static_cast<std::uint64_t>(value.coefficient);
    coefficient = value.packed ? digits::nibblesValue(low) : low;
    return true;
}

// Makes the coefficient a binary integer.
inline void unpack(CompactDecimal& value) {
    value.coefficient = binaryCoefficient(value);
    value.packed = false;
}

// Normalises the value and takes the trailing zeros off its binary coefficient, so that low is
// the entry of the lowest non-zero digit.
inline void stripTrailingZeros(CompactDecimal& value) {
    unpack(value);
    value.normalised = true;
    if (!isZero(value))
        value.low =
            static_cast<std::uint8_t>(value.low + digits::stripTrailingZeros(value.coefficient));
}

// An integer, as pushLong places it: the digits of the magnitude from entry 32 upwards, not
// normalised.
inline CompactDecimal compactFromInteger(std::uint32_t magnitude, std::int8_t sign) {
    if (magnitude == 0)
        return CompactDecimal{};
    return {magnitude, sign, WorkingDecimal::unitsEntry, false, false};
}

// The compact form of sanitised(value), for a value from outside the engine (any fields, the
// entries outside its range ignored), with a binary coefficient; false when it has none.
bool compactFromDigits(const WorkingDecimal& value, CompactDecimal& result);

// The same for the usual value, a range of at most sixteen entries, in one block of digits;
// false for any other value too. Inline, for the operand stack.
[[gnu::always_inline]] inline bool compactFromUsualDigits(const WorkingDecimal& value,
                                                          CompactDecimal& result) {
    const int low = value.low;
    const int high = value.high;
    if (value.sign == 0 || low > high || high > 63 || high - low >= 16)
        return false;
    const auto block = digits::keepLowest(digits::blockAt(value, low), high - low + 1);
    if (!digits::onlyDigits(block))
        return false;
    const std::uint64_t coefficient = digits::limbsOf(block).value();
    result = coefficient == 0
                 ? CompactDecimal{}
                 : CompactDecimal{coefficient, value.sign < 0 ? std::int8_t{-1} : std::int8_t{1},
                                  static_cast<std::uint8_t>(low)};
    return true;
}

// The digit form.
WorkingDecimal digitForm(const CompactDecimal& value);

} // namespace tamberlo
