#include "runtime/decimal/CompactArithmetic.h"

#include "runtime/decimal/PowersOfTen.h"

namespace tamberlo {

namespace {

using digits::highHalf;
using digits::powersOfTen;
using digits::Uint128;

constexpr int units = WorkingDecimal::unitsEntry;

Uint128 powerOfTen(int k) {
    return powersOfTen[static_cast<std::size_t>(k)];
}

// Whether the long division's normalising factor, chosen by the divisor's leading digit, gives
// the dividend one more digit: the first quotient digit then stands one place higher. Trailing
// zeros of either coefficient do not change the answer.
bool gainsDigit(const CompactDecimal& dividend, const CompactDecimal& divisor) {
    const Uint128 divisorUnit = powerOfTen(digits::digitCount(divisor.coefficient) - 1);
    const Uint128 dividendUnit = powerOfTen(digits::digitCount(dividend.coefficient) - 1);
    if (divisor.coefficient < 2 * divisorUnit) // leading digit 1: factor 5
        return dividend.coefficient >= 2 * dividendUnit;
    if (divisor.coefficient < 3 * divisorUnit) // 2: factor 3
        return 3 * dividend.coefficient >= 10 * dividendUnit;
    if (divisor.coefficient < 5 * divisorUnit) // 3 and 4: factor 2
        return dividend.coefficient >= 5 * dividendUnit;
    return false;
}

// The quotient developed down to 10^-32 (truncated there, or rounded half up when `rounded`),
// whose first digit place is `first`: the dividend's digits followed by zeros, divided in
// chunks of up to 19 digits by the divisor, one 128-by-64-bit division each.
bool divideByInteger(CompactDecimal& dividend, const CompactDecimal& divisor, int first,
                     bool rounded, std::int8_t sign) {
    if (highHalf(divisor.coefficient) != 0 ||
        first + units + (rounded ? 1 : 0) >= CompactDecimal::maxDigits)
        return false;
    // The numerator's last digit stands at 10^-32: `zeros` zeros follow the dividend's digits.
    int zeros = dividend.low - divisor.low + units;
    if (zeros < 0)
        return false;
    const auto divisorValue = static_cast<std::uint64_t>(divisor.coefficient);
    const std::uint64_t high = highHalf(dividend.coefficient);
    const auto low = static_cast<std::uint64_t>(dividend.coefficient);
    std::uint64_t remainder;
    Uint128 quotient;
    if (high == 0) {
        quotient = low / divisorValue;
        remainder = low % divisorValue;
    } else {
        quotient = static_cast<Uint128>(high / divisorValue) << 64 |
                   digits::divideWide(high % divisorValue, low, divisorValue, remainder);
    }
    // Below the dividend's last digit the rest of the quotient is zeros once nothing is left.
    while (zeros > 0 && remainder != 0) {
        const int count = std::min(zeros, 19);
        const std::uint64_t scale = digits::powerOfTen64(count);
        const Uint128 wide = static_cast<Uint128>(remainder) * scale;
        quotient =
            quotient * scale + digits::divideWide(highHalf(wide), static_cast<std::uint64_t>(wide),
                                                  divisorValue, remainder);
        zeros -= count;
    }
    if (rounded && remainder >= divisorValue - remainder)
        ++quotient;
    if (quotient == 0) {
        dividend = CompactDecimal{};
        return true;
    }
    dividend = {quotient, sign, static_cast<std::uint8_t>(zeros)};
    return true;
}

} // namespace

bool divideCompactByInteger(CompactDecimal& dividend, CompactDecimal& divisor) {
    unpack(dividend);
    stripTrailingZeros(divisor);
    if (divisor.low < 3) // rounding the divisor at 10^-29 would change it
        return false;
    const auto sign = static_cast<std::int8_t>(dividend.sign * divisor.sign);
    const int dividendLead = leadingEntry(dividend) - units;
    const int divisorLead = leadingEntry(divisor) - units;
    if (divisor.coefficient < 10) { // one significant digit: rounded at 10^-32
        const int first = dividendLead - divisorLead;
        if (first >= 31 || first <= -32) {
            dividend = CompactDecimal{};
            return true;
        }
        return divideByInteger(dividend, divisor, first, true, sign);
    }
    // A leading digit at 10^30 has the dividend rounded at 10^-31 first.
    if (dividendLead == 30 || divisorLead == 30) {
        stripTrailingZeros(dividend);
        if (dividend.low < 1)
            return false;
    }
    const int first = dividendLead + (gainsDigit(dividend, divisor) ? 1 : 0) - divisorLead;
    if (first >= 31 || first <= -32) {
        dividend = CompactDecimal{};
        return true;
    }
    return divideByInteger(dividend, divisor, first, false, sign);
}

} // namespace tamberlo
