#include "runtime/decimal/CompactDecimal.h"

#include "runtime/decimal/DigitBlock.h"

#include <algorithm>
#include <bit>

namespace tamberlo {

namespace {

constexpr int units = WorkingDecimal::unitsEntry;
constexpr std::uint64_t blockBase = 10'000'000'000'000'000; // sixteen digits

// The value of the digits in entries low..high (0 to 63, at most maxDigits of them); false
// for a digit byte above 9.
bool coefficientOf(const WorkingDecimal& value, int low, int high, digits::Uint128& coefficient) {
    const auto lowest = digits::keepLowest(digits::blockAt(value, low), high - low + 1);
    if (!digits::onlyDigits(lowest))
        return false;
    coefficient = digits::limbsOf(lowest).value();
    digits::Uint128 scale = 1;
    for (int from = low + 16; from <= high; from += 16) {
        const auto block = digits::keepLowest(digits::blockAt(value, from), high - from + 1);
        if (!digits::onlyDigits(block))
            return false;
        scale *= blockBase;
        coefficient += scale * digits::limbsOf(block).value();
    }
    return true;
}

} // namespace

namespace {

// Any other value: a range of more than sixteen entries, or one that sanitising clamps.
[[gnu::noinline]] bool compactFromWideDigits(const WorkingDecimal& value, CompactDecimal& result) {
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

} // namespace

bool compactFromDigits(const WorkingDecimal& value, CompactDecimal& result) {
    const int low = value.low;
    const int high = value.high;
    if (value.sign == 0 || low > high || high > 63 || high - low >= 16)
        return compactFromWideDigits(value, result);
    // The usual value: at most sixteen entries, one block.
    const auto block = digits::keepLowest(digits::blockAt(value, low), high - low + 1);
    if (!digits::onlyDigits(block))
        return false;
    const std::uint64_t coefficient = digits::limbsOf(block).value();
    result = CompactDecimal{};
    if (coefficient != 0)
        result = {coefficient, value.sign < 0 ? std::int8_t{-1} : std::int8_t{1},
                  static_cast<std::uint8_t>(low)};
    return true;
}

namespace {

// Writes `count` blocks of sixteen digits from entry `low` upwards (their digits lie within
// entries low..63); bit i of the result is set when entry low + i is not zero.
std::uint64_t writeBlocks(WorkingDecimal& result, int low, const std::uint64_t* blocks, int count) {
    std::uint64_t nonZero = 0;
    for (int i = 0; i < count; ++i) {
        const digits::DigitBlock block = digits::blockOfValue(blocks[i]);
        nonZero |= std::uint64_t{digits::nonZeroBits(block)} << (16 * i);
        digits::storeBlockAt(result, low + 16 * i, block);
    }
    return nonZero;
}

// Spreads up to 32 digit nibbles (not all zero) into the entries from `low` upwards (their
// digits lie within entries low..63), eight at a time. Only the lowest and the highest
// non-zero entry are marked in the result, which is all that digitForm reads of it.
std::uint64_t writePacked(WorkingDecimal& result, int low, digits::Uint128 nibbles) {
    const std::uint64_t lower = static_cast<std::uint64_t>(nibbles);
    const std::uint64_t upper = digits::highHalf(nibbles);
    const int lowest = lower != 0 ? std::countr_zero(lower) / 4 : 16 + std::countr_zero(upper) / 4;
    const int highest =
        upper != 0 ? 16 + (63 - std::countl_zero(upper)) / 4 : (63 - std::countl_zero(lower)) / 4;
    for (int entry = low; nibbles != 0; entry += 8, nibbles >>= 32)
        digits::storeWordAt(result, entry,
                            digits::spreadNibbles(static_cast<std::uint32_t>(nibbles)));
    return std::uint64_t{1} << lowest | std::uint64_t{1} << highest;
}

// A coefficient of 33 to 38 digits: three blocks.
[[gnu::noinline]] std::uint64_t writeWideCoefficient(WorkingDecimal& result,
                                                     const CompactDecimal& value) {
    digits::Uint128 lowest;
    const digits::Uint128 upper = digits::divideByPowerOfTen(value.coefficient, 16, lowest);
    const std::uint64_t blocks[3] = {static_cast<std::uint64_t>(lowest),
                                     static_cast<std::uint64_t>(upper % blockBase),
                                     static_cast<std::uint64_t>(upper / blockBase)};
    return writeBlocks(result, value.low, blocks, 3);
}

} // namespace

WorkingDecimal digitForm(const CompactDecimal& value) {
    // One named result throughout, so that it is built where the caller wants it.
    WorkingDecimal result;
    if (isZero(value))
        return result;
    // The coefficient's digits from entry low upwards; its trailing zeros are zero entries
    // below the normalised range. Bit i of nonZero: entry low + i is not zero.
    std::uint64_t nonZero;
    if (value.packed) {
        nonZero = writePacked(result, value.low, value.coefficient);
    } else if (value.coefficient < blockBase) {
        const auto block = static_cast<std::uint64_t>(value.coefficient);
        nonZero = writeBlocks(result, value.low, &block, 1);
    } else if (value.coefficient < digits::powersOfTen[32]) {
        std::uint64_t blocks[2];
        blocks[1] =
            digits::divideWide(digits::highHalf(value.coefficient),
                               static_cast<std::uint64_t>(value.coefficient), blockBase, blocks[0]);
        nonZero = writeBlocks(result, value.low, blocks, 2);
    } else {
        nonZero = writeWideCoefficient(result, value);
    }
    result.sign = value.sign;
    if (!value.normalised) {
        result.low = value.low;
        result.high = value.high; // an integer's powerMark: a general value
        return result;
    }
    result.low = static_cast<std::uint8_t>(value.low + std::countr_zero(nonZero));
    result.high = static_cast<std::uint8_t>(value.low + 63 - std::countl_zero(nonZero));
    digits::markPower(result);
    return result;
}

} // namespace tamberlo
