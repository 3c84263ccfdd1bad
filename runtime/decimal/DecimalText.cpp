/*
 * Converts between text and the digit form of a decimal, with each digit held at the entry of its
 * power of ten and unitsEntry as the units place. decimalFromText reads optional leading spaces, a
 * minus sign, integer and fraction digits split by a point or comma, and an exponent. Text without
 * digits, or whose leading digit falls outside entries 0 to 63, reads as zero. writePlainText
 * writes the value back without an exponent.
 */
#include "runtime/decimal/DecimalText.h"

#include "base/AsciiCharacters.h"

#include <algorithm>

namespace tamberlo {

using base::isAsciiDigit;
using base::isAsciiSpace;

WorkingDecimal decimalFromText(std::string_view text) {
    // One named result throughout (zero until digits are placed), so that it is built where
    // the caller wants it.
    WorkingDecimal value;
    text = text.substr(0, std::min(text.size(), maxConvertedTextLength));
    std::size_t at = 0;
    const std::size_t end = text.size();
    while (at < end && isAsciiSpace(text[at]))
        ++at;
    bool negative = false;
    if (at < end && text[at] == '-') {
        negative = true;
        ++at;
    }
    // Skipping leading zeros keeps integerCount to significant digits, so "007" puts its 7 at the
    // units entry.
    while (at < end && text[at] == '0')
        ++at;

    const std::size_t integerStart = at;
    while (at < end && isAsciiDigit(text[at]))
        ++at;
    const int integerCount = static_cast<int>(at - integerStart);
    std::size_t fractionStart = at;
    int fractionCount = 0;
    if (at < end && (text[at] == '.' || text[at] == ',')) {
        fractionStart = ++at;
        while (at < end && isAsciiDigit(text[at]))
            ++at;
        fractionCount = static_cast<int>(at - fractionStart);
    }
    int exponent = 0;
    if (at < end && (text[at] == 'e' || text[at] == 'E')) {
        ++at;
        bool negativeExponent = false;
        if (at < end && (text[at] == '+' || text[at] == '-'))
            negativeExponent = text[at++] == '-';
        // Far beyond the working range already, and no risk of overflow.
        while (at < end && isAsciiDigit(text[at]))
            exponent = std::min(exponent * 10 + (text[at++] - '0'), 1000);
        if (negativeExponent)
            exponent = -exponent;
    }

    if (integerCount + fractionCount == 0)
        return value;
    // The entry of the first digit placed: for "12.5", integerCount 2 and exponent 0 put the 1 at
    // unitsEntry + 1, the 2 at unitsEntry and the 5 at unitsEntry - 1.
    const int leading = integerCount + exponent + WorkingDecimal::unitsEntry - 1;
    if (leading < 0 || leading > 63)
        return value;
    bool nonZero = false;
    int entry = leading;
    auto place = [&](std::size_t from, int count) {
        // Placing stops below entry 0, so smaller digits are cut off, not rounded.
        for (int i = 0; i < count && entry >= 0; ++i, --entry) {
            const auto digit = static_cast<std::uint8_t>(text[from + i] - '0');
            value.digits[entry] = digit;
            nonZero = nonZero || digit != 0;
        }
    };
    place(integerStart, integerCount);
    place(fractionStart, fractionCount);
    if (!nonZero) // only zeros were placed: still zero
        return value;
    value.sign = negative ? -1 : 1;
    // entry has moved one past the last digit placed, so low is that digit's entry; trailing zeros
    // stay inside the range.
    value.low = static_cast<std::uint8_t>(entry + 1);
    value.high = static_cast<std::uint8_t>(leading);
    return value;
}

std::size_t writePlainText(WorkingDecimal value, char* out) {
    normalise(value);
    constexpr int units = WorkingDecimal::unitsEntry;
    auto digit = [&](int entry) {
        const bool inRange = entry >= value.low && entry <= value.high;
        return static_cast<char>('0' + (inRange ? value.digits[entry] : 0));
    };
    std::size_t length = 0;
    if (value.sign < 0)
        out[length++] = '-';
    // The units entry is always written, so 0.05 becomes "0.05": entries outside low..high read as
    // '0'.
    for (int entry = std::max<int>(value.high, units); entry >= units; --entry)
        out[length++] = digit(entry);
    if (value.low < units) {
        out[length++] = '.';
        for (int entry = units - 1; entry >= value.low; --entry)
            out[length++] = digit(entry);
    }
    // No terminating null is written; popText adds one.
    return length;
}

} // namespace tamberlo
