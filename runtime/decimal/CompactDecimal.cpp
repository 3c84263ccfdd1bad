#include "runtime/decimal/CompactDecimal.h"

#include <algorithm>
#include <bit>

namespace tamberlo {

namespace {

using digits::blockBase;

// The value of the digits in entries low..high (0 to 63, at most maxDigits of them); false
// for a digit byte above 9.
bool coefficientOf(const WorkingDecimal& value, int low, int high, digits::Uint128& coefficient) {
    coefficient = 0;
    digits::Uint128 scale = 1;
    for (int from = low; from <= high; from += 16, scale *= blockBase) {
        const auto block = digits::keepLowest(digits::blockAt(value, from), high - from + 1);
        if (!digits::onlyDigits(block))
            return false;
        coefficient += scale * digits::limbsOf(block).value();
    }
    return true;
}

// Writes up to 32 digits, given as two values below 10^16, from entry `low` upwards (their
// digits lie within entries low..63). Bit i of the result: entry low + i is not zero.
[[gnu::always_inline]] inline std::uint64_t writeDigits(WorkingDecimal& result, int low,
                                                        std::uint64_t lower, std::uint64_t upper) {
    const auto blocks =
        digits::blocksOfLimbs(digits::limbsOfValue(lower), digits::limbsOfValue(upper));
    digits::storeBlockAt(result, low, blocks[0]);
    if (low + 16 <= 63)
        digits::storeBlockAt(result, low + 16, blocks[1]);
    return digits::nonZeroBits(blocks[0]) | std::uint64_t{digits::nonZeroBits(blocks[1])} << 16;
}

// Spreads up to 32 digit nibbles (not all zero) into the entries from `low` upwards (their
// digits lie within entries low..63), eight at a time. Only the lowest and the highest
// non-zero entry are marked in the result, which is all that digitForm reads of it.
std::uint64_t writePacked(WorkingDecimal& result, int low, digits::Uint128 nibbles) {
    const auto lower = static_cast<std::uint64_t>(nibbles);
    const std::uint64_t upper = digits::highHalf(nibbles);
    const int lowest = lower != 0 ? std::countr_zero(lower) / 4 : 16 + std::countr_zero(upper) / 4;
    const int highest = packedDigitCount(nibbles) - 1;
    for (int entry = low; nibbles != 0; entry += 8, nibbles >>= 32)
        digits::storeWordAt(result, entry,
                            digits::spreadNibbles(static_cast<std::uint32_t>(nibbles)));
    return std::uint64_t{1} << lowest | std::uint64_t{1} << highest;
}

// A binary coefficient of 33 to 38 digits: the sixteen lowest, then up to 22.
std::uint64_t writeWideCoefficient(WorkingDecimal& result, const CompactDecimal& value) {
    digits::Uint128 lowest;
    const digits::Uint128 upper = digits::divideByPowerOfTen(value.coefficient, 16, lowest);
    const std::uint64_t nonZero = writeDigits(result, value.low, static_cast<std::uint64_t>(lowest),
                                              static_cast<std::uint64_t>(upper % blockBase));
    const digits::DigitBlock block =
        digits::blockOfValue(static_cast<std::uint64_t>(upper / blockBase));
    digits::storeBlockAt(result, value.low + 32, block);
    return nonZero | std::uint64_t{digits::nonZeroBits(block)} << 32;
}

} // namespace

bool compactFromDigits(const WorkingDecimal& value, CompactDecimal& result) {
    if (compactFromUsualDigits(value, result))
        return true;
    if (value.sign == 0) {
        result = CompactDecimal{};
        return true;
    }
    int low = std::min<int>(value.low, 63);
    int high = std::min<int>(value.high, 63);
    if (low > high)
        std::swap(low, high);
    // Sanitising normalises: the digit form is the normalised one, whatever zeros the range
    // has at its ends, unless they make it too wide.
    if (high - low >= CompactDecimal::maxDigits) {
        const std::uint64_t inRange =
            (~std::uint64_t{0} << low) & (~std::uint64_t{0} >> (63 - high));
        const std::uint64_t nonZero = digits::nonZeroEntries(value) & inRange;
        if (nonZero == 0) {
            result = CompactDecimal{};
            return true;
        }
        low = std::countr_zero(nonZero);
        high = 63 - std::countl_zero(nonZero);
        if (high - low >= CompactDecimal::maxDigits)
            return false;
    }
    digits::Uint128 coefficient;
    if (!coefficientOf(value, low, high, coefficient))
        return false;
    result = CompactDecimal{};
    if (coefficient != 0)
        result = {coefficient, value.sign < 0 ? std::int8_t{-1} : std::int8_t{1},
                  static_cast<std::uint8_t>(low)};
    return true;
}

namespace {

// The fields of the digit form, whose digits are written: bit i of nonZero is set when entry
// value.low + i is not zero (or at least for the lowest and the highest such).
inline void setFields(WorkingDecimal& result, const CompactDecimal& value, std::uint64_t nonZero) {
    result.sign = value.sign;
    result.high = static_cast<std::uint8_t>(value.low + 63 - std::countl_zero(nonZero));
    if (!value.normalised) { // an integer: its trailing zeros stay, its powerMark is general
        result.low = value.low;
        return;
    }
    result.low = static_cast<std::uint8_t>(value.low + std::countr_zero(nonZero));
    digits::markPower(result);
}

// Packed digits beyond sixteen, and binary coefficients of 33 digits or more, into `result`,
// a zero value; apart, so that the usual case pays for none of their registers.
[[gnu::noinline]] void writeOthers(WorkingDecimal& result, const CompactDecimal& value) {
    setFields(result, value,
              value.packed ? writePacked(result, value.low, value.coefficient)
                           : writeWideCoefficient(result, value));
}

} // namespace

WorkingDecimal digitForm(const CompactDecimal& value) {
    // One named result throughout, so that it is built where the caller wants it.
    WorkingDecimal result;
    if (isZero(value))
        return result;
    // The coefficient's digits from entry low upwards, one or two blocks of sixteen; its
    // trailing zeros are zero entries below the normalised range.
    const auto low = static_cast<std::uint64_t>(value.coefficient);
    if (digits::highHalf(value.coefficient) == 0 && (value.packed || low < blockBase)) {
        const digits::DigitBlock block =
            value.packed ? digits::blockOfNibbles(low) : digits::blockOfValue(low);
        digits::storeBlockAt(result, value.low, block);
        setFields(result, value, digits::nonZeroBits(block));
        return result;
    }
    if (value.packed || value.coefficient >= digits::powersOfTen[32]) {
        writeOthers(result, value);
        return result;
    }
    std::uint64_t lower;
    const std::uint64_t upper = digits::divideByBlockBase(value.coefficient, lower);
    setFields(result, value, writeDigits(result, value.low, lower, upper));
    return result;
}

} // namespace tamberlo
