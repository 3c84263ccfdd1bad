#include "runtime/decimal/DecimalLayout.h"

#include "runtime/decimal/DecimalDigits.h"
#include "runtime/decimal/StoredNumber.h"

#include <bit>
#include <cstring>

namespace tamberlo {

namespace {

constexpr int units = WorkingDecimal::unitsEntry;

// A variable of at most eight bytes (fifteen digits), as amounts and rates mostly are: two
// words and no loop.
WorkingDecimal readShortNumber(const std::uint8_t* stored, int bytes, int places,
                               DecimalLayout layout) {
    WorkingDecimal value;
    const auto [number, negative] = storedNumber::read<std::uint64_t>(stored, bytes, layout);
    if (number == 0)
        return value;
    // Nibble k is the digit at entry low + k.
    const int low = units - places;
    digits::storeWordAt(value, low, digits::spreadNibbles(static_cast<std::uint32_t>(number)));
    if (number >> 32 != 0)
        digits::storeWordAt(value, low + 8,
                            digits::spreadNibbles(static_cast<std::uint32_t>(number >> 32)));
    value.sign = negative ? -1 : 1;
    value.low = static_cast<std::uint8_t>(low + std::countr_zero(number) / 4);
    value.high = static_cast<std::uint8_t>(low + (63 - std::countl_zero(number)) / 4);
    digits::markPower(value);
    return value;
}

// A variable of nine to sixteen bytes, up to four words of digits; kept apart so that the short
// case does not pay for its registers.
[[gnu::noinline]] WorkingDecimal readLongNumber(const std::uint8_t* stored, int bytes, int places,
                                                DecimalLayout layout) {
    // One named result throughout, so that it is built where the caller wants it.
    WorkingDecimal value;
    auto [number, negative] = storedNumber::read<digits::Uint128>(stored, bytes, layout);
    if (number == 0)
        return value;

    // Digit nibble k is the digit at entry low + k. The range is narrowed to the non-zero
    // digits while their words are at hand (stored amounts mostly have leading zeros).
    const int low = units - places;
    int lowest = -1;
    int highest = 0;
    for (int k = 0; k < 2 * bytes - 1; k += 8, number >>= 32) {
        const std::uint64_t word = digits::spreadNibbles(static_cast<std::uint32_t>(number));
        if (word == 0)
            continue;
        digits::storeWordAt(value, low + k, word);
        if (lowest < 0)
            lowest = low + k + digits::trailingZeroBytes(word);
        highest = low + k + 7 - digits::leadingZeroBytes(word);
    }
    value.sign = negative ? -1 : 1;
    value.low = static_cast<std::uint8_t>(lowest);
    value.high = static_cast<std::uint8_t>(highest);
    digits::markPower(value);
    return value;
}

// Writes the digits from 10^-places upwards that fit the variable, with the sign; the value
// is rounded at 10^-places already. The digits above the variable's are not taken, which keeps
// the value modulo 10^(D - P), and a value with no digit left in the variable is stored as
// positive zero.
template <typename Number>
void writeNumber(const WorkingDecimal& value, std::uint8_t* stored, int bytes, int places,
                 DecimalLayout layout) {
    const int digitCount = 2 * bytes - 1;
    const int low = units - places;
    Number number = 0;         // the digit nibbles, the last one lowest
    std::uint64_t present = 0; // whether a digit is left in the variable's places
    if constexpr (sizeof(Number) == 8) {
        // At most fifteen digits: two words, no loop.
        std::uint64_t lower = digits::wordAt(value, low);
        std::uint64_t upper = 0;
        if (digitCount > 8)
            upper =
                digits::wordAt(value, low + 8) & ((std::uint64_t{1} << (8 * (digitCount - 8))) - 1);
        else if (digitCount < 8)
            lower &= (std::uint64_t{1} << (8 * digitCount)) - 1;
        present = lower | upper;
        number = digits::gatherNibbles(lower) | std::uint64_t{digits::gatherNibbles(upper)} << 32;
    } else {
        for (int k = (digitCount - 1) / 8 * 8; k >= 0; k -= 8) {
            std::uint64_t word = digits::wordAt(value, low + k);
            if (digitCount - k < 8)
                word &= (std::uint64_t{1} << (8 * (digitCount - k))) - 1;
            present |= word;
            number = static_cast<Number>(number << 16 << 16 | digits::gatherNibbles(word));
        }
    }
    storedNumber::write(stored, bytes, layout, number, value.sign < 0 && present != 0);
}

// Kept apart so that the short case does not pay for its registers.
[[gnu::noinline]] void writeLongNumber(const WorkingDecimal& value, std::uint8_t* stored, int bytes,
                                       int places, DecimalLayout layout) {
    writeNumber<digits::Uint128>(value, stored, bytes, places, layout);
}

} // namespace

WorkingDecimal readDecimalVariable(const void* address, int bytes, int places,
                                   DecimalLayout layout) {
    if (!address || !validDecimalShape(bytes, places))
        return WorkingDecimal{};
    const auto* stored = static_cast<const std::uint8_t*>(address);
    return bytes <= 8 ? readShortNumber(stored, bytes, places, layout)
                      : readLongNumber(stored, bytes, places, layout);
}

void writeDecimalVariable(WorkingDecimal value, void* address, int bytes, int places,
                          DecimalLayout layout) {
    writeDecimalVariableInPlace(value, address, bytes, places, layout);
}

void writeDecimalVariableInPlace(WorkingDecimal& value, void* address, int bytes, int places,
                                 DecimalLayout layout) {
    std::uint8_t* const stored = storedNumber::storeTarget(address, bytes, places, layout);
    if (!stored)
        return;
    // Rounded half up on the magnitude by the one digit below the kept places; only the digits
    // from there upwards are read, so those below need no clearing. Entries above the highest
    // digit are zero, so a carry past it makes a new leading digit; one past entry 63 is lost.
    const int keep = units - places;
    if (value.digits[keep - 1] >= 5) {
        for (int entry = keep; entry <= 63; ++entry) {
            if (value.digits[entry] != 9) {
                ++value.digits[entry];
                break;
            }
            value.digits[entry] = 0;
        }
    }
    if (bytes <= 8)
        writeNumber<std::uint64_t>(value, stored, bytes, places, layout);
    else
        writeLongNumber(value, stored, bytes, places, layout);
}

} // namespace tamberlo
