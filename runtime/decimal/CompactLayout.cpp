#include "runtime/decimal/CompactLayout.h"

#include "runtime/decimal/PowersOfTen.h"

namespace tamberlo {

namespace {

using digits::powersOfTen;
using digits::Uint128;

constexpr int units = WorkingDecimal::unitsEntry;

// The sixteen digit nibbles of a value below 10^16. Apart: inlined, its registers cost every
// store, most of which take its first branch only.
[[gnu::noinline]] std::uint64_t nibblesOfValue(std::uint64_t value) {
    if (value < digits::limbBase) // most amounts
        return digits::nibblesOf(static_cast<std::uint32_t>(value));
    const std::uint64_t high = digits::divideByLimbBase(value);
    return digits::nibblesOf(static_cast<std::uint32_t>(value - high * digits::limbBase)) |
           std::uint64_t{digits::nibblesOf(static_cast<std::uint32_t>(high))} << 32;
}

Uint128 lowestNibbles(int count) {
    return (Uint128{1} << (4 * count)) - 1;
}

// The digits from entry `keep` upwards, `count` of them, of a packed coefficient, rounded half
// up on the magnitude by the one digit below them.
Uint128 keptPacked(const CompactDecimal& value, int keep, int count) {
    if (value.low >= keep) // zeros below the coefficient; digits shifted out are beyond count
        return value.coefficient << (4 * (value.low - keep)) & lowestNibbles(count);
    const int drop = keep - value.low;
    if (drop > CompactDecimal::maxPackedDigits) // wholly below the rounding digit
        return 0;
    Uint128 kept = drop < CompactDecimal::maxPackedDigits ? value.coefficient >> (4 * drop) : 0;
    if ((value.coefficient >> (4 * (drop - 1)) & 0x0F) >= 5)
        kept = digits::incrementPacked(kept);
    return kept & lowestNibbles(count);
}

// The same for a binary coefficient, as a binary integer.
Uint128 keptBinary(const CompactDecimal& value, int keep, int count) {
    Uint128 kept = value.coefficient;
    if (value.low >= keep) {
        const int shift = value.low - keep; // zeros below the coefficient
        if (kept >= powersOfTen[static_cast<std::size_t>(count - shift)])
            digits::divideByPowerOfTen(kept, count - shift, kept);
        return kept * powersOfTen[static_cast<std::size_t>(shift)];
    }
    const int drop = keep - value.low;
    if (drop > CompactDecimal::maxDigits) // wholly below the rounding digit
        return 0;
    Uint128 rest;
    kept = digits::divideByPowerOfTen(kept, drop, rest);
    if (rest >= powersOfTen[static_cast<std::size_t>(drop)] - rest) // 5 or more below
        ++kept;
    if (kept >= powersOfTen[static_cast<std::size_t>(count)])
        digits::divideByPowerOfTen(kept, count, kept);
    return kept;
}

} // namespace

bool readCompactVariable(const void* address, int bytes, int places, DecimalLayout layout,
                         CompactDecimal& value) {
    if (!address || !validDecimalShape(bytes, places)) {
        value = CompactDecimal{};
        return true;
    }
    if (bytes <= 8)
        return readShortCompactVariable(address, bytes, places, layout, value);
    const auto [nibbles, negative] =
        storedNumber::read<Uint128>(static_cast<const std::uint8_t*>(address), bytes, layout);
    if (!digits::onlyDigitNibbles(static_cast<std::uint64_t>(nibbles)) ||
        !digits::onlyDigitNibbles(static_cast<std::uint64_t>(nibbles >> 64)))
        return false;
    value = nibbles == 0 ? CompactDecimal{}
                         : CompactDecimal{nibbles, negative ? std::int8_t{-1} : std::int8_t{1},
                                          static_cast<std::uint8_t>(units - places), true};
    return true;
}

void writeCompactVariable(const CompactDecimal& value, void* address, int bytes, int places,
                          DecimalLayout layout) {
    std::uint8_t* const stored = storedNumber::storeTarget(address, bytes, places, layout);
    if (!stored)
        return;
    // The digits from 10^-places upwards that fit the variable: the value rounded there and
    // taken modulo 10^(D - P). A carry beyond 10^31 is lost in the digit form, and would be
    // beyond the variable's digits here.
    const int count = 2 * bytes - 1;
    const int keep = units - places;
    if (value.low >= keep + count) { // the coefficient lies wholly above the variable's digits
        storedNumber::clear(stored, bytes, layout);
        return;
    }
    if (value.packed) {
        const Uint128 kept = keptPacked(value, keep, count);
        const bool negative = value.sign < 0 && kept != 0;
        if (bytes <= 8)
            storedNumber::write(stored, bytes, layout, static_cast<std::uint64_t>(kept), negative);
        else
            storedNumber::write(stored, bytes, layout, kept, negative);
        return;
    }
    const Uint128 kept = keptBinary(value, keep, count);
    const bool negative = value.sign < 0 && kept != 0;
    if (bytes <= 8) {
        storedNumber::write(stored, bytes, layout, nibblesOfValue(static_cast<std::uint64_t>(kept)),
                            negative);
        return;
    }
    Uint128 lower;
    const Uint128 upper = digits::divideByPowerOfTen(kept, 16, lower);
    storedNumber::write(stored, bytes, layout,
                        Uint128{nibblesOfValue(static_cast<std::uint64_t>(upper))} << 64 |
                            nibblesOfValue(static_cast<std::uint64_t>(lower)),
                        negative);
}

} // namespace tamberlo
