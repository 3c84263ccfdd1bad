/*
 * Tests how regional settings and an environment block become the D17 and D18 date pictures and
 * the T7 and T8 time pictures, including replaced month and AM/PM names. Each test calls
 * rebuildRegionalPictures through the rebuild helper and then formats known day and time values
 * with showPicture; buildRegionalPictures takes effect only once. Settings come from
 * FixedIntlSettings, filled from key-value pairs, so results do not depend on the machine. The
 * tests also fix the bounds: templates stay within their capacities, UTF-8 characters are never
 * split, and readers racing with builds never see a partial picture.
 */
#include "runtime/datetime/RegionalPictures.h"
#include "platform/os/FixedIntlSettings.h"
#include "platform/os/IntlSettings.h"
#include "runtime/datetime/RegionalTemplates.h"
#include "tests/runtime/picture/ShowPicture.h"

#include <gtest/gtest.h>

#include <thread>
#include <vector>

using tamberlo::os::FixedIntlSettings;

namespace {

// Day numbers of October 12, 2010 and March 5, 2001, as the expected texts below show.
constexpr std::int64_t october12 = 76624;
constexpr std::int64_t march5 = 73116;
// Time values are hundredths of a second after midnight plus one: 15:05:09 is 15*360000 + 5*6000 +
// 9*100 + 1 = 5430901, and 00:07:00 is 42000 + 1.
constexpr std::int64_t afternoon = 5430901; // 15:05:09
constexpr std::int64_t night = 42001;       // 00:07:00

// The environment is empty by default, so only the settings shape the pictures; each call replaces
// the pictures of the call before it.
void rebuild(const FixedIntlSettings& settings, std::string_view environment = "") {
    tamberlo::rebuildRegionalPictures(settings, environment);
}

} // namespace

TEST(RegionalPictures, Defaults) {
    // Empty settings give the defaults: a two-digit month/day/year short date, a month-name long
    // date and a 12-hour clock with leading zeros.
    rebuild({});
    EXPECT_EQ(showPicture("D17", october12), "10/12/10");
    EXPECT_EQ(showPicture("D17", march5), "03/05/01");
    // The long date is padded with spaces at the end: 'October 12, 2010' has 16 characters and
    // gets two, 'March 05, 2001' has 14 and gets four.
    EXPECT_EQ(showPicture("D18", october12), "October 12, 2010  ");
    EXPECT_EQ(showPicture("D18", march5), "March 05, 2001    ");
    EXPECT_EQ(showPicture("T7", afternoon), "03:05 PM");
    EXPECT_EQ(showPicture("T8", afternoon), "03:05:09 PM");
    EXPECT_EQ(showPicture("T8", night), "12:07:00 AM");
}

TEST(RegionalPictures, ShortDateFormats) {
    struct Row {
        const char* format;
        const char* october;
        const char* march;
    };
    // Only the first ten characters are compared. A single letter pads only the leading field with
    // a space, and later fields keep two digits: 'M/d/yyyy' gives ' 3/05/2001' and 'd/M/yy' gives
    // ' 5/03/01'.
    for (const auto& row : {
             Row{"M/d/yyyy", "10/12/2010", " 3/05/2001"},
             Row{"d/M/yy", "12/10/10", " 5/03/01"},
             Row{"dd-MM-yyyy", "12-10-2010", "05-03-2001"},
             Row{"yyyy-MM-dd", "2010-10-12", "2001-03-05"},
             Row{"dd.MM.yyyy", "12.10.2010", "05.03.2001"},
             Row{"MM/dd/yy", "10/12/10", "03/05/01"},
             Row{"", "10/12/10", " 3/05/01"}, // no "M": "/" and month first
             Row{"yy/M/d", "10/10/12", "01/03/05"},
         }) {
        SCOPED_TRACE(row.format);
        rebuild({{"sShortDate", row.format}});
        EXPECT_EQ(showPicture("D17", october12).substr(0, 10), row.october);
        EXPECT_EQ(showPicture("D17", march5).substr(0, 10), row.march);
    }
    rebuild({{"sShortDate", "d/M/yy"}});
    EXPECT_EQ(showPicture("D017-", march5), "05-03-01"); // modifiers apply to the copy
    // Zero is the empty date: 'B' makes it spaces of the picture's width, and without 'B' only the
    // separators remain.
    EXPECT_EQ(showPicture("D17B", 0), "        ");
    EXPECT_EQ(showPicture("D17", 0), "  /  /  ");
}

TEST(RegionalPictures, LongDateFormats) {
    struct Row {
        const char* format;
        const char* october;
        const char* march;
    };
    // Each long format is reduced to its day, month and year elements with the text that follows
    // each one; weekday names are dropped. A full month name shorter than nine characters leaves
    // its shortfall as spaces at the end.
    for (const auto& row : {
             Row{"dddd, MMMM dd, yyyy", "October 12, 2010  ", "March 05, 2001    "},
             Row{"d. MMMM yyyy", "12. October 2010  ", " 5. March 2001    "},
             Row{"'den 'd MMMM yyyy", "12 October 2010  ", " 5 March 2001    "},
             Row{"d MMM yyyy", "12 Oct 2010", " 5 Mar 2001"},
             // quoted text counts only right after an element
             Row{"dddd d 'de' MMMM 'de' yyyy", "12 October 2010  ", " 5 March 2001    "},
             Row{"yyyy'.'MM'.'dd", "2010.10.12", "2001.03.05"},
             Row{"MMMM yyyy", "October 2010  ", "March 2001    "},
             Row{"M/d/yy", "10/12/10", " 3/ 5/01"},
             // no day, month or year letter: the default long date
             Row{"", "October 12, 2010  ", "March 05, 2001    "},
             Row{"dddd", "October 12, 2010  ", "March 05, 2001    "},
             Row{"'d M y'", "October 12, 2010  ", "March 05, 2001    "},
         }) {
        SCOPED_TRACE(row.format);
        rebuild({{"sLongDate", row.format}});
        EXPECT_EQ(showPicture("D18", october12), row.october);
        EXPECT_EQ(showPicture("D18", march5), row.march);
    }
    rebuild({});
    // '-' replaces each separator character of the default long date, so ', ' after the day
    // becomes '--'.
    EXPECT_EQ(showPicture("D18-", october12), "October-12--2010  ");
}

TEST(RegionalPictures, Times) {
    struct Row {
        const char* iTime;
        const char* iTLzero; // nullptr: the key is missing
        const char* sTime;
        const char* shortAfternoon;
        const char* longAfternoon;
        const char* longNight;
    };
    // iTime '1' gives a 24-hour clock and anything else the 12-hour clock. An iTLzero other than
    // '1', such as '0' or '02', turns the hour's leading zero into a space, and a missing key
    // keeps it. sTime gives the separator, and an empty sTime gives none.
    for (const auto& row : {
             Row{"1", "1", nullptr, "15:05", "15:05:09", "00:07:00"},
             Row{"1", "0", nullptr, "15:05", "15:05:09", " 0:07:00"},
             Row{"0", "0", nullptr, " 3:05 PM", " 3:05:09 PM", "12:07:00 AM"},
             Row{"1", nullptr, ".", "15.05", "15.05.09", "00.07.00"},
             Row{"1", nullptr, "h::", "15h05", "15h05h09", "00h07h00"}, // one character read
             Row{"1", nullptr, "", "1505", "150509", "000700"},
             Row{"x", "02", nullptr, " 3:05 PM", " 3:05:09 PM", "12:07:00 AM"},
         }) {
        FixedIntlSettings settings{{"iTime", row.iTime}};
        if (row.iTLzero)
            settings.set("iTLzero", row.iTLzero);
        if (row.sTime)
            settings.set("sTime", row.sTime);
        rebuild(settings);
        SCOPED_TRACE(row.longAfternoon);
        EXPECT_EQ(showPicture("T7", afternoon), row.shortAfternoon);
        EXPECT_EQ(showPicture("T8", afternoon), row.longAfternoon);
        EXPECT_EQ(showPicture("T8", night), row.longNight);
    }
    // The regional times are taken whole: modifiers leave them, blank-when-zero is their own.
    rebuild({});
    EXPECT_EQ(showPicture("T8-", afternoon), "03:05:09 PM");
    EXPECT_EQ(showPicture("T08", night), "12:07:00 AM");
    EXPECT_EQ(showPicture("T8B", 0), "           ");
    // Without 'B', zero is midnight on the 12-hour clock.
    EXPECT_EQ(showPicture("T8", 0), "12:00:00 AM");
}

TEST(RegionalPictures, EnvironmentNames) {
    // ZOTMONTH and ZOTMON replace the leading entries of the full and short month lists, one per
    // comma-separated item. ZOTAMPM=windows takes the AM and PM texts from the s1159 and s2359
    // settings.
    rebuild({{"s1159", "vorm"}, {"s2359", "nm"}},
            "ZOTMONTH=Januar,Februar,M<228>rz,April,Mai,Juni,Juli,August,September,Oktober\n"
            "ZOTMON=Jan,Feb,Mrz,Apr,Mai,Jun,Jul,Aug,Sep,Okt\n"
            "ZOTAMPM=windows\n");
    EXPECT_EQ(showPicture("D18", october12), "Oktober 12, 2010  ");
    // "<228>" is the character of that code, in UTF-8.
    EXPECT_EQ(showPicture("D4", march5), "M\u00E4rz  5, 2001        ");
    // D3 shows the short month name in capitals.
    EXPECT_EQ(showPicture("D3", october12), "OKT 12,2010");
    EXPECT_EQ(showPicture("D8", 76688), "15 DEC 2010"); // past the replaced entries
    EXPECT_EQ(showPicture("T8", afternoon), "03:05:09 nm");
    EXPECT_EQ(showPicture("T6", night), "12:07:00vo"); // the regional AM text, cut to 2

    // Any other ZOTAMPM value gives the AM and PM texts as comma-separated items; with only one
    // item, PM keeps its default text, and T3 pads the short AM text with a space.
    rebuild({}, "ZOTAMPM=a\n");
    EXPECT_EQ(showPicture("T3", night), "12:07a ");
    EXPECT_EQ(showPicture("T3", afternoon), " 3:05PM");
}

// Settings and names of other scripts: every character whole, one position each in the output.
TEST(RegionalPictures, Utf8TextStaysWhole) {
    const std::string lo = "\u0F0B\u0F63\u0F7C\u0F0B\u0F5F\u0FB3\u0F0B\u0F56\u0F0B"; // 9
    const std::string tshes = "\u0F60\u0F72\u0F0B\u0F5A\u0F7A\u0F66\u0F0B";          // 7
    rebuild({{"iTime", "1"},
             {"sTime", "\u00B7\u00B7"}, // at most one character is read
             {"sShortDate", "yyyy\u5E74MM\u6708dd\u65E5"},
             // 4 + 9 + 9 + 7 + 2: the 31 characters the long date holds, in 63 bytes.
             {"sLongDate", "yyyy" + lo + "MMMM" + tshes + "d"}},
            "ZOTMONTH=\u044F\u043D\u0432\u0430\u0440\u044C,Feb,Mar,Apr,May,Jun,Jul,Aug,"
            "\u03A3\u03B5\u03C0\u03C4\u03B5\u03BC\u03B2\u03C1\u03AF\u03BF\u03C5\u03C5\u03C5\n"
            "ZOTAMPM=\u5348\u524D,\u5348\u5F8C\n");
    EXPECT_EQ(showPicture("T8", afternoon), "15\u00B705\u00B709");
    // T6 shows the second ZOTAMPM item, two characters wide, in place of PM.
    EXPECT_EQ(showPicture("T6", afternoon), " 3:05:09\u5348\u5F8C");
    EXPECT_EQ(showPicture("D17", october12), "2010\u670810\u670812");
    EXPECT_EQ(showPicture("D17.", october12), "2010.10.12"); // a modifier replaces it whole
    // ZOTMONTH here has nine items, so the tenth month keeps its default name.
    EXPECT_EQ(showPicture("D18", october12), "2010" + lo + "October" + tshes + "12  ");
    // A month name is cut by characters: nine of them in "D18".
    EXPECT_EQ(showPicture("D18", 76600),
              "2010" + lo + "\u03A3\u03B5\u03C0\u03C4\u03B5\u03BC\u03B2\u03C1\u03AF" + tshes +
                  "18");
    EXPECT_EQ(showPicture("D4", 76349), "\u044F\u043D\u0432\u0430\u0440\u044C 10, 2010      ");

    // A character more has no room: the template stops before it, never inside it.
    rebuild({{"sLongDate", "yyyy" + lo + "MMMM" + tshes + "d\u0F56"}});
    EXPECT_EQ(showPicture("D18", october12), "2010" + lo + "October" + tshes + "12  ");
}

TEST(RegionalPictures, AbsurdFormatsStaySafe) {
    // Each format is used as both the short and the long setting. The built templates must fit
    // their capacities, and every picture, the zero date included, must be exactly its template's
    // length.
    std::string quotes(255, '\'');
    std::string letters(255, 'M');
    std::string longText = "d'" + std::string(60, 'x') + "' MMMM yyyy";
    std::string mixed;
    // Cycles through day, month and year letters, a quote, a control byte, a byte that is not
    // valid UTF-8 on its own, and a comma, up to 255 bytes.
    for (int i = 0; mixed.size() < 255; ++i)
        mixed += "dMy'\x01\xff,"[i % 8];
    for (const std::string& format : {quotes, letters, longText, mixed, std::string("'"),
                                      std::string(1, '\0') + "d", std::string("yyyyyyyyyy")}) {
        rebuild({{"sShortDate", format}, {"sLongDate", format}});
        auto shortDate = tamberlo::shortDateTemplate(format);
        auto longDate = tamberlo::longDateTemplate(format);
        EXPECT_LE(shortDate.length, tamberlo::shortDateCapacity);
        EXPECT_LE(longDate.length, tamberlo::longDateCapacity);
        EXPECT_EQ(showPicture("D17", october12).size(), shortDate.length);
        EXPECT_EQ(showPicture("D18", october12).size(), longDate.length);
        EXPECT_EQ(showPicture("D18", 0).size(), longDate.length);
    }
    rebuild({{"sLongDate", longText}});
    // The long date holds 31 characters, which fits the day '12' and 29 of the 60 quoted x's; the
    // month and year are dropped.
    EXPECT_EQ(showPicture("D18", october12), "12" + std::string(29, 'x'));
}

TEST(RegionalPictures, OnlyTheFirstBuildCounts) {
    // The rebuild sets a 24-hour clock, and the later build is ignored, so the 12-hour setting
    // never applies.
    rebuild({{"iTime", "1"}});
    tamberlo::buildRegionalPictures(FixedIntlSettings{{"iTime", "0"}}, "");
    EXPECT_EQ(showPicture("T7", afternoon), "15:05");
}

TEST(RegionalPictures, ConcurrentBuildsAndReaders) {
    std::vector<std::thread> threads;
    FixedIntlSettings settings{{"sShortDate", "yyyy-MM-dd"}};
    // Four builders race with four readers. A reader may see no picture yet, the 8-character
    // default or the 10-character built one, and never anything else.
    for (int i = 0; i < 4; ++i) {
        threads.emplace_back([&] { tamberlo::buildRegionalPictures(settings, ""); });
        threads.emplace_back([] {
            for (int n = 0; n < 200; ++n) {
                auto text = showPicture("D17", october12);
                ASSERT_TRUE(text.empty() || text.size() == 8 || text.size() == 10) << text;
            }
        });
    }
    for (auto& thread : threads)
        thread.join();
    // Once every build has joined, the picture exists.
    EXPECT_FALSE(showPicture("D17", october12).empty());
}
