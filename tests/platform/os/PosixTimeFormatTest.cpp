/*
 * Tests that POSIX time items become Windows-style intl values. intlValueFromPosix answers one key
 * from a PosixTimeItems, which holds the date format, the time format, the AM text, a fourth
 * string left empty here, and a list of ICU long-date patterns. longDateFromIcu rewrites one ICU
 * pattern into the long-date template, or gives nothing when the template cannot show it.
 * icuDatePatterns asks ICU for a locale's patterns, and userPosixTimeValue answers from the user's
 * own locale.
 */
#include "platform/os/PosixTimeFormat.h"
#include "platform/os/IcuDatePattern.h"

#include <gtest/gtest.h>

#include <cstdlib>

using namespace tamberlo::os;

namespace {

// The `missing` text stands in for nullopt, so each row compares one string whether the key has a
// value or not.
std::string valueOr(std::string_view key, const PosixTimeItems& items, const char* missing) {
    return intlValueFromPosix(key, items).value_or(missing);
}

} // namespace

TEST(PosixTimeFormat, ShortDates) {
    struct Row {
        const char* dFmt;
        const char* shortDate;
    };
    for (const auto& row : {
             // %d, %m, %Y and %y become dd, MM, yyyy and yy. %e and %-m drop the padding (d, M),
             // and %b and %B become MMM and MMMM. %a is dropped but its following blank stays, as
             // in " dd MMMM yyyy". The O and E modifiers are ignored, %% gives one %, and a lone
             // trailing % is kept.
             Row{"%d.%m.%Y", "dd.MM.yyyy"},
             Row{"%m/%d/%Y", "MM/dd/yyyy"},
             Row{"%m/%d/%y", "MM/dd/yy"},
             Row{"%Y-%m-%d", "yyyy-MM-dd"},
             Row{"%F", "yyyy-MM-dd"},
             Row{"%D", "MM/dd/yy"},
             Row{"%e/%-m/%y", "d/M/yy"},
             Row{"%-d.%b.%Y", "d.MMM.yyyy"},
             Row{"%a %d %B %Y", " dd MMMM yyyy"},
             Row{"%Od/%Om/%EY", "dd/MM/yyyy"},
             Row{"100%%", "100%"},
             Row{"%", "%"},
         }) {
        SCOPED_TRACE(row.dFmt);
        // Only the date format is set and every other item is empty, so nothing else can change
        // the result.
        EXPECT_EQ(valueOr("sShortDate", {row.dFmt, "", "", "", {}}, "missing"), row.shortDate);
    }
    // Default items have no date format, so the key is missing and not an empty string.
    EXPECT_EQ(valueOr("sShortDate", {}, "missing"), "missing");
}

TEST(PosixTimeFormat, Times) {
    struct Row {
        const char* tFmt;
        const char* iTime;
        const char* iTLzero;
        const char* sTime;
    };
    for (const auto& row : {
             // iTime is 1 for 24-hour hours (%H, %k, %T, %R) and 0 for 12-hour ones (%I, %l, %r,
             // %p). iTLzero is 1 only for padded hours. sTime is the text between the hour and the
             // minute.
             Row{"%H:%M:%S", "1", "1", ":"},
             Row{"%T", "1", "1", ":"},
             Row{"%R", "1", "1", ":"},
             Row{"%r", "0", "1", ":"},
             Row{"%I:%M:%S %p", "0", "1", ":"},
             Row{"%l:%M:%S %p", "0", "0", ":"},
             Row{"%k.%M", "1", "0", "."},
             Row{"%-H.%M", "1", "0", "."},
             Row{"%Hh%M", "1", "1", "h"},
             Row{"%H%M", "1", "1", ""},
             Row{"%p %I:%M", "0", "1", ":"},
             Row{"%M minutes", "missing", "missing", "missing"},
             // A separator of several bytes is one character, kept whole.
             Row{"%H\u00B7%M\u00B7%S", "1", "1", "\u00B7"},
             Row{"%l:%M:%S\u1361%p", "0", "0", ":"},
             // Different words between the fields, or more than a character: the plain ":".
             Row{"%H\u6642%M\u5206%S\u79D2", "1", "1", ":"},
             Row{"%H\uC2DC %M\uBD84 %S\uCD08", "1", "1", ":"},
             Row{"%Hh%Mm%Ss", "1", "1", ":"},
             Row{"%H.%M.%S", "1", "1", "."},
         }) {
        SCOPED_TRACE(row.tFmt);
        PosixTimeItems items{"", row.tFmt, "", "", {}};
        EXPECT_EQ(valueOr("iTime", items, "missing"), row.iTime);
        // Keys match whatever their case, so "itlzero" finds iTLzero.
        EXPECT_EQ(valueOr("itlzero", items, "missing"), row.iTLzero);
        EXPECT_EQ(valueOr("sTime", items, "missing"), row.sTime);
    }
}

TEST(PosixTimeFormat, AmPmAndOtherKeys) {
    PosixTimeItems items{"%d/%m/%Y", "%H:%M", "vorm.", "", {}};
    // Only keys the items can answer have values. sLongDate is missing because longDates is empty.
    EXPECT_EQ(valueOr("s1159", items, "missing"), "vorm.");
    EXPECT_EQ(valueOr("s2359", items, "missing"), "missing");
    EXPECT_EQ(valueOr("sLongDate", items, "missing"), "missing"); // no ICU pattern
    EXPECT_EQ(valueOr("sCurrency", items, "missing"), "missing");
}

TEST(PosixTimeFormat, LongDatesFromIcuPatterns) {
    struct Row {
        const char* icu;
        const char* longDate; // nullptr: the template cannot show it whole
    };
    for (const auto& row : {
             // y becomes yyyy. Quoted text stays quoted, with its blanks moved inside the quotes
             // ("d 'de' MMMM" gives "d' de 'MMMM"). A doubled apostrophe comes out as U+2019.
             Row{"MMMM d, y", "MMMM d, yyyy"},
             Row{"d. MMMM y", "d. MMMM yyyy"},
             Row{"y\u5E74M\u6708d\u65E5", "yyyy\u5E74M\u6708d\u65E5"},
             Row{"d 'de' MMMM 'de' y", "d' de 'MMMM' de 'yyyy"},
             Row{"y('e')'ko' MMMM'ren' d('a')", "yyyy'(e)ko 'MMMM'ren 'd'(a)'"},
             Row{"y. MMMM d.", "yyyy. MMMM d."},
             Row{"dd.MM.yy", "dd.MM.yy"},
             Row{"d MMMM y '\u0433'.", "d MMMM yyyy \u0433."},
             Row{"d 'ta''' MMMM y", "d' ta\u2019 'MMMM yyyy"},
             // Weekdays and eras go with the blanks and commas that tie them to the date.
             Row{"EEEE, MMMM d, y", "MMMM d, yyyy"},
             Row{"y MMMM d, EEEE", "yyyy MMMM d"},
             Row{"d MMMM y G", "d MMMM yyyy"},
             Row{"G y MMMM d", "yyyy MMMM d"},
             Row{"y\u5E74M\u6708d\u65E5EEEE", "yyyy\u5E74M\u6708d\u65E5"},
             Row{"d MMMM y\u060C EEEE", "d MMMM yyyy"},
             // Text before the first field goes, as the template skips it anyway.
             Row{"\u0F66\u0FA4\u0FB1\u0F72\u0F0B\u0F63\u0F7C\u0F0By MMMM d", "yyyy MMMM d"},
             // Orders the template has not, a field missing or twice, too long a text.
             Row{"y. 'gada' d. MMMM", nullptr},
             Row{"y 'm'. d MMMM", nullptr},
             Row{"MMMM y", nullptr},
             Row{"d MMMM y d", nullptr},
             Row{"d 'of the month of' MMMM 'in the year' y", nullptr},
             Row{"", nullptr},
         }) {
        SCOPED_TRACE(row.icu);
        auto format = longDateFromIcu(row.icu);
        EXPECT_EQ(format.value_or("<none>"), row.longDate ? row.longDate : "<none>");
    }
    // The first pattern the template shows whole: lv_LV's numeric one.
    PosixTimeItems latvian;
    // The patterns are tried in order. The first two have orders the template lacks, so the third,
    // numeric one is used. Popping it leaves none that fits, so the key is missing.
    latvian.longDates = {"y. 'gada' d. MMMM", "y. 'g'. d. MMM", "d.MM.y."};
    EXPECT_EQ(valueOr("sLongDate", latvian, "missing"), "d.MM.yyyy.");
    latvian.longDates.pop_back();
    EXPECT_EQ(valueOr("sLongDate", latvian, "missing"), "missing");

    // ICU carries its own locale data, so this holds on machines without generated locales.
    EXPECT_EQ(icuDatePatterns("en_US.UTF-8"),
              (std::vector<std::string>{"MMMM d, y", "MMM d, y", "M/d/y"}));
    // Neither the code set nor the @euro modifier stops ICU from finding the locale. An empty name
    // gives no patterns.
    EXPECT_EQ(icuDatePatterns("de_DE.ISO-8859-15@euro").front(), "d. MMMM y");
    EXPECT_TRUE(icuDatePatterns("").empty());
}

TEST(PosixTimeFormat, ThePlainLocaleIsNoRegionalChoice) {
    // An uninstalled locale acts as the plain one, so each key gives nullopt. No fixture restores
    // LC_ALL, hence the unsetenv after the loop.
    for (const char* plain : {"C.UTF-8", "POSIX", "xx_NOWHERE.UTF-8"}) {
        ::setenv("LC_ALL", plain, 1);
        for (const char* key : {"iTime", "sTime", "sShortDate", "sLongDate"})
            EXPECT_EQ(userPosixTimeValue(key), std::nullopt) << plain << " " << key;
    }
    ::unsetenv("LC_ALL");
}
