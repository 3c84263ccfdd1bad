#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The "intl" date and time keys as the user's POSIX LC_TIME gives them, for a desktop whose
// win.ini does not set them (texts converted to UTF-8, PosixLocale.h):
//
// | key          | LC_TIME item    | mapping                                                      |
// |--------------|-----------------|--------------------------------------------------------------|
// | "iTime"      | t_fmt           | "1" for a 24-hour hour (%H, %k, %T, %R), "0" for %I, %l, %r |
// | "iTLzero"    | t_fmt           | "1" when that hour is zero-padded (%H, %I, %T, %R, %r),      |
// |              |                 | "0" for %k, %l or a "-"/"_" flag                            |
// | "sTime"      | t_fmt           | the character after the hour (":" for %T, %R, %r), when the |
// |              |                 | same one stands after the minutes; "" when a conversion     |
// |              |                 | follows directly; ":" when the words between the fields     |
// |              |                 | differ ("%H時%M分%S秒") or take more than one character | |
// "s1159"      | am_str          | as it stands, when not empty                                 |
// | "s2359"      | pm_str          | as it stands, when not empty                                 |
// | "sShortDate" | d_fmt           | %d → dd, %e → d, %m → MM, %y → yy, %Y → yyyy,               |
// |              |                 | %D → MM/dd/yy, %F → yyyy-MM-dd, %b/%h → MMM, %B → MMMM;    |
// |              |                 | a "-" flag drops the zero (%-d → d, %-m → M); other text is  |
// |              |                 | copied; "%x" "%d.%m.%Y" gives "dd.MM.yyyy"                  |
// | "sLongDate"  | ICU's dates     | POSIX has no long date: ICU's long, medium or numeric date  |
// |              | without weekday | of the locale (IcuDatePattern.h), the first that the long-   |
// |              |                 | date template shows whole; none: the key is missing          |
//
// An ICU pattern maps to a long-date format thus: d → d, dd → dd, M/L → M..MMMM, yy → yy, y/yyy/
// yyyy → yyyy; other fields (weekday, era) go, with the blanks and commas that tie them to the
// date. The text before the first field goes (the template skips it); the text after each field
// is copied, quoted when it holds an ASCII letter (an apostrophe in it becomes "’"). The template
// shows it whole only when the fields come in one of its orders (year-month-day, day-month-year,
// month-day-year) and take at most 31 characters with that text: "y. 'gada' d. MMMM" does not.
// "d. MMMM y" → "d. MMMM yyyy"; "y('e')'ko' MMMM'ren' d('a')" → "yyyy'(e)ko 'MMMM'ren 'd'(a)'".
//
// A key the locale does not settle (no hour in t_fmt, an empty AM text) is missing. The "C" and
// "POSIX" locales are no regional choice of the user's: they map to no keys at all.

namespace tamberlo::os {

struct PosixTimeItems {
    std::string dateFormat;             // d_fmt
    std::string timeFormat;             // t_fmt
    std::string amText;                 // am_str
    std::string pmText;                 // pm_str
    std::vector<std::string> longDates; // ICU's dates without weekday, most spelled out first
};

// The value of one "intl" key mapped from the items, per the table above.
std::optional<std::string> intlValueFromPosix(std::string_view key, const PosixTimeItems& items);

// The long-date format for one ICU pattern; nothing when the template cannot show it whole.
std::optional<std::string> longDateFromIcu(std::string_view pattern);

// The value of one "intl" key from the user's LC_TIME locale; nothing when that is the plain
// locale, is not installed, or does not settle the key.
std::optional<std::string> userPosixTimeValue(std::string_view key);

} // namespace tamberlo::os
