#pragma once

#include "runtime/decimal/CompactDecimal.h"
#include "runtime/decimal/DecimalDigits.h"
#include "runtime/decimal/DecimalLayout.h"
#include "runtime/decimal/StoredNumber.h"

#include <cstdint>

// Stored variables (DecimalLayout.h) read into and written from the compact form: the value
// readDecimalVariable reads, its digits kept packed as they are stored, and the bytes
// writeDecimalVariable writes.

namespace tamberlo {

// False, and sets nothing, for a digit nibble above 9: the digit form keeps such a value.
bool readCompactVariable(const void* address, int bytes, int places, DecimalLayout layout,
                         CompactDecimal& value);

// The same for the usual variable, of at most eight bytes, and false for any other too.
// Inline, for the operand stack.
[[gnu::always_inline]] inline bool readShortCompactVariable(const void* address, int bytes,
                                                            int places, DecimalLayout layout,
                                                            CompactDecimal& value) {
    if (!address || bytes > 8 || !validDecimalShape(bytes, places))
        return false;
    const auto [nibbles, negative] =
        storedNumber::read<std::uint64_t>(static_cast<const std::uint8_t*>(address), bytes, layout);
    if (!digits::onlyDigitNibbles(nibbles))
        return false;
    value =
        nibbles == 0
            ? CompactDecimal{}
            : CompactDecimal{nibbles, negative ? std::int8_t{-1} : std::int8_t{1},
                             static_cast<std::uint8_t>(WorkingDecimal::unitsEntry - places), true};
    return true;
}

// Rounds half away from zero at `places` places and keeps the digits that fit, as
// writeDecimalVariable does.
void writeCompactVariable(const CompactDecimal& value, void* address, int bytes, int places,
                          DecimalLayout layout);

} // namespace tamberlo
