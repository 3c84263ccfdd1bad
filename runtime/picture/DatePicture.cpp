/*
 * Builds and fills date templates. fixedDateTemplate lays out the sixteen built-in layouts from
 * digit runs, month-letter runs, separators and literals. compileDate parses the text after the
 * kind letter and picks a fixed or regional template. It then stamps the kind, value type, picture
 * number and century window over that template and applies the fill and separator modifiers.
 * fillDate turns the integer part of a value into a serial and then a calendar date, and writes
 * each template position with the month, day or year digits or the month's name.
 */
#include "runtime/picture/DatePicture.h"

#include "base/AsciiCharacters.h"
#include "base/Utf8Characters.h"
#include "runtime/picture/DateSerial.h"
#include "runtime/picture/DateTimeTables.h"
#include "runtime/picture/DigitPrinting.h"
#include "runtime/picture/TemplateBuilder.h"
#include "runtime/picture/TemplateModifiers.h"

namespace tamberlo {
namespace {

// Window used when none is given, and the one every fixed template carries; compileDate replaces
// it when the text has "<" or ">".
constexpr std::uint8_t defaultCenturyWindow = 80;

} // namespace

CompiledPicture fixedDateTemplate(int number) {
    using enum PositionRole;
    CompiledPicture picture;
    TemplateBuilder b(picture, PictureKind::Date, maxPictureLength);
    // Folds over its arguments and emits a '/' separator before each element but the first, so
    // slashes(Mm, dd, yy) builds a month run, '/', a day run, '/', then a two-digit year run.
    auto slashes = [&](auto... elements) {
        bool first = true;
        ((first ? void(first = false) : b.separator('/'), elements()), ...);
    };
    // A capitalised name builds its two-digit run with a blank fill and a lower-case one with a
    // '0' fill; the year runs pass no fill.
    auto Mm = [&] { b.twoDigits(MonthDigit, ' '); };
    auto mm = [&] { b.twoDigits(MonthDigit, '0'); };
    auto Dd = [&] { b.twoDigits(DayDigit, ' '); };
    auto dd = [&] { b.twoDigits(DayDigit, '0'); };
    auto yy = [&] { b.digits(YearDigit, 2); };
    auto yyyy = [&] { b.digits(YearDigit, 4); };
    switch (number) {
    case 1:
        slashes(Mm, dd, yy);
        break;
    case 2:
        slashes(Mm, dd, yyyy);
        break;
    case 3:
        b.monthLetters(3);
        b.literal(' ');
        Dd();
        b.separator(',');
        yyyy();
        break;
    case 4:
        b.monthLetters(12);
        b.literal(' ');
        Dd();
        b.separator(',');
        b.literal(' ');
        yyyy();
        break;
    case 5:
        slashes(Dd, mm, yy);
        break;
    case 6:
        slashes(Dd, mm, yyyy);
        break;
    case 7:
    case 8:
        Dd();
        b.separator(' ');
        b.monthLetters(3);
        b.separator(' ');
        number == 7 ? yy() : yyyy();
        break;
    case 9:
        slashes(yy, mm, dd);
        break;
    case 10:
        slashes(yyyy, mm, dd);
        break;
    case 11:
        yy(), mm(), dd();
        break;
    case 12:
        yyyy(), mm(), dd();
        break;
    case 13:
        slashes(mm, yy);
        break;
    case 14:
        slashes(mm, yyyy);
        break;
    case 15:
        slashes(yy, mm);
        break;
    case 16:
        slashes(yyyy, mm);
        break;
    default:
        // Any number outside 1..16 returns a default picture, whose length 0 marks it invalid.
        return CompiledPicture{};
    }
    picture.pictureNumber = static_cast<std::uint8_t>(number);
    picture.centuryWindow = defaultCenturyWindow;
    return picture;
}

bool compileDate(std::string_view rest, CompiledPicture& picture, const DateTimeTables& tables) {
    // Cleared first so that every early false return leaves the picture invalid.
    picture.length = 0;
    std::size_t at = 0;
    char fill = 0;
    if (at < rest.size() && isFillModifier(rest[at]))
        fill = rest[at++];

    bool any = false;
    int number = readCappedNumber(rest, at, any);
    if (!any || number < 1 || number > 18)
        return false;

    int window = defaultCenturyWindow;
    if (at < rest.size() && (rest[at] == '<' || rest[at] == '>')) {
        bool later = rest[at++] == '>';
        int years = readCappedNumber(rest, at, any);
        if (years > 99) // a window is a two-digit year
            years = 99;
        // '>' with n gives 99 - n and '>' alone gives 19; '<' with n gives n and '<' alone gives
        // the default, with n capped at 99. So "D1>10" yields 89 and "D1<30" yields 30.
        window = later ? (any ? 99 - years : 19) : (any ? years : defaultCenturyWindow);
    }

    // One optional character: a separator modifier, or anything else, which changes nothing.
    char separator = 0;
    if (at < rest.size())
        separator = separatorModifier(rest[at++]);
    if (!onlyBlanksFrom(rest, at))
        return false;

    // Saved because the template copy below replaces the whole picture, including the flag the
    // caller set.
    bool blankWhenZero = picture.blankWhenZero;
    if (number <= 16) {
        picture = fixedDateTemplate(number);
    } else {
        const CompiledPicture& regional = number == 17 ? tables.shortDate : tables.longDate;
        if (!regional.valid())
            return false;
        picture = regional;
    }
    picture.blankWhenZero = blankWhenZero;
    picture.kind = PictureKind::Date;
    picture.valueType = ValueType::Integer;
    // The number and window are written after the copy, so they override the values that a fixed
    // or regional template carries.
    picture.pictureNumber = static_cast<std::uint8_t>(number);
    picture.centuryWindow = static_cast<std::uint8_t>(window);
    // Modifiers are applied only once the template is in place, since they act on its positions.
    if (fill)
        applyFill(picture, fill);
    if (separator)
        applySeparator(picture, separator);
    return true;
}

std::size_t fillDate(const CompiledPicture& picture, std::string_view digits, int pointPosition,
                     const MonthNames& names, char* out) {
    using enum PositionRole;
    const int length = picture.length;
    std::int64_t serial = integerPart(digits, pointPosition);
    auto date =
        isValidDateSerial(serial) ? calendarDate(static_cast<std::int32_t>(serial)) : std::nullopt;
    // A serial that is no date, 0 included, gives blanks only for a blank-when-zero picture;
    // otherwise the literals are still written and the date positions are blanked.
    if (!date && picture.blankWhenZero)
        return writeBlanks(length, out);

    // The full-name pictures print the name as written, the others the abbreviation in capitals.
    const bool fullName = picture.pictureNumber == 4 || picture.pictureNumber == 18;
    std::string_view monthText;
    if (date)
        monthText = fullName ? names.months[date->month - 1].view()
                             : names.abbreviations[date->month - 1].view();

    // Month-letter positions that the name leaves over are dropped, so `written` falls behind
    // the template position `at`; the end is padded with a space for each. A position shows one
    // character of the name, whole.
    int written = 0;
    int dropped = 0;
    for (int at = 0; at < length;) {
        PositionRole role = picture.positions[at].role;
        // Without a date, each digit run becomes blanks of the same width, so the other positions
        // keep their places.
        if (role == MonthDigit || role == DayDigit || role == YearDigit) {
            int count = runLength(picture, at);
            if (!date) {
                for (int i = 0; i < count; ++i)
                    out[written + i] = ' ';
            } else {
                int value = role == MonthDigit ? date->month
                            : role == DayDigit ? date->day
                                               : date->year;
                printDigits(&picture.positions[at], count, value, out + written);
            }
            written += count;
            at += count;
        } else if (role == MonthLetter) {
            int count = runLength(picture, at);
            // With a 12-position run and a five-character name, five characters are written and
            // seven positions are dropped. Those seven come back as spaces at the very end, so the
            // text after the name moves left. Without a date the name is empty and the whole run
            // is padded at the end.
            std::string_view shown = base::firstUtf8Characters(monthText, count);
            for (char c : shown)
                out[written++] = fullName ? c : base::asciiUpper(c);
            dropped += count - static_cast<int>(base::utf8CharacterCount(shown));
            at += count;
        } else {
            out[written++] = picture.positions[at++].fill;
        }
    }
    for (; dropped > 0; --dropped)
        out[written++] = ' ';
    return static_cast<std::size_t>(written);
}

} // namespace tamberlo
