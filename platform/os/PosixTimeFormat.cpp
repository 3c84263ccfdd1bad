#include "platform/os/PosixTimeFormat.h"

#include "base/AsciiCharacters.h"
#include "base/AsciiCompare.h"
#include "base/Utf8Characters.h"
#include "platform/os/IcuDatePattern.h"
#include "platform/os/PosixLocale.h"

#include <utility>

namespace tamberlo::os {
namespace {

// One strftime conversion: "%", optional flag, optional E/O modifier, the conversion letter.
struct Conversion {
    char flag = 0;
    char letter = 0;
    std::size_t end = 0; // index after the conversion
};

std::optional<Conversion> conversionAt(std::string_view format, std::size_t at) {
    if (at >= format.size() || format[at] != '%')
        return std::nullopt;
    Conversion conversion;
    ++at;
    if (at < format.size() && (format[at] == '-' || format[at] == '_' || format[at] == '0' ||
                               format[at] == '^' || format[at] == '#'))
        conversion.flag = format[at++];
    while (at < format.size() && base::isAsciiDigit(format[at])) // field width
        ++at;
    if (at < format.size() && (format[at] == 'E' || format[at] == 'O'))
        ++at;
    if (at >= format.size())
        return std::nullopt;
    conversion.letter = format[at];
    conversion.end = at + 1;
    return conversion;
}

std::string shortDateFromPosix(std::string_view format) {
    std::string result;
    for (std::size_t at = 0; at < format.size();) {
        auto conversion = conversionAt(format, at);
        if (!conversion) {
            result += format[at++];
            continue;
        }
        bool unpadded = conversion->flag == '-' || conversion->flag == '_';
        switch (conversion->letter) {
        case 'd':
            result += unpadded ? "d" : "dd";
            break;
        case 'e':
            result += "d";
            break;
        case 'm':
            result += unpadded ? "M" : "MM";
            break;
        case 'y':
            result += "yy";
            break;
        case 'Y':
        case 'G':
            result += "yyyy";
            break;
        case 'D':
            result += "MM/dd/yy";
            break;
        case 'F':
            result += "yyyy-MM-dd";
            break;
        case 'b':
        case 'h':
            result += "MMM";
            break;
        case 'B':
            result += "MMMM";
            break;
        case '%':
            result += '%';
            break;
        default:
            break; // weekdays, eras and the like have no place in a short date
        }
        at = conversion->end;
    }
    return result;
}

struct HourFormat {
    bool twentyFourHour = false;
    bool leadingZero = true;
    std::string separator;
};

// The text from `from` up to the next conversion (or the end of the format), and that
// conversion.
std::pair<std::string_view, std::optional<Conversion>> textUpToConversion(std::string_view format,
                                                                          std::size_t from) {
    for (std::size_t at = from; at < format.size(); ++at)
        if (auto conversion = conversionAt(format, at))
            return {format.substr(from, at - from), conversion};
    return {format.substr(from), std::nullopt};
}

// One separator serves both places of the time template, so it must be the one character (or
// nothing) that stands both after the hour and after the minutes; where the locale writes
// different words there ("%H時%M分%S秒"), the plain ":" shows a sound time instead.
std::string timeSeparator(std::string_view format, std::size_t afterHour) {
    auto [afterHourText, next] = textUpToConversion(format, afterHour);
    if (base::utf8CharacterCount(afterHourText) > 1)
        return ":";
    if (next && next->letter == 'M') {
        auto [afterMinutes, following] = textUpToConversion(format, next->end);
        if (following && following->letter == 'S' && afterMinutes != afterHourText)
            return ":";
    }
    return std::string(afterHourText);
}

std::optional<HourFormat> hourFromPosix(std::string_view format) {
    for (std::size_t at = 0; at < format.size(); ++at) {
        auto conversion = conversionAt(format, at);
        if (!conversion)
            continue;
        HourFormat hour;
        bool unpadded = conversion->flag == '-' || conversion->flag == '_';
        switch (conversion->letter) {
        case 'H':
        case 'k':
        case 'I':
        case 'l':
            hour.twentyFourHour = conversion->letter == 'H' || conversion->letter == 'k';
            hour.leadingZero = conversion->letter == 'k' || conversion->letter == 'l'
                                   ? conversion->flag == '0'
                                   : !unpadded;
            hour.separator = timeSeparator(format, conversion->end);
            return hour;
        case 'T':
        case 'R':
        case 'r':
            hour.twentyFourHour = conversion->letter != 'r';
            hour.separator = ":";
            return hour;
        default:
            at = conversion->end - 1;
            break;
        }
    }
    return std::nullopt;
}

// The regional long date's template holds this many characters.
constexpr std::size_t longDateCharacters = 31;

bool isAsciiLetter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

// The blanks and commas that tie a dropped field (a weekday, an era) to the date.
constexpr std::string_view connectors[] = {" ",      ",",      "\u00A0", "\u202F", "\u200E",
                                           "\u200F", "\u060C", "\u3001", "\uFF0C"};

std::string_view trimConnectors(std::string_view text, bool front) {
    for (bool trimmed = true; trimmed && !text.empty();) {
        trimmed = false;
        for (std::string_view connector : connectors) {
            if (front ? text.starts_with(connector) : text.ends_with(connector)) {
                front ? text.remove_prefix(connector.size()) : text.remove_suffix(connector.size());
                trimmed = true;
            }
        }
    }
    return text;
}

// A field of an ICU pattern that the long date keeps: its letter as the format writes it ("d",
// "M" or "y"), its run, and the text that follows it up to the next kept field.
struct LongDateField {
    char letter = 0;
    std::size_t run = 0;
    std::string after;
};

// The text after a field in the format's syntax: quoted when an ASCII letter in it could be
// taken for a field; an apostrophe, which no separator can hold, becomes "’".
std::string separatorText(std::string_view text) {
    bool quoted = false;
    std::string result;
    for (char c : text) {
        quoted = quoted || isAsciiLetter(c) || c == '\'';
        if (c == '\'')
            result += "\u2019";
        else
            result += c;
    }
    return quoted ? "'" + result + "'" : result;
}

std::size_t fieldCharacters(const LongDateField& field) {
    switch (field.letter) {
    case 'd':
        return 2;
    case 'M':
        return field.run <= 2 ? 2 : field.run == 3 ? 3 : 9;
    default:
        return field.run == 2 ? 2 : 4;
    }
}

} // namespace

std::optional<std::string> longDateFromIcu(std::string_view pattern) {
    std::vector<LongDateField> fields;
    std::string text; // literal text since the last field
    bool afterDropped = false;
    auto endText = [&](bool beforeDropped) {
        std::string_view kept = text;
        if (afterDropped)
            kept = trimConnectors(kept, true);
        if (beforeDropped)
            kept = trimConnectors(kept, false);
        if (!fields.empty())
            fields.back().after += kept; // the text before the first field goes
        text.clear();
    };
    for (std::size_t at = 0; at < pattern.size();) {
        const char c = pattern[at];
        if (c == '\'') {
            // Quoted text, where "''" stands for an apostrophe, as it does outside quotes.
            if (at + 1 < pattern.size() && pattern[at + 1] == '\'') {
                text += '\'';
                at += 2;
                continue;
            }
            for (++at; at < pattern.size();) {
                if (pattern[at] != '\'') {
                    text += pattern[at++];
                } else if (at + 1 < pattern.size() && pattern[at + 1] == '\'') {
                    text += '\'';
                    at += 2;
                } else {
                    ++at;
                    break;
                }
            }
            continue;
        }
        if (!isAsciiLetter(c)) {
            text += c;
            ++at;
            continue;
        }
        std::size_t run = 1;
        while (at + run < pattern.size() && pattern[at + run] == c)
            ++run;
        at += run;
        const char letter = c == 'd' ? 'd' : c == 'M' || c == 'L' ? 'M' : c == 'y' ? 'y' : 0;
        endText(letter == 0);
        afterDropped = letter == 0;
        if (letter)
            fields.push_back({letter, run, {}});
    }
    endText(false);

    std::string order;
    std::size_t characters = 0;
    for (const LongDateField& field : fields) {
        order += field.letter;
        characters += fieldCharacters(field) + base::utf8CharacterCount(field.after);
    }
    if ((order != "yMd" && order != "dMy" && order != "Mdy") || characters > longDateCharacters)
        return std::nullopt;
    std::string format;
    for (const LongDateField& field : fields) {
        if (field.letter == 'd')
            format += field.run >= 2 ? "dd" : "d";
        else if (field.letter == 'M')
            format += std::string(field.run < 4 ? field.run : 4, 'M');
        else
            format += field.run == 2 ? "yy" : "yyyy";
        format += separatorText(field.after);
    }
    return format;
}

std::optional<std::string> intlValueFromPosix(std::string_view key, const PosixTimeItems& items) {
    auto is = [&](std::string_view name) { return base::equalsIgnoringAsciiCase(key, name); };
    if (is("sShortDate")) {
        if (items.dateFormat.empty())
            return std::nullopt;
        return shortDateFromPosix(items.dateFormat);
    }
    if (is("sLongDate")) {
        for (const std::string& pattern : items.longDates)
            if (auto format = longDateFromIcu(pattern))
                return format;
        return std::nullopt;
    }
    if (is("s1159") || is("s2359")) {
        const std::string& text = is("s1159") ? items.amText : items.pmText;
        return text.empty() ? std::nullopt : std::optional<std::string>(text);
    }
    if (is("iTime") || is("iTLzero") || is("sTime")) {
        auto hour = hourFromPosix(items.timeFormat);
        if (!hour)
            return std::nullopt;
        if (is("iTime"))
            return hour->twentyFourHour ? "1" : "0";
        if (is("iTLzero"))
            return hour->leadingZero ? "1" : "0";
        return hour->separator;
    }
    return std::nullopt;
}

std::optional<std::string> userPosixTimeValue(std::string_view key) {
    PosixLocale locale(LocaleCategory::Time);
    if (!locale.regional())
        return std::nullopt;
    PosixTimeItems items;
    // Only what the key needs: ICU's patterns cost more than the rest together.
    if (base::equalsIgnoringAsciiCase(key, "sLongDate")) {
        items.longDates = icuDatePatterns(locale.name());
    } else {
        items.dateFormat = locale.text(D_FMT).value_or("");
        items.timeFormat = locale.text(T_FMT).value_or("");
        items.amText = locale.text(AM_STR).value_or("");
        items.pmText = locale.text(PM_STR).value_or("");
    }
    return intlValueFromPosix(key, items);
}

} // namespace tamberlo::os
