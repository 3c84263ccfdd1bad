#pragma once

#include "runtime/decimal/DecimalDigits.h"
#include "runtime/decimal/DecimalLayout.h"

#include <cstdint>
#include <cstring>

// A stored decimal variable (DecimalLayout.h) as one integer of its digit nibbles, the last
// digit in the lowest nibble, and its sign, and back: 64 bits for up to eight bytes (fifteen
// digits, as amounts and rates mostly are, and much cheaper to shift), 128 bits beyond. Both
// forms of a working decimal read and write their variables through these.

namespace tamberlo::storedNumber {

// `count` (1 to 8) bytes as a big-endian number, and back: whole 32-bit moves where they fit
// (two overlapping ones for five to seven bytes), no loop.
inline std::uint64_t readBigEndian(const std::uint8_t* at, int count) {
    if (count >= 4) {
        std::uint32_t head, tail;
        std::memcpy(&head, at, 4);
        std::memcpy(&tail, at + count - 4, 4);
        return std::uint64_t{__builtin_bswap32(head)} << (8 * (count - 4)) |
               __builtin_bswap32(tail);
    }
    return std::uint64_t{at[0]} << (8 * (count - 1)) |
           std::uint64_t{at[count / 2]} << (8 * (count - 1 - count / 2)) | at[count - 1];
}

inline void writeBigEndian(std::uint8_t* at, int count, std::uint64_t number) {
    if (count >= 4) {
        const std::uint32_t head =
            __builtin_bswap32(static_cast<std::uint32_t>(number >> (8 * (count - 4))));
        const std::uint32_t tail = __builtin_bswap32(static_cast<std::uint32_t>(number));
        std::memcpy(at, &head, 4);
        std::memcpy(at + count - 4, &tail, 4);
        return;
    }
    at[0] = static_cast<std::uint8_t>(number >> (8 * (count - 1)));
    at[count / 2] = static_cast<std::uint8_t>(number >> (8 * (count - 1 - count / 2)));
    at[count - 1] = static_cast<std::uint8_t>(number);
}

template <typename Number>
struct Nibbles {
    Number digits; // the digit nibbles, without the sign's
    bool negative;
};

// The variable of `bytes` bytes (1 to 8 for 64 bits, 9 to 16 for 128) at `stored`.
template <typename Number>
inline Nibbles<Number> read(const std::uint8_t* stored, int bytes, DecimalLayout layout) {
    Number number;
    if constexpr (sizeof(Number) == 8)
        number = readBigEndian(stored, bytes);
    else
        number = static_cast<Number>(readBigEndian(stored, bytes - 8)) << 64 |
                 readBigEndian(stored + bytes - 8, 8);
    const int digitCount = 2 * bytes - 1;
    if (layout == DecimalLayout::Decimal) {
        const bool negative = static_cast<unsigned>(number >> (4 * digitCount)) != 0;
        return {static_cast<Number>(number & ((Number{1} << (4 * digitCount)) - 1)), negative};
    }
    return {static_cast<Number>(number >> 4), (static_cast<unsigned>(number) & 0x0F) == 0x0D};
}

// Writes the digit nibbles with the sign; the caller stores zero as positive.
template <typename Number>
inline void write(std::uint8_t* stored, int bytes, DecimalLayout layout, Number nibbles,
                  bool negative) {
    if (layout == DecimalLayout::PackedDecimal)
        nibbles = static_cast<Number>(nibbles << 4 | (negative ? 0x0D : 0x0F));
    else if (negative)
        nibbles |= Number{0x0F} << (4 * (2 * bytes - 1));
    if constexpr (sizeof(Number) == 8) {
        writeBigEndian(stored, bytes, nibbles);
    } else {
        writeBigEndian(stored, bytes - 8, static_cast<std::uint64_t>(nibbles >> 64));
        writeBigEndian(stored + bytes - 8, 8, static_cast<std::uint64_t>(nibbles));
    }
}

// Positive zero: what a store of zero writes, and a variable of a shape outside the valid
// ones is cleared to.
inline void clear(std::uint8_t* stored, int bytes, DecimalLayout layout) {
    std::memset(stored, 0, static_cast<std::size_t>(bytes));
    if (layout == DecimalLayout::PackedDecimal)
        stored[bytes - 1] = 0x0F;
}

// The variable a store writes its digits into, or null when it writes none: nothing for a null
// address or bytes outside 1 to 16, and positive zero for places outside 0 to 2B - 1.
inline std::uint8_t* storeTarget(void* address, int bytes, int places, DecimalLayout layout) {
    if (!address || bytes < 1 || bytes > 16)
        return nullptr;
    auto* stored = static_cast<std::uint8_t*>(address);
    if (!validDecimalShape(bytes, places)) {
        clear(stored, bytes, layout);
        return nullptr;
    }
    return stored;
}

} // namespace tamberlo::storedNumber
