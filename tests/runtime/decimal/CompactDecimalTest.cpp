/*
 * Tests the decimal engine's compact form against its digit form. The first test checks the
 * 128-bit helpers, which count digits, divide by powers of ten, strip trailing zeros and convert
 * to and from packed nibbles, against plain arithmetic on powers of ten and of two, their
 * neighbours and random values. The second sends random statements of one or two operators through
 * the decimal stack. OperandSource builds each operand as an Operand that can push itself and also
 * give the WorkingDecimal that the digit-form routines compute from. Every popped, stored,
 * converted or compared result must match that model field for field, and fixed seeds make
 * failures repeatable.
 */
#include "runtime/decimal/CompactDecimal.h"
#include "runtime/decimal/DecimalArithmetic.h"
#include "runtime/decimal/DecimalConversion.h"
#include "runtime/decimal/DecimalDigits.h"
#include "runtime/decimal/DecimalLayout.h"
#include "runtime/decimal/DecimalStack.h"
#include "runtime/decimal/DecimalText.h"
#include "runtime/decimal/PowersOfTen.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <cstring>
#include <limits>
#include <random>
#include <string>
#include <vector>

namespace tamberlo {
namespace {

using digits::Uint128;

// Builds the digits by repeated division by ten; the do-while makes zero give "0".
std::string decimalText(Uint128 x) {
    std::string text;
    do {
        text.insert(text.begin(), static_cast<char>('0' + static_cast<int>(x % 10)));
        x /= 10;
    } while (x != 0);
    return text;
}

// The digits of x below 10^32 as packed nibbles, the lowest digit lowest.
Uint128 packed(Uint128 x) {
    // Each remainder goes four bits above the last, so 1234 becomes 0x1234.
    Uint128 nibbles = 0;
    for (int shift = 0; x != 0; x /= 10, shift += 4)
        nibbles |= (x % 10) << shift;
    return nibbles;
}

// The helpers that the compact form's arithmetic rests on, against plain 128-bit arithmetic:
// at every power of ten and of two and beside them, and at random.
TEST(CompactDecimal, PowersOfTenAndNibblesAgreeWithPlainArithmetic) {
    // Zero, one and the all-ones maximum come first. The loops add each power of ten times 1, 2
    // and 5 and 9, and each power of two, each exactly, one above and one below; adding ~0
    // subtracts one by wrap-around.
    std::mt19937_64 random(20261212);
    std::vector<Uint128> values = {0, 1, ~Uint128{0}};
    for (int k = 0; k <= digits::maxPowerOfTen; ++k)
        for (const Uint128 delta : {Uint128{0}, Uint128{1}, ~Uint128{0}})
            for (const Uint128 factor : {1, 2, 5, 9})
                values.push_back(digits::powersOfTen[static_cast<std::size_t>(k)] * factor + delta);
    for (int b = 0; b < 128; ++b)
        for (const Uint128 delta : {Uint128{0}, Uint128{1}, ~Uint128{0}})
            values.push_back((Uint128{1} << b) + delta);
    for (int i = 0; i < 20000; ++i)
        values.push_back((Uint128{random()} << 64 | random()) >> (random() % 128));
    for (const Uint128 x : values) {
        const std::string text = decimalText(x);
        // digitCount of zero is zero, though its text is "0".
        const int count = x == 0 ? 0 : static_cast<int>(text.size());
        ASSERT_EQ(digits::digitCount(x), count) << text;
        // The 64-bit overload is checked only on values that fit in 64 bits.
        if (static_cast<std::uint64_t>(x) == x) {
            ASSERT_EQ(digits::digitCount(static_cast<std::uint64_t>(x)), count) << text;
        }
        for (int k = 0; k <= digits::maxPowerOfTen; ++k) {
            const Uint128 power = digits::powersOfTen[static_cast<std::size_t>(k)];
            Uint128 remainder;
            ASSERT_EQ(digits::divideByPowerOfTen(x, k, remainder), x / power) << text << " " << k;
            ASSERT_EQ(remainder, x % power) << text << " " << k;
        }
        // Zero is skipped because the reference loop would never end on it.
        if (x != 0) {
            Uint128 stripped = x;
            const int zeros = digits::stripTrailingZeros(stripped);
            int expected = 0;
            Uint128 reference = x;
            while (reference % 10 == 0) {
                reference /= 10;
                ++expected;
            }
            ASSERT_EQ(zeros, expected) << text;
            ASSERT_EQ(stripped, reference) << text;
        }
        // Up to 32 digits as packed nibbles, and back.
        const Uint128 below32 = x % digits::powersOfTen[32];
        const Uint128 nibbles = packed(below32);
        ASSERT_EQ(digits::packedValue(nibbles), below32) << text;
        // The nibbles of the low limb must equal the low 32 bits of the packed digits.
        const auto limb = static_cast<std::uint32_t>(x % digits::limbBase);
        ASSERT_EQ(digits::nibblesOf(limb), static_cast<std::uint32_t>(nibbles)) << text;
        // Plus one, the carry running through trailing nines, for up to 31 digits.
        const Uint128 below31 = below32 % digits::powersOfTen[31];
        ASSERT_EQ(digits::incrementPacked(packed(below31)), packed(below31 + 1)) << text;
    }
    // Nibbles above 9 are found wherever they are.
    for (int i = 0; i < 100000; ++i) {
        // Odd rounds use any 64-bit word. Even rounds mask each nibble to at most 7 and OR a
        // random 0..15 into nibble i%16, so only that nibble can exceed 9, and its position moves
        // through all sixteen.
        std::uint64_t word = random();
        if (i % 2 == 0) // mostly digits, with one nibble of any value
            word =
                (word & 0x7777777777777777ull) | (std::uint64_t{random() % 16} << (4 * (i % 16)));
        bool digitsOnly = true;
        for (int n = 0; n < 16; ++n)
            digitsOnly = digitsOnly && ((word >> (4 * n)) & 0x0F) <= 9;
        ASSERT_EQ(digits::onlyDigitNibbles(word), digitsOnly) << std::hex << word;
    }
}

// One operand as procedure code pushes it, and the working decimal the digit form made of it.
struct Operand {
    // kind chooses which other fields count: bytes, size, places and layout for Stored; number for
    // the two integer kinds; working for Working; and text, written from working, for Text.
    enum class Kind { Stored, Long, UnsignedLong, Working, Text };
    Kind kind = Kind::Long;
    std::array<std::uint8_t, 16> bytes{};
    int size = 0;
    int places = 0;
    DecimalLayout layout = DecimalLayout::Decimal;
    std::int32_t number = 0;
    WorkingDecimal working;
    std::string text;

    // Pushes with the stack routine for the operand's kind, so each entry route into the compact
    // form is exercised.
    void push() const {
        switch (kind) {
        case Kind::Stored:
            if (layout == DecimalLayout::Decimal)
                pushDecimal(bytes.data(), size, places);
            else
                pushPackedDecimal(bytes.data(), size, places);
            return;
        case Kind::Long:
            pushLong(number);
            return;
        case Kind::UnsignedLong:
            pushUnsignedLong(static_cast<std::uint32_t>(number));
            return;
        case Kind::Working:
            pushWorkingDecimal(working);
            return;
        case Kind::Text:
            pushText(text);
            return;
        }
    }

    // The digit-form value the operand must stand for: stored bytes read with their layout,
    // integers converted, text parsed, and an outside working decimal passed through sanitised.
    WorkingDecimal model() const {
        switch (kind) {
        case Kind::Stored:
            return readDecimalVariable(bytes.data(), size, places, layout);
        case Kind::Long:
            return decimalFromLong(number);
        case Kind::UnsignedLong:
            return decimalFromUnsignedLong(static_cast<std::uint32_t>(number));
        case Kind::Working:
            return sanitised(working);
        case Kind::Text:
            return decimalFromText(text);
        }
        return {};
    }

    // Text for failure messages: stored bytes as hex followed by the places, and working decimals
    // as sign, range and digits from high to low.
    std::string describe() const {
        switch (kind) {
        case Kind::Stored: {
            std::string hex;
            for (int i = 0; i < size; ++i)
                hex += "0123456789ABCDEF"[bytes[static_cast<std::size_t>(i)] >> 4],
                    hex += "0123456789ABCDEF"[bytes[static_cast<std::size_t>(i)] & 15];
            return (layout == DecimalLayout::Decimal ? "DECIMAL " : "PDECIMAL ") + hex + " " +
                   std::to_string(places);
        }
        case Kind::Long:
        case Kind::UnsignedLong:
            return std::to_string(number);
        case Kind::Working: {
            std::string digitsText;
            // The loop stays within 0..63 even when low and high are swapped or high is out of
            // range.
            for (int e = working.high; e >= working.low && e >= 0 && e < 64; --e)
                digitsText += std::to_string(working.digits[static_cast<std::size_t>(e)]) + ",";
            return "working " + std::to_string(working.sign) + " " + std::to_string(working.low) +
                   ".." + std::to_string(working.high) + " " + digitsText;
        }
        case Kind::Text:
            return "text " + text;
        }
        return {};
    }
};

// Operands that reach every boundary of the compact routes: leading digits from 10^-32 to
// 10^31, up to 40 significant digits (a coefficient holds 38), runs of nines and powers of
// ten, stored variables of every size, places and layout with a nibble above 9 now and then,
// and working decimals from outside with zeros at the ends of their range, bytes outside it
// and digit bytes above 9.
class OperandSource {
public:
    explicit OperandSource(unsigned seed) : m_random(seed) {}

    int pick(int low, int high) { return std::uniform_int_distribution<int>(low, high)(m_random); }

    // Three operands in ten are stored variables, one in ten an integer (a quarter of those
    // unsigned), one in ten text, and half are working decimals.
    Operand next() {
        Operand operand;
        switch (pick(0, 9)) {
        case 0:
        case 1:
        case 2:
            stored(operand);
            break;
        case 3:
            operand.kind = pick(0, 3) == 0 ? Operand::Kind::UnsignedLong : Operand::Kind::Long;
            operand.number = integer();
            break;
        case 4:
            operand.kind = Operand::Kind::Text;
            operand.working = digitValue();
            operand.text = plainText(operand.working);
            break;
        default:
            operand.kind = Operand::Kind::Working;
            operand.working = digitValue();
            break;
        }
        return operand;
    }

private:
    // A digit: any, mostly nines, mostly zeros.
    int digit(int mode) {
        switch (mode) {
        case 0:
            return pick(0, 9);
        case 1:
            // Mode 1 gives nine except one time in eight any digit, and mode 2 gives zero except
            // one time in eight a non-zero digit.
            return pick(0, 7) == 0 ? pick(0, 9) : 9;
        default:
            return pick(0, 7) == 0 ? pick(1, 9) : 0;
        }
    }

    // A place near the edges of the working range more often than elsewhere.
    int leadingEntry() {
        static constexpr int edges[] = {0,  1,  2,  3,  4,  16, 17, 28, 29, 30, 31, 32,
                                        33, 34, 35, 46, 47, 48, 58, 59, 60, 61, 62, 63};
        return pick(0, 2) == 0 ? edges[pick(0, std::size(edges) - 1)] : pick(0, 63);
    }

    int digitCount() {
        static constexpr int counts[] = {1,  1,  2,  8,  9,  15, 16, 17, 18, 19,
                                         20, 21, 31, 32, 33, 37, 38, 39, 40};
        return pick(0, 1) == 0 ? counts[pick(0, std::size(counts) - 1)] : pick(1, 40);
    }

    WorkingDecimal digitValue() {
        WorkingDecimal value;
        const int high = leadingEntry();
        // The digits run down from high, and low is clipped at 0, so a count above high+1 gives
        // fewer digits: high 3 with count 10 covers places 0..3.
        const int low = std::max(0, high - digitCount() + 1);
        const int mode = pick(0, 2);
        for (int e = low; e <= high; ++e)
            value.digits[static_cast<std::size_t>(e)] = static_cast<std::uint8_t>(digit(mode));
        if (pick(0, 3) == 0) // a power of ten, or a single digit
            for (int e = low; e < high; ++e)
                value.digits[static_cast<std::size_t>(e)] = 0;
        // Half the time a zero leading digit is kept, leaving a top place of zero for normalise.
        if (value.digits[static_cast<std::size_t>(high)] == 0 && pick(0, 1) == 0)
            value.digits[static_cast<std::size_t>(high)] = static_cast<std::uint8_t>(pick(1, 9));
        value.sign = pick(0, 1) == 0 ? -1 : 1;
        value.low = static_cast<std::uint8_t>(low);
        value.high = static_cast<std::uint8_t>(high);
        // Four values in five return here after normalise; the rest are altered below.
        normalise(value);
        if (pick(0, 4) != 0)
            return value;
        // From outside the engine: a wider range, bytes beyond it, a digit byte above 9, any sign.
        value.low = static_cast<std::uint8_t>(std::max(0, value.low - pick(0, 4)));
        value.high = static_cast<std::uint8_t>(std::min(63, value.high + pick(0, 4)));
        for (int e = 0; e < 64; ++e)
            if ((e < value.low || e > value.high) && pick(0, 1) == 0)
                value.digits[static_cast<std::size_t>(e)] = static_cast<std::uint8_t>(pick(0, 255));
        if (pick(0, 5) == 0)
            value.digits[static_cast<std::size_t>(pick(value.low, value.high))] =
                static_cast<std::uint8_t>(pick(10, 255));
        if (pick(0, 7) == 0)
            value.sign = static_cast<std::int8_t>(pick(-128, 127));
        // A swapped range and a high beyond 63 give shapes that model() passes through sanitised
        // before computing.
        if (pick(0, 9) == 0)
            std::swap(value.low, value.high);
        if (pick(0, 19) == 0)
            value.high = static_cast<std::uint8_t>(pick(64, 255));
        return value;
    }

    std::string plainText(const WorkingDecimal& value) {
        // The text is written from the sanitised value, and writePlainText returns the number of
        // characters it wrote.
        char text[maxPlainTextLength];
        return std::string(text, writePlainText(sanitised(value), text));
    }

    // One in five is a raw 32-bit word, one in five a special value such as zero, powers of ten,
    // runs of nines or the int32 limits, and three in five a small value in -1000..1000.
    std::int32_t integer() {
        switch (pick(0, 4)) {
        case 0:
            return static_cast<std::int32_t>(m_random());
        case 1: {
            static constexpr std::int32_t special[] = {0,
                                                       1,
                                                       -1,
                                                       10,
                                                       100,
                                                       1000,
                                                       3,
                                                       7,
                                                       9,
                                                       99,
                                                       999999999,
                                                       1000000000,
                                                       -100,
                                                       std::numeric_limits<std::int32_t>::max(),
                                                       std::numeric_limits<std::int32_t>::min()};
            return special[pick(0, std::size(special) - 1)];
        }
        default:
            return pick(-1000, 1000);
        }
    }

    void stored(Operand& operand) {
        operand.kind = Operand::Kind::Stored;
        // Sizes are 1..16 a quarter of the time and 2..8 otherwise; places run from 0 to 2*size-1,
        // one below the nibble count.
        operand.size = pick(0, 3) == 0 ? pick(1, 16) : pick(2, 8);
        operand.places = pick(0, 2 * operand.size - 1);
        operand.layout = pick(0, 1) ? DecimalLayout::Decimal : DecimalLayout::PackedDecimal;
        const int mode = pick(0, 2);
        for (int i = 0; i < operand.size; ++i)
            operand.bytes[static_cast<std::size_t>(i)] =
                static_cast<std::uint8_t>(digit(mode) << 4 | digit(mode));
        if (pick(0, 15) == 0) // a nibble above 9
            operand.bytes[static_cast<std::size_t>(pick(0, operand.size - 1))] |= 0xA0;
        // For DECIMAL, the high nibble of the first byte is cleared and, one time in three, set to
        // 1..15, usually 15. For PDECIMAL, the low nibble of the last byte is set to 0x0D one time
        // in three and to any value otherwise.
        if (operand.layout == DecimalLayout::Decimal) {
            operand.bytes[0] &= 0x0F;
            if (pick(0, 2) == 0)
                operand.bytes[0] |= static_cast<std::uint8_t>(pick(0, 3) == 0 ? pick(1, 15) : 15)
                                    << 4;
        } else {
            auto& last = operand.bytes[static_cast<std::size_t>(operand.size - 1)];
            last =
                static_cast<std::uint8_t>((last & 0xF0) | (pick(0, 2) == 0 ? 0x0D : pick(0, 15)));
        }
        if (pick(0, 30) == 0) // a shape outside the valid ones reads as zero
            operand.places = pick(0, 1) ? 2 * operand.size : -1;
    }

    std::mt19937 m_random;
};

// Digits are printed modulo 10, so a stray byte above 9 still takes one character; all 64 places
// are shown from high to low.
std::string fields(const WorkingDecimal& value) {
    std::string text = "sign " + std::to_string(value.sign) + " range " +
                       std::to_string(value.low) + ".." + std::to_string(value.high) + " mark " +
                       std::to_string(value.powerMark) + " digits ";
    for (int e = 63; e >= 0; --e)
        text += static_cast<char>('0' + value.digits[static_cast<std::size_t>(e)] % 10);
    return text;
}

// Compares every field, digits outside low..high included, so a result must match the model in
// every byte.
bool sameFields(const WorkingDecimal& a, const WorkingDecimal& b) {
    return a.digits == b.digits && a.sign == b.sign && a.low == b.low && a.high == b.high &&
           a.powerMark == b.powerMark;
}

// The operand stack keeps values in the compact form and computes on them there where it can.
// Whatever it does, every result must be the digit form's, field by field: statements of two
// and three operands, like the commission's, on operands at every boundary of the compact
// routes, each ended by a pop of the working decimal, a store into every size, places and
// layout, or a conversion.
TEST(CompactDecimal, StackResultsAreTheDigitFormsOnEveryRoute) {
    struct Drain { // a failure must not leave entries behind for the next test
        ~Drain() {
            while (decimalStackDepth() > 0)
                popTruth();
        }
    } drain;
    OperandSource source(20261212);
    using Operator = WorkingDecimal (*)(WorkingDecimal, WorkingDecimal);
    struct Named {
        const char* name;
        void (*onStack)();
        Operator model;
    };
    // Multiply and divide are listed twice, so each is picked twice as often as add or subtract.
    const Named operators[] = {{"add", decimalAdd, addDecimal},
                               {"subtract", decimalSubtract, subtractDecimal},
                               {"multiply", decimalMultiply, multiplyDecimal},
                               {"multiply", decimalMultiply, multiplyDecimal},
                               {"divide", decimalDivide, divideDecimal},
                               {"divide", decimalDivide, divideDecimal}};
    for (int round = 0; round < 60000; ++round) {
        const Operand first = source.next();
        const Operand second = source.next();
        const Operand third = source.next();
        const Named& op1 = operators[source.pick(0, std::size(operators) - 1)];
        const Named& op2 = operators[source.pick(0, std::size(operators) - 1)];
        // One round in three applies a second operator to the first result and a third operand.
        const bool three = source.pick(0, 2) == 0;
        std::string program = first.describe() + " | " + second.describe() + " | " + op1.name;

        first.push();
        second.push();
        op1.onStack();
        // The expected value applies the same operators to each operand's digit form.
        WorkingDecimal expected = op1.model(first.model(), second.model());
        if (three) {
            third.push();
            op2.onStack();
            expected = op2.model(expected, third.model());
            program += " | " + third.describe() + " | " + op2.name;
        }
        // A statement ends in one of four ways: popped as a working decimal (2 in 7), stored (3 in
        // 7), popped as text (1 in 7) or compared (1 in 7).
        switch (source.pick(0, 6)) {
        case 0:
        case 1: {
            const WorkingDecimal actual = popWorkingDecimal();
            ASSERT_TRUE(sameFields(actual, expected))
                << program << "\n  got      " << fields(actual) << "\n  expected "
                << fields(expected);
            break;
        }
        case 2:
        case 3:
        case 4: {
            // Sizes are drawn as for stored operands, but one time in 21 the places come from
            // -1..2*size, one past each end of the valid range.
            const int size = source.pick(0, 1) ? source.pick(1, 16) : source.pick(2, 8);
            const int places =
                source.pick(0, 20) == 0 ? source.pick(-1, 2 * size) : source.pick(0, 2 * size - 1);
            const auto layout =
                source.pick(0, 1) ? DecimalLayout::Decimal : DecimalLayout::PackedDecimal;
            std::array<std::uint8_t, 16> actual{}, wanted{};
            // Both buffers start with the same filler, so bytes past size, and any byte a store
            // leaves alone, must also agree.
            actual.fill(0x5A);
            wanted.fill(0x5A);
            if (layout == DecimalLayout::Decimal)
                storeDecimal(actual.data(), size, places);
            else
                storePackedDecimal(actual.data(), size, places);
            writeDecimalVariable(expected, wanted.data(), size, places, layout);
            ASSERT_EQ(actual, wanted) << program << " | store " << size << "," << places
                                      << "\n  value " << fields(expected);
            break;
        }
        case 5: {
            // ASSERT_STREQ needs terminated strings: popText terminates within the size given, and
            // the model's text gets a NUL at the length writePlainText returns.
            char actual[80], wanted[80];
            popText(actual, sizeof actual);
            wanted[writePlainText(expected, wanted)] = '\0';
            ASSERT_STREQ(actual, wanted) << program;
            break;
        }
        default: {
            pushWorkingDecimal(expected); // the digit form's own result, compared on the stack
            const bool reversed = source.pick(0, 1) == 0;
            // Either argument order must report equality, 0, against the model's own value.
            const int actual = reversed ? compareDecimalsReversed() : compareDecimals();
            ASSERT_EQ(actual, 0) << program << " compare";
            break;
        }
        }
        // Every ending consumes the whole statement, with the compare popping both entries, so the
        // stack must be empty.
        ASSERT_EQ(decimalStackDepth(), 0) << program;
    }
}

} // namespace
} // namespace tamberlo
