/*
 * Turns the regional formats into compiled date and time pictures, each built position by position
 * through a TemplateBuilder of its capacity. The short date takes only an order, padding, a year
 * length and one separator from fixed places in the format. The long date walks its elements and
 * carries the text between them as separators, and its scanners skip quoted text. Time pictures
 * come from the numeric and separator settings alone.
 */
#include "runtime/datetime/RegionalTemplates.h"

#include "base/Utf8Characters.h"
#include "runtime/datetime/RegionalSettings.h"
#include "runtime/picture/TemplateBuilder.h"

#include <optional>

namespace tamberlo {
namespace {

using enum PositionRole;

bool isElementLetter(char c) {
    return c == 'd' || c == 'M' || c == 'y';
}

// Index after the quoted text that starts at `at` (an unclosed quote runs to the end).
std::size_t skipQuoted(std::string_view format, std::size_t at) {
    auto close = format.find('\'', at + 1);
    return close == std::string_view::npos ? format.size() : close + 1;
}

std::size_t runOf(std::string_view format, std::size_t at) {
    std::size_t end = at;
    while (end < format.size() && format[end] == format[at])
        ++end;
    return end - at;
}

// The first day, month or year letter, past quoted text and weekdays ("ddd", "dddd").
std::optional<std::size_t> firstElement(std::string_view format) {
    // A run of three or more d's is a weekday and is passed over whole, so in "dddd, MMMM dd,
    // yyyy" the first element is the M at index 6.
    for (std::size_t at = 0; at < format.size();) {
        char c = format[at];
        if (c == '\'') {
            at = skipQuoted(format, at);
        } else if (c == 'd' && runOf(format, at) >= 3) {
            at += runOf(format, at);
        } else if (isElementLetter(c)) {
            return at;
        } else {
            ++at;
        }
    }
    return std::nullopt;
}

std::optional<std::size_t> findElement(std::string_view format, char letter, std::size_t from) {
    for (std::size_t at = from; at < format.size();) {
        if (format[at] == '\'')
            at = skipQuoted(format, at);
        else if (format[at] == letter)
            return at;
        else
            ++at;
    }
    return std::nullopt;
}

} // namespace

CompiledPicture shortDateTemplate(std::string_view format) {
    CompiledPicture picture;
    TemplateBuilder b(picture, PictureKind::Date, shortDateCapacity);
    auto followedBy = [&](std::size_t at, char c) {
        return at != std::string_view::npos && at + 1 < format.size() && format[at + 1] == c;
    };
    auto firstDay = format.find('d');
    auto firstMonth = format.find('M');
    auto firstYear = format.find('y');
    // Padding and year length come only from the first occurrence of each letter: "M/d/yyyy" gives
    // an unpadded month and a four-digit year.
    bool dayZero = followedBy(firstDay, 'd');
    bool monthZero = followedBy(firstMonth, 'M');
    bool fourYear = followedBy(firstYear, 'y') && followedBy(firstYear + 1, 'y');

    // The separator is the character that follows the last "M" (a UTF-8 one whole); a format
    // ending in "M" has none.
    std::string_view separator = "/";
    if (auto lastMonth = format.rfind('M'); lastMonth != std::string_view::npos)
        separator = format.substr(lastMonth + 1, base::utf8CharacterLength(format, lastMonth + 1));

    auto day = [&](bool zero) { b.twoDigits(DayDigit, zero ? '0' : ' '); };
    auto month = [&](bool zero) { b.twoDigits(MonthDigit, zero ? '0' : ' '); };
    auto year = [&] { b.digits(YearDigit, fourYear ? 4 : 2); };
    auto between = [&] { b.separators(separator); };
    char first = format.empty() ? 0 : format[0];
    // The first character alone fixes the order, and anything else, an empty format included,
    // gives month, day, year. Only the leading day or month can go unpadded.
    if (first == 'd') {
        day(dayZero), between(), month(true), between(), year();
    } else if (first == 'y') {
        year(), between(), month(true), between(), day(true);
    } else {
        month(monthZero), between(), day(true), between(), year();
    }
    picture.pictureNumber = 17;
    picture.centuryWindow = 80;
    return picture;
}

CompiledPicture longDateTemplate(std::string_view format) {
    static constexpr std::string_view defaultFormat = "ddd', 'MMMM' 'dd', 'yyyy";
    auto first = firstElement(format);
    if (!first) {
        format = defaultFormat;
        first = firstElement(format);
    }

    CompiledPicture picture;
    TemplateBuilder b(picture, PictureKind::Date, longDateCapacity);
    // The first element's letter fixes the order of the other two. Each is searched from the
    // previous element's start, and a letter not found there is left out.
    const char* order = format[*first] == 'y' ? "yMd" : format[*first] == 'd' ? "dMy" : "Mdy";
    std::size_t from = *first;
    // For "dddd, MMMM dd, yyyy" the four M's give nine letters and ", ", "dd" gives two
    // zero-padded digits and ", ", and the year gives four digits with no separator.
    for (const char* letter = order; *letter; ++letter) {
        auto at = findElement(format, *letter, from);
        if (!at)
            continue;
        std::size_t run = runOf(format, *at);
        switch (*letter) {
        case 'd':
            b.twoDigits(DayDigit, run >= 2 ? '0' : ' ');
            break;
        case 'M':
            // One or two M's give digits, padded with a zero only for two; three give three
            // letters and more give nine.
            if (run <= 2)
                b.twoDigits(MonthDigit, run == 2 ? '0' : ' ');
            else
                b.monthLetters(run == 3 ? 3 : 9);
            break;
        default:
            // Runs of one to three y's give that many digits; longer runs give four.
            b.digits(YearDigit, run < 4 ? static_cast<int>(run) : 4);
            break;
        }
        // The text after the element, up to the next element letter, becomes separators; a
        // quoted text right after it is taken without its quotes.
        std::size_t next = *at + run;
        if (next < format.size() && format[next] == '\'') {
            auto close = format.find('\'', next + 1);
            b.separators(format.substr(next + 1, close == std::string_view::npos
                                                     ? std::string_view::npos
                                                     : close - next - 1));
        } else {
            std::size_t end = next;
            while (end < format.size() && !isElementLetter(format[end]) && format[end] != '\'')
                ++end;
            b.separators(format.substr(next, end - next));
        }
        from = *at;
    }
    picture.pictureNumber = 18;
    picture.centuryWindow = 80;
    return picture;
}

CompiledPicture timeTemplate(const RegionalSettings& settings, bool withSeconds) {
    CompiledPicture picture;
    TemplateBuilder b(picture, PictureKind::Time,
                      withSeconds ? longTimeCapacity : shortTimeCapacity);
    // The hour is padded with '0' only when iTLzero is exactly 1; any other value pads with a
    // blank.
    b.twoDigits(HourDigit, settings.iTLzero == 1 ? '0' : ' ');
    // Only the first UTF-8 character of sTime is used, and it is used whole.
    auto separators = [&] { b.separators(base::firstUtf8Characters(settings.sTime, 1)); };
    separators();
    b.digits(MinuteDigit, 2);
    if (withSeconds) {
        separators();
        b.digits(SecondDigit, 2);
    }
    // AM/PM, after a space, appears only when iTime is exactly 0; any other value gives a 24-hour
    // picture.
    if (settings.iTime == 0) {
        b.literal(' ');
        b.amPm();
    }
    picture.pictureNumber = withSeconds ? 8 : 7;
    return picture;
}

} // namespace tamberlo
