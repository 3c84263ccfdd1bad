#pragma once

#include "runtime/decimal/DecimalDigits.h"

#include <array>
#include <bit>
#include <cstdint>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

// Sixteen digit entries (lowest first, one digit 0 to 9 per byte) as one unit: a vector register
// where the target has SSE2, two words elsewhere. Converting sixteen digits to and from binary
// is most of the cost of the binary routes, and the vector forms do it with a third of the
// instructions, in vector units beside the integer multipliers that the routes also need.
//
// Each operation gives exactly the result of the word helpers of DecimalDigits.h, which are the
// portable definition; tests compare the two forms.

namespace tamberlo::digits {

// The values of a block's halves, entries 0 to 7 and 8 to 15, each below 10^8.
struct Limbs {
    std::uint32_t low;
    std::uint32_t high;

    std::uint64_t value() const { return std::uint64_t{high} * limbBase + low; }
};

#if defined(__SSE2__)

struct DigitBlock {
    __m128i lanes;
};

// A multiplier the compiler must not see through: GCC turns a vector multiplication by 10 or
// 100 into shifts and additions, which take more instructions than the multiplication.
inline __m128i multiplier(short value) {
    __m128i lanes = _mm_set1_epi16(value);
    __asm__("" : "+x"(lanes));
    return lanes;
}

inline DigitBlock loadBlock(const std::uint8_t* at) {
    return {_mm_loadu_si128(reinterpret_cast<const __m128i*>(at))};
}

inline void storeBlock(std::uint8_t* at, DigitBlock block) {
    _mm_storeu_si128(reinterpret_cast<__m128i*>(at), block.lanes);
}

inline DigitBlock blockOfWords(std::uint64_t low, std::uint64_t high) {
    return {_mm_set_epi64x(static_cast<long long>(high), static_cast<long long>(low))};
}

inline std::uint64_t lowWord(DigitBlock block) {
    return static_cast<std::uint64_t>(_mm_cvtsi128_si64(block.lanes));
}

inline std::uint64_t highWord(DigitBlock block) {
    return static_cast<std::uint64_t>(
        _mm_cvtsi128_si64(_mm_unpackhi_epi64(block.lanes, block.lanes)));
}

// Bit i is set when entry i is not zero.
inline std::uint32_t nonZeroBits(DigitBlock block) {
    const __m128i zero = _mm_cmpeq_epi8(block.lanes, _mm_setzero_si128());
    return ~static_cast<std::uint32_t>(_mm_movemask_epi8(zero)) & 0xFFFF;
}

// A byte above 9 is the one that stays above zero when 9 is taken off without going below zero.
inline bool onlyDigits(DigitBlock block) {
    const __m128i excess = _mm_subs_epu8(block.lanes, _mm_set1_epi8(9));
    return _mm_movemask_epi8(_mm_cmpeq_epi8(excess, _mm_setzero_si128())) == 0xFFFF;
}

// Copies the 64 entries of `from` to `to`, those outside low..high as zeros, each block masked
// by the ramps of DecimalDigits.h. low is 0 to 64, high 0 to 63; low above high copies zeros.
inline void copyRange(const std::uint8_t* from, std::uint8_t* to, int low, int high) {
    const std::uint8_t* fromLow = rampBytes.data() + 64 - low;     // 0xFF from entry low on
    const std::uint8_t* beyondHigh = rampBytes.data() + 63 - high; // 0xFF beyond entry high
#pragma GCC unroll 4
    for (int i = 0; i < 64; i += 16) {
        const __m128i keep =
            _mm_andnot_si128(loadBlock(beyondHigh + i).lanes, loadBlock(fromLow + i).lanes);
        storeBlock(to + i, {_mm_and_si128(keep, loadBlock(from + i).lanes)});
    }
}

// Pairs of digits, then fours, then eights, each step one multiply-add over all lanes.
inline Limbs limbsOf(DigitBlock block) {
    const __m128i upper = _mm_srli_epi16(block.lanes, 8);
    const __m128i pairs = _mm_sub_epi16(block.lanes, _mm_mullo_epi16(upper, multiplier(246)));
    const __m128i fours = _mm_madd_epi16(pairs, _mm_set1_epi32(1 | 100 << 16));
    const __m128i packed = _mm_packs_epi32(fours, fours);
    const __m128i eights = _mm_madd_epi16(packed, _mm_set1_epi32(1 | 10000 << 16));
    const auto both = static_cast<std::uint64_t>(_mm_cvtsi128_si64(eights));
    return {static_cast<std::uint32_t>(both), static_cast<std::uint32_t>(both >> 32)};
}

// Four limbs (the 32-bit halves of two words, the lowest first, each below 10^8) as 32 digits,
// in three steps over all lanes: each limb into two groups of four digits (a multiply by the
// reciprocal of 10^4), each group into two pairs (a multiply-high by the reciprocal of 100),
// each pair into its two digits (one by the reciprocal of 10).
inline std::array<DigitBlock, 2> blocksOfLimbs(std::uint64_t lower, std::uint64_t upper) {
    const __m128i limbs =
        _mm_set_epi64x(static_cast<long long>(upper), static_cast<long long>(lower));
    const __m128i reciprocal = _mm_set1_epi32(static_cast<int>(0xD1B71759u));
    const __m128i even = _mm_srli_epi64(_mm_mul_epu32(limbs, reciprocal), 45);
    const __m128i odd = _mm_srli_epi64(_mm_mul_epu32(_mm_srli_epi64(limbs, 32), reciprocal), 45);
    const __m128i upperFours = _mm_or_si128(even, _mm_slli_epi64(odd, 32));
    const __m128i lowerFours =
        _mm_sub_epi32(limbs, _mm_madd_epi16(upperFours, _mm_set1_epi32(10000)));
    const __m128i groups = _mm_or_si128(lowerFours, _mm_slli_epi32(upperFours, 16));

    const __m128i hundreds = _mm_srli_epi16(_mm_mulhi_epu16(groups, _mm_set1_epi16(5243)), 3);
    const __m128i below = _mm_sub_epi16(groups, _mm_mullo_epi16(hundreds, multiplier(100)));
    // pair + 246 * tens = ones + 256 * tens: the ones in the low byte, the tens in the high.
    const auto digitsOf = [](__m128i pairs) {
        const __m128i tens = _mm_mulhi_epu16(pairs, _mm_set1_epi16(6554));
        return DigitBlock{_mm_add_epi16(pairs, _mm_mullo_epi16(tens, multiplier(246)))};
    };
    return {digitsOf(_mm_unpacklo_epi16(below, hundreds)),
            digitsOf(_mm_unpackhi_epi16(below, hundreds))};
}

// Sixteen digit nibbles, the lowest digit in the lowest nibble, as their digits: each byte's
// low and high nibble, interleaved.
inline DigitBlock blockOfNibbles(std::uint64_t nibbles) {
    const __m128i bytes = _mm_cvtsi64_si128(static_cast<long long>(nibbles));
    const __m128i mask = _mm_set1_epi8(0x0F);
    return {_mm_unpacklo_epi8(_mm_and_si128(bytes, mask),
                              _mm_and_si128(_mm_srli_epi16(bytes, 4), mask))};
}

#else

struct DigitBlock {
    std::uint64_t low;
    std::uint64_t high;
};

inline DigitBlock loadBlock(const std::uint8_t* at) {
    return {loadWord(at), loadWord(at + 8)};
}

inline void storeBlock(std::uint8_t* at, DigitBlock block) {
    storeWord(at, block.low);
    storeWord(at + 8, block.high);
}

inline DigitBlock blockOfWords(std::uint64_t low, std::uint64_t high) {
    return {low, high};
}

inline std::uint64_t lowWord(DigitBlock block) {
    return block.low;
}

inline std::uint64_t highWord(DigitBlock block) {
    return block.high;
}

inline std::uint32_t nonZeroBits(DigitBlock block) {
    std::uint32_t bits = 0;
    for (int i = 0; i < 8; ++i) {
        bits |= ((block.low >> (8 * i)) & 0xFF) != 0 ? 1u << i : 0;
        bits |= ((block.high >> (8 * i)) & 0xFF) != 0 ? 1u << (8 + i) : 0;
    }
    return bits;
}

inline bool onlyDigits(DigitBlock block) {
    return onlyDigits(block.low) && onlyDigits(block.high);
}

inline void copyRange(const std::uint8_t* from, std::uint8_t* to, int low, int high) {
    const std::uint8_t* fromLow = rampBytes.data() + 64 - low;
    const std::uint8_t* beyondHigh = rampBytes.data() + 63 - high;
    for (int i = 0; i < 64; i += 8)
        storeWord(to + i, loadWord(from + i) & loadWord(fromLow + i) & ~loadWord(beyondHigh + i));
}

inline Limbs limbsOf(DigitBlock block) {
    return {wordValue(block.low), wordValue(block.high)};
}

inline std::array<DigitBlock, 2> blocksOfLimbs(std::uint64_t lower, std::uint64_t upper) {
    const auto limb = [](std::uint64_t word, int half) {
        return static_cast<std::uint32_t>(word >> (32 * half));
    };
    return {DigitBlock{wordOf(limb(lower, 0)), wordOf(limb(lower, 1))},
            DigitBlock{wordOf(limb(upper, 0)), wordOf(limb(upper, 1))}};
}

inline DigitBlock blockOfNibbles(std::uint64_t nibbles) {
    return {spreadNibbles(static_cast<std::uint32_t>(nibbles)),
            spreadNibbles(static_cast<std::uint32_t>(nibbles >> 32))};
}

#endif

// The sixteen entries of a value from `entry` (0 to 63) upwards; those beyond entry 63 read as
// zero.
inline DigitBlock blockAt(const WorkingDecimal& value, int entry) {
    if (entry <= 48)
        return loadBlock(value.digits.data() + entry);
    return blockOfWords(wordAt(value, entry), entry + 8 <= 63 ? wordAt(value, entry + 8) : 0);
}

// Writes a block from `entry` (0 to 63) upwards; entries beyond 63 are dropped, which only
// zeros may reach.
inline void storeBlockAt(WorkingDecimal& value, int entry, DigitBlock block) {
    if (entry <= 48) {
        storeBlock(value.digits.data() + entry, block);
        return;
    }
    storeWordAt(value, entry, lowWord(block));
    if (entry + 8 <= 63)
        storeWordAt(value, entry + 8, highWord(block));
}

// The block's lowest `count` entries (0 to 64), the others zero.
inline DigitBlock keepLowest(DigitBlock block, int count) {
    const std::uint8_t* beyond = rampBytes.data() + 64 - count; // 0xFF from entry count on
#if defined(__SSE2__)
    return {_mm_andnot_si128(loadBlock(beyond).lanes, block.lanes)};
#else
    return {block.low & ~loadWord(beyond), block.high & ~loadWord(beyond + 8)};
#endif
}

// Bit i is set when entry i of the value is not zero, whatever its range says.
inline std::uint64_t nonZeroEntries(const WorkingDecimal& value) {
    std::uint64_t bits = 0;
    for (int i = 0; i < 4; ++i)
        bits |= std::uint64_t{nonZeroBits(loadBlock(value.digits.data() + 16 * i))} << (16 * i);
    return bits;
}

// The two limbs of a value below 10^16, the lower in the low 32 bits.
inline std::uint64_t limbsOfValue(std::uint64_t value) {
    const std::uint64_t high = divideByLimbBase(value);
    return (value - high * limbBase) | high << 32;
}

// The sixteen digits of two limbs, the lower first.
inline DigitBlock blockOf(std::uint32_t low, std::uint32_t high) {
    return blocksOfLimbs(low | std::uint64_t{high} << 32, 0)[0];
}

// The block of a value below 10^16.
inline DigitBlock blockOfValue(std::uint64_t value) {
    return blocksOfLimbs(limbsOfValue(value), 0)[0];
}

} // namespace tamberlo::digits
