#include "runtime/decimal/DecimalArithmetic.h"
#include "runtime/decimal/DecimalDigits.h"
#include "runtime/decimal/DecimalDigitwise.h"
#include "runtime/decimal/DecimalMultiples.h"
#include "runtime/decimal/DigitBlock.h"

#include <algorithm>
#include <bit>

namespace tamberlo {

namespace {

constexpr int units = WorkingDecimal::unitsEntry;

// Multiplication by partial products: one per non-zero digit of the right operand, lowest
// first, each a multiple of the left operand shifted to that digit's place. A partial product
// wholly at or below 10^-32 is dropped, digits below 10^-32 are cut off before adding, and a
// later partial product reaching 10^31 (or any sum reaching 10^32) overflows to zero.
[[gnu::noinline]] WorkingDecimal multiplyByPartialProducts(const WorkingDecimal& left,
                                                           const WorkingDecimal& right) {
    DecimalMultiples multiples(left.digits.data() + left.low, left.high - left.low + 1);
    WorkingDecimal product;
    bool kept = false;
    int low = 0;
    int high = 0;
    for (int rightEntry = right.low; rightEntry <= right.high; ++rightEntry) {
        const int digit = right.digits[rightEntry];
        if (digit == 0)
            continue;
        const DecimalMultiples::Multiple& multiple = multiples.times(digit);
        const int base = left.low + rightEntry - units; // entry of the multiple's lowest digit
        const int lead = base + multiple.count - 1;
        if (lead <= 0)
            continue;
        if (lead > 63 || (kept && lead >= 63))
            return WorkingDecimal{};
        const int first = std::max(base, 0);
        int carry = 0;
        int entry = first;
        for (; entry <= lead; ++entry) {
            int sum = product.digits[entry] + multiple.digits[entry - base] + carry;
            carry = sum >= 10;
            product.digits[entry] = static_cast<std::uint8_t>(carry ? sum - 10 : sum);
        }
        for (; carry != 0; ++entry) {
            if (entry > 63)
                return WorkingDecimal{};
            int sum = product.digits[entry] + 1;
            carry = sum >= 10;
            product.digits[entry] = static_cast<std::uint8_t>(carry ? sum - 10 : sum);
        }
        if (!kept)
            low = first;
        high = std::max(high, entry - 1);
        kept = true;
    }
    if (!kept)
        return WorkingDecimal{};
    product.sign = static_cast<std::int8_t>(left.sign * right.sign);
    product.low = static_cast<std::uint8_t>(low);
    product.high = static_cast<std::uint8_t>(high);
    normalise(product);
    return product;
}

// The same product in base 10^8 limbs, for operands whose product keeps every digit (no
// partial product is dropped or cut): then only the overflow rules need the partial products.
// The product replaces left.
[[gnu::noinline]] void multiplyByLimbs(WorkingDecimal& left, const WorkingDecimal& right) {
    constexpr int maxLimbs = 8;
    const int leftCount = (left.high - left.low) / 8 + 1;
    const int rightCount = (right.high - right.low) / 8 + 1;
    std::uint64_t leftLimbs[maxLimbs], rightLimbs[maxLimbs];
    for (int i = 0; i < leftCount; ++i)
        leftLimbs[i] = digits::wordValue(digits::wordAt(left, left.low + 8 * i));
    for (int i = 0; i < rightCount; ++i)
        rightLimbs[i] = digits::wordValue(digits::wordAt(right, right.low + 8 * i));

    // Each limb sum stays below 8 * 10^16, well within 64 bits.
    std::uint64_t limbs[2 * maxLimbs] = {};
    int count = leftCount + rightCount;
    for (int i = 0; i < leftCount; ++i)
        for (int j = 0; j < rightCount; ++j)
            limbs[i + j] += leftLimbs[i] * rightLimbs[j];
    for (int i = 0; i + 1 < count; ++i) {
        const std::uint64_t carry = digits::divideByLimbBase(limbs[i]);
        limbs[i + 1] += carry;
        limbs[i] -= carry * digits::limbBase;
    }
    while (count > 1 && limbs[count - 1] == 0)
        --count;

    const int lowEntry = left.low + right.low - units;
    const std::uint64_t topWord = digits::wordOf(static_cast<std::uint32_t>(limbs[count - 1]));
    const int highEntry = lowEntry + 8 * (count - 1) + 7 - digits::leadingZeroBytes(topWord);
    if (highEntry > 63) { // the product reaches 10^32
        left = WorkingDecimal{};
        return;
    }
    if (highEntry == 63 && right.low != right.high) {
        // More than one partial product: the last one, of the right operand's leading digit,
        // must not reach 10^31. It does when that multiple of the left operand carries past
        // the left operand's leading digit.
        const std::uint64_t topDigit = right.digits[right.high];
        std::uint64_t carry = 0;
        for (int i = 0; i + 1 < leftCount; ++i)
            carry = digits::divideByLimbBase(leftLimbs[i] * topDigit + carry);
        std::uint64_t topLimbEnd = 1;
        for (int i = 0; i <= (left.high - left.low) % 8; ++i)
            topLimbEnd *= 10;
        const bool longer = leftLimbs[leftCount - 1] * topDigit + carry >= topLimbEnd;
        if (left.high + right.high - units + (longer ? 1 : 0) >= 63) {
            left = WorkingDecimal{};
            return;
        }
    }

    digits::clearDigits(left);
    for (int i = 0; i + 1 < count; ++i)
        digits::storeWordAt(left, lowEntry + 8 * i,
                            digits::wordOf(static_cast<std::uint32_t>(limbs[i])));
    digits::storeWordAt(left, lowEntry + 8 * (count - 1), topWord);
    left.sign = static_cast<std::int8_t>(left.sign * right.sign);
    left.low = static_cast<std::uint8_t>(lowEntry);
    left.high = static_cast<std::uint8_t>(highEntry);
    normalise(left); // moves low over the product's trailing zeros, sets powerMark
}

// Writes a product of at most 32 digits, given as two blocks of its digits from entry lowEntry
// upwards, over left, whose own digits lie within the 16 entries from its lowest one. Returns
// false, writing nothing, when the product reaches entry 63: there the overflow rules of the
// partial products decide.
bool storeProduct(WorkingDecimal& left, const WorkingDecimal& right, int lowEntry,
                  digits::DigitBlock lower, digits::DigitBlock upper) {
    const std::uint32_t nonZero = digits::nonZeroBits(lower) | digits::nonZeroBits(upper) << 16;
    const int highEntry = lowEntry + 31 - std::countl_zero(nonZero);
    if (highEntry >= 63)
        return false;
    digits::storeWordAt(left, left.low, 0);
    if (left.low + 8 <= 63)
        digits::storeWordAt(left, left.low + 8, 0);
    std::uint8_t* at = left.digits.data() + lowEntry;
    if (lowEntry + 32 <= 64) {
        digits::storeBlock(at, lower);
        digits::storeBlock(at + 16, upper);
    } else {
        // The blocks reach past entry 63 with zeros only; the top word takes them apart.
        digits::storeWordAt(left, lowEntry, digits::lowWord(lower));
        if (lowEntry + 8 <= 63)
            digits::storeWordAt(left, lowEntry + 8, digits::highWord(lower));
        if (lowEntry + 16 <= 63)
            digits::storeWordAt(left, lowEntry + 16, digits::lowWord(upper));
        if (lowEntry + 24 <= 63)
            digits::storeWordAt(left, lowEntry + 24, digits::highWord(upper));
    }
    left.sign = static_cast<std::int8_t>(left.sign * right.sign);
    left.low = static_cast<std::uint8_t>(lowEntry + std::countr_zero(nonZero));
    left.high = static_cast<std::uint8_t>(highEntry);
    digits::markPower(left);
    return true;
}

// Both operands of at most eight digits, as amounts and rates mostly are: both converted in one
// block, one binary multiplication. Returns false when the general route must decide.
bool multiplyWords(WorkingDecimal& left, const WorkingDecimal& right) {
    const auto operands =
        digits::blockOfWords(digits::wordAt(left, left.low), digits::wordAt(right, right.low));
    if (!digits::onlyDigits(operands))
        return false;
    const digits::Limbs limbs = digits::limbsOf(operands);
    const std::uint64_t product = std::uint64_t{limbs.low} * limbs.high;
    return storeProduct(left, right, left.low + right.low - units, digits::blockOfValue(product),
                        digits::DigitBlock{});
}

// Both operands of at most sixteen digits: two limbs each, four product limbs. Returns false
// when the general route must decide.
bool multiplyShort(WorkingDecimal& left, const WorkingDecimal& right) {
    using digits::limbBase;
    const auto leftDigits = digits::blockAt(left, left.low);
    const auto rightDigits = digits::blockAt(right, right.low);
    if (!digits::onlyDigits(leftDigits) || !digits::onlyDigits(rightDigits))
        return false;
    const digits::Limbs a = digits::limbsOf(leftDigits);
    const digits::Limbs b = digits::limbsOf(rightDigits);
    const std::uint64_t p0 = std::uint64_t{a.low} * b.low;
    const std::uint64_t c0 = digits::divideByLimbBase(p0);
    const std::uint64_t p1 = std::uint64_t{a.low} * b.high + std::uint64_t{a.high} * b.low + c0;
    const std::uint64_t c1 = digits::divideByLimbBase(p1);
    const std::uint64_t p2 = std::uint64_t{a.high} * b.high + c1;
    const std::uint64_t c2 = digits::divideByLimbBase(p2);
    const auto limb = [](std::uint64_t value) { return static_cast<std::uint32_t>(value); };
    return storeProduct(left, right, left.low + right.low - units,
                        digits::blockOf(limb(p0 - c0 * limbBase), limb(p1 - c1 * limbBase)),
                        digits::blockOf(limb(p2 - c2 * limbBase), limb(c2)));
}

// Ranges that overflow or vanish before any partial product is formed.
bool outOfRange(const WorkingDecimal& left, const WorkingDecimal& right) {
    return (left.low - units) + (right.low - units) > 31 ||
           (left.high - units) + (right.high - units) < -34;
}

} // namespace

WorkingDecimal multiplyDecimalDigitwise(WorkingDecimal left, WorkingDecimal right) {
    normalise(left);
    normalise(right);
    if (isZero(left) || isZero(right) || outOfRange(left, right))
        return WorkingDecimal{};
    return multiplyByPartialProducts(left, right);
}

void multiplyInPlace(WorkingDecimal& left, WorkingDecimal& right) {
    normalise(left);
    normalise(right);
    if (isZero(left) || isZero(right) || outOfRange(left, right)) {
        left = WorkingDecimal{};
        return;
    }
    // With the lowest product digit above 10^-32 nothing is dropped or cut. Digits that were
    // never checked (stored nibbles A to F) keep to the digit-by-digit route.
    if ((left.low - units) + (right.low - units) >= -31) {
        const int leftSpan = left.high - left.low;
        const int rightSpan = right.high - right.low;
        if (leftSpan < 8 && rightSpan < 8) {
            if (multiplyWords(left, right))
                return;
        } else if (leftSpan < 16 && rightSpan < 16) {
            if (multiplyShort(left, right))
                return;
        }
        if (digits::onlyDigits(left) && digits::onlyDigits(right)) {
            multiplyByLimbs(left, right);
            return;
        }
    }
    left = multiplyByPartialProducts(left, right);
}

WorkingDecimal multiplyDecimal(WorkingDecimal left, WorkingDecimal right) {
    multiplyInPlace(left, right);
    return left;
}

} // namespace tamberlo
