/*
 * Builds, compiles and fills time pictures. fixedTimeTemplate lays out T1 to T6: the hour with a
 * blank leading zero, then minutes, seconds from T4 on, colons except in T2 and T5, and an AM/PM
 * pair in T3 and T6. compileTime reads the modifiers and the number, then shapes a fixed template
 * or copies a regional one from the tables. fillTime decodes the time value and walks the
 * positions, printing digit runs, AM/PM text and fixed characters into `out`.
 */
#include "runtime/picture/TimePicture.h"

#include "base/Utf8Characters.h"
#include "runtime/picture/DateTimeTables.h"
#include "runtime/picture/DigitPrinting.h"
#include "runtime/picture/TemplateBuilder.h"
#include "runtime/picture/TemplateModifiers.h"
#include "runtime/picture/TimeValue.h"

namespace tamberlo {

CompiledPicture fixedTimeTemplate(int number) {
    using enum PositionRole;
    CompiledPicture picture;
    if (number < 1 || number > 6)
        return picture;
    // The capacity is the full picture length, so no fixed template is cut short.
    TemplateBuilder b(picture, PictureKind::Time, maxPictureLength);
    bool colons = number != 2 && number != 5;
    bool seconds = number >= 4;
    b.twoDigits(HourDigit, ' ');
    if (colons)
        b.separator(':');
    b.digits(MinuteDigit, 2);
    if (seconds) {
        if (colons)
            b.separator(':');
        b.digits(SecondDigit, 2);
    }
    if (number == 3 || number == 6)
        b.amPm();
    picture.pictureNumber = static_cast<std::uint8_t>(number);
    return picture;
}

bool compileTime(std::string_view rest, CompiledPicture& picture, const DateTimeTables& tables) {
    // Any false return leaves an empty template.
    picture.length = 0;
    char separator = 0;
    // The separator modifier is the last character and is stripped before the trailing blanks are
    // checked, so "1- " fails while "1 -" passes.
    if (!rest.empty() && (separator = separatorModifier(rest.back())) != 0)
        rest.remove_suffix(1);

    std::size_t at = 0;
    char fill = 0;
    if (at < rest.size() && isFillModifier(rest[at]))
        fill = rest[at++];
    bool any = false;
    int number = readCappedNumber(rest, at, any);
    // Only numbers 1 to 8 pass; readCappedNumber keeps a long run of digits from overflowing into
    // that range.
    if (!any || number < 1 || number > 8 || !onlyBlanksFrom(rest, at))
        return false;

    // Kept across the assignments below, which replace the whole picture.
    bool blankWhenZero = picture.blankWhenZero;
    if (number <= 6) {
        picture = fixedTimeTemplate(number);
        if (fill)
            applyFill(picture, fill);
        if (separator)
            applySeparator(picture, separator);
    } else {
        // The regional times are used as they were built: modifiers do not apply to them.
        const CompiledPicture& regional = number == 7 ? tables.shortTime : tables.longTime;
        if (!regional.valid())
            return false;
        picture = regional;
    }
    picture.blankWhenZero = blankWhenZero;
    picture.pictureNumber = static_cast<std::uint8_t>(number);
    return true;
}

std::size_t fillTime(const CompiledPicture& picture, std::string_view digits, int pointPosition,
                     const MonthNames& names, char* out) {
    using enum PositionRole;
    const int length = picture.length;
    std::int64_t value = integerPart(digits, pointPosition);
    // Only an integer part of 0 shows blanks; other values that are no time show midnight.
    if (value == 0 && picture.blankWhenZero)
        return writeBlanks(length, out);
    // A value that is no time shows midnight.
    TimeOfDay time =
        isValidTimeValue(value) ? *timeOfDay(static_cast<std::int32_t>(value)) : TimeOfDay{};

    bool twelveHour = false;
    for (int i = 0; i < length; ++i)
        twelveHour = twelveHour || picture.positions[i].role == AmPm;
    int hour = time.hour;
    // 13:30 shows hour 1, and 00:15 shows hour 12.
    if (twelveHour) {
        hour %= 12;
        if (hour == 0)
            hour = 12;
    }

    // The AM/PM positions show a character of the text each, whole, so `written` may run ahead
    // of the template position `at`.
    std::size_t written = 0;
    // The next character of the AM/PM text, or a space when it has no more.
    auto amPmCharacter = [&](std::string_view& text) {
        const std::size_t size = base::utf8CharacterLength(text, 0);
        if (size == 0)
            out[written++] = ' ';
        for (std::size_t i = 0; i < size; ++i)
            out[written++] = text[i];
        text.remove_prefix(size);
    };
    for (int at = 0; at < length;) {
        PositionRole role = picture.positions[at].role;
        if (role == HourDigit || role == MinuteDigit || role == SecondDigit) {
            int count = runLength(picture, at);
            int shown = role == HourDigit ? hour : role == MinuteDigit ? time.minute : time.second;
            printDigits(&picture.positions[at], count, shown, out + written);
            at += count;
            written += static_cast<std::size_t>(count);
        } else if (role == AmPm) {
            std::string_view text = time.hour < 12 ? names.amText.view() : names.pmText.view();
            amPmCharacter(text);
            if (++at < length) {
                amPmCharacter(text);
                ++at;
            }
        } else {
            // Separators and literals print their fill as it is.
            out[written++] = picture.positions[at++].fill;
        }
    }
    return written;
}

} // namespace tamberlo
