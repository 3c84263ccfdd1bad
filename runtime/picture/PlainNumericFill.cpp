#include "runtime/picture/PlainNumericFill.h"

#include "base/AsciiCharacters.h"

#include <algorithm>
#include <cstring>

namespace tamberlo {

namespace {

// A character that the general fill treats as a digit or as asterisk fill would change what
// the positions after it show.
bool neutral(char c) {
    return !base::isAsciiDigit(c) && c != '*';
}

} // namespace

PlainNumericLayout plainNumericLayout(const CompiledPicture& picture, const TemplateShape& shape) {
    PlainNumericLayout layout;
    if (picture.kind != PictureKind::Numeric || !picture.valid() || picture.blankWhenZero ||
        !shape.blankDigits)
        return layout;
    const auto& positions = picture.positions;
    const int length = picture.length;
    for (int i = 0; i < shape.leading; ++i)
        if (!neutral(positions[i].fill))
            return layout;
    // The integer area: blank digit positions and grouping positions, then the units digit.
    int i = shape.leading;
    int integers = 0, groups = 0;
    for (; i < length; ++i) {
        const PicturePosition position = positions[i];
        if (position.role == PositionRole::DigitBlank && position.fill == ' ')
            ++integers;
        else if (position.role == PositionRole::GroupSeparator && neutral(position.fill))
            ++groups;
        else
            break;
    }
    if (i == length || positions[i].role != PositionRole::DigitShown || positions[i].fill != '0' ||
        (i > shape.leading && positions[shape.leading].role == PositionRole::GroupSeparator))
        return layout;
    const int units = i++;
    ++integers;
    // The decimal separator and the places, then the trailing sign and currency.
    int fractions = 0;
    if (i < length && positions[i].role == PositionRole::DecimalSeparator) {
        for (++i; i < length && positions[i].role == PositionRole::DigitShown; ++i)
            ++fractions;
    }
    for (; i < length; ++i)
        if (positions[i].role != PositionRole::Sign && positions[i].role != PositionRole::Currency)
            return layout;
    if (integers != shape.integers || groups != shape.groups || fractions != shape.fractions)
        return layout;
    layout.plain = true;
    layout.leading = static_cast<std::uint8_t>(shape.leading);
    layout.units = static_cast<std::uint8_t>(units);
    layout.integers = static_cast<std::uint8_t>(integers);
    layout.groups = static_cast<std::uint8_t>(groups);
    layout.fractions = static_cast<std::uint8_t>(fractions);
    return layout;
}

bool fillPlainNumeric(const CompiledPicture& picture, const PlainNumericLayout& layout,
                      const DigitString& number, char* out) {
    const auto& positions = picture.positions;
    const int point = number.pointPosition;
    const int fractions = layout.fractions;
    if (point < 1)
        return false;
    for (int i = 0; i < number.count; ++i) // digit bytes that were never checked (nibbles A to F)
        if (!base::isAsciiDigit(number.digits[static_cast<std::size_t>(i)]))
            return false;

    // The integer digits and the places, after a carry digit, rounded half up by the next digit.
    char rounded[1 + 64 + maxPictureLength];
    const int total = point + fractions;
    const int copied = std::min<int>(number.count, total);
    rounded[0] = '0';
    std::memcpy(rounded + 1, number.digits.data(), static_cast<std::size_t>(copied));
    std::memset(rounded + 1 + copied, '0', static_cast<std::size_t>(total - copied));
    int start = 1;
    if (total < number.count && number.digits[static_cast<std::size_t>(total)] >= '5') {
        int i = total;
        while (rounded[i] == '9')
            rounded[i--] = '0';
        ++rounded[i];
        start = i == 0 ? 0 : 1;
    }
    while (start < point && rounded[start] == '0' && 1 + point - start > layout.integers)
        ++start;
    const int integerDigits = 1 + point - start;
    if (integerDigits > layout.integers + layout.groups)
        return false;

    // From the units digit leftwards: the digits, and the grouping positions between them, of
    // which the leftmost give way to a digit when the digit positions are too few.
    const int groupsGivenUp = std::max(integerDigits - layout.integers, 0);
    int groupsLeft = layout.groups; // grouping positions at or left of `at`
    int at = layout.units;
    for (int digit = point; digit >= start; --at) {
        if (positions[static_cast<std::size_t>(at)].role == PositionRole::GroupSeparator) {
            out[at] = groupsLeft <= groupsGivenUp ? rounded[digit--]
                                                  : positions[static_cast<std::size_t>(at)].fill;
            --groupsLeft;
        } else {
            out[at] = rounded[digit--];
        }
    }
    const int first = at + 1;

    // Right of the units digit: the separator, the places, the trailing sign and currency.
    const char* fraction = rounded + 1 + point;
    for (int i = layout.units + 1; i < picture.length; ++i) {
        const PicturePosition position = positions[static_cast<std::size_t>(i)];
        if (position.role == PositionRole::DigitShown)
            out[i] = *fraction++;
        else if (position.role == PositionRole::Sign && !number.negative)
            out[i] = ' ';
        else
            out[i] = position.fill;
    }

    // Left of the first digit: the leading currency and, for a negative value, the leading sign
    // right before it, blanks before them.
    int to = first;
    for (int i = layout.leading; i-- > 0;) {
        const PicturePosition position = positions[static_cast<std::size_t>(i)];
        if (position.role == PositionRole::Currency || number.negative)
            out[--to] = position.fill;
    }
    std::memset(out, ' ', static_cast<std::size_t>(to));
    return true;
}

} // namespace tamberlo
