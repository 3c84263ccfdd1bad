#include "runtime/decimal/DecimalDigits.h"
#include "runtime/decimal/DigitBlock.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <limits>
#include <random>
#include <vector>

namespace tamberlo {
namespace {

// The multiplication that replaces a division by 10^8 must be exact for every 64-bit value:
// the limb carries of products and quotients pass through it.
TEST(DecimalDigits, DividesByTheLimbBaseExactly) {
    constexpr std::uint64_t base = digits::limbBase;
    constexpr std::uint64_t max = std::numeric_limits<std::uint64_t>::max();
    std::vector<std::uint64_t> values = {0, 1, base - 1, base, base + 1, max, max - 1};
    for (const std::uint64_t multiple : {base * base, max / base * base, (max / base - 1) * base})
        for (const std::uint64_t value : {multiple - 1, multiple, multiple + 1})
            values.push_back(value);
    std::mt19937_64 random(20261211);
    for (int i = 0; i < 100000; ++i)
        values.push_back(random() >> (random() % 64));
    for (const std::uint64_t value : values)
        ASSERT_EQ(digits::divideByLimbBase(value), value / base) << value;
}

// The reciprocal division by 10^16 must be exact below 10^32, most of all next to the
// multiples of 10^16, where its corrections are taken.
TEST(DecimalDigits, DividesByTheBlockBaseExactly) {
    using digits::Uint128;
    constexpr std::uint64_t base = digits::blockBase;
    const Uint128 top = static_cast<Uint128>(base) * base; // 10^32
    std::vector<Uint128> values = {0, 1, base - 1, base, base + 1, top - 1, top - base};
    std::mt19937_64 random(20261213);
    const auto wide = [&] { return static_cast<Uint128>(random()) << 64 | random(); };
    for (int i = 0; i < 200000; ++i) {
        const Uint128 multiple = static_cast<Uint128>(random() % base) * base;
        values.push_back(multiple + (random() % 5) - 2); // may wrap below 0: skipped
        values.push_back(multiple + base - 1 - random() % 3);
        values.push_back(wide() >> (random() % 128));
    }
    for (const Uint128 value : values) {
        if (value >= top)
            continue;
        std::uint64_t remainder;
        const std::uint64_t quotient = digits::divideByBlockBase(value, remainder);
        ASSERT_EQ(quotient, static_cast<std::uint64_t>(value / base));
        ASSERT_EQ(remainder, static_cast<std::uint64_t>(value % base));
    }
}

// Sixteen digit entries as one block (vector instructions where the target has them) must give
// exactly what the word helpers give, which are the portable definition.
TEST(DecimalDigits, BlocksAgreeWithTheWordHelpers) {
    std::mt19937_64 random(20261211);
    std::vector<std::uint32_t> limbs = {0, 1, 9, 10, 9999, 10000, 10001, 99999999};
    for (std::uint32_t four = 0; four < 10000; ++four) // every group of four digits
        limbs.push_back(four * 10001);
    for (int i = 0; i < 100000; ++i)
        limbs.push_back(static_cast<std::uint32_t>(random() % digits::limbBase));
    for (std::size_t i = 0; i < limbs.size(); ++i) {
        const std::uint32_t low = limbs[i];
        const std::uint32_t high = limbs[limbs.size() - 1 - i];
        const digits::DigitBlock block = digits::blockOf(low, high);
        ASSERT_EQ(digits::lowWord(block), digits::wordOf(low)) << low;
        ASSERT_EQ(digits::highWord(block), digits::wordOf(high)) << high;
        const digits::Limbs back = digits::limbsOf(block);
        ASSERT_EQ(back.low, low);
        ASSERT_EQ(back.high, high);
        ASSERT_EQ(back.value(), std::uint64_t{high} * digits::limbBase + low);
        const std::uint64_t nibbles = std::uint64_t{low} << 32 | high; // any nibbles, A to F too
        const digits::DigitBlock spread = digits::blockOfNibbles(nibbles);
        ASSERT_EQ(digits::lowWord(spread), digits::spreadNibbles(high)) << nibbles;
        ASSERT_EQ(digits::highWord(spread), digits::spreadNibbles(low)) << nibbles;
    }
    // Any bytes, digits or not: the checks and the map of non-zero entries.
    for (int i = 0; i < 100000; ++i) {
        std::uint64_t words[2];
        for (std::uint64_t& word : words) {
            word = 0;
            for (int b = 0; b < 8; ++b) {
                const std::uint64_t r = random();
                const std::uint64_t byte = r % 4 == 0   ? 0
                                           : r % 7 == 0 ? (r >> 8) & 0xFF
                                                        : (r >> 8) % 10;
                word |= byte << (8 * b);
            }
        }
        const digits::DigitBlock block = digits::blockOfWords(words[0], words[1]);
        ASSERT_EQ(digits::onlyDigits(block),
                  digits::onlyDigits(words[0]) && digits::onlyDigits(words[1]));
        std::uint32_t bits = 0;
        for (int e = 0; e < 16; ++e)
            bits |= ((words[e / 8] >> (8 * (e % 8))) & 0xFF) != 0 ? 1u << e : 0;
        ASSERT_EQ(digits::nonZeroBits(block), bits);
    }
    // A copy keeps exactly the entries low..high; low above high keeps none.
    std::array<std::uint8_t, 64> from{}, to{};
    for (std::uint8_t& entry : from)
        entry = static_cast<std::uint8_t>(random());
    for (int low = 0; low <= 64; ++low)
        for (int high = std::max(low - 1, 0); high < 64; ++high) {
            digits::copyRange(from.data(), to.data(), low, high);
            for (int e = 0; e < 64; ++e)
                ASSERT_EQ(to[static_cast<std::size_t>(e)],
                          e >= low && e <= high ? from[static_cast<std::size_t>(e)] : 0)
                    << low << ".." << high << " at " << e;
        }
}

} // namespace
} // namespace tamberlo
