/*
 * Checks the conversions between calendar dates and day serials, and between times of day and time
 * values. Known dates pin the serial, the round trip and the weekday; then every serial from
 * firstDateSerial to lastDateSerial is converted to a date and back, and each date must follow the
 * one before by one day. Values outside the range give std::nullopt from calendarDate and
 * timeOfDay, and 0 from dateSerial and timeValue.
 */
#include "runtime/picture/DateSerial.h"
#include "runtime/picture/TimeValue.h"

#include <gtest/gtest.h>

using namespace tamberlo;

TEST(DateSerial, CalendarRoundTrips) {
    struct Case {
        CalendarDate date;
        std::int32_t serial;
        int weekday;
    };
    // Weekdays count from 0, so Monday 5 March 2001 is 1 and Thursday 1 January 1801 is 4.
    const Case cases[] = {
        {{1801, 1, 1}, 4, 4},         // the first date, a Thursday
        {{1801, 12, 31}, 368, 4},     //
        {{1804, 2, 29}, 1158, 3},     // the first leap day
        {{1900, 3, 1}, 36222, 4},     // 1900 is no leap year
        {{2000, 2, 29}, 72746, 2},    // 2000 is one
        {{2001, 3, 5}, 73116, 1},     //
        {{2010, 10, 12}, 76624, 2},   // a Tuesday
        {{9999, 12, 31}, 2994626, 5}, // the last date
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.serial);
        EXPECT_EQ(dateSerial(c.date.year, c.date.month, c.date.day), c.serial);
        EXPECT_EQ(calendarDate(c.serial), c.date);
        EXPECT_EQ(weekday(c.serial), c.weekday);
    }
    // Every day of the range maps back to itself, and consecutive serials are consecutive days.
    CalendarDate previous = *calendarDate(firstDateSerial);
    // ASSERT stops at the first bad serial, so one fault does not report millions of failures.
    for (std::int32_t serial = firstDateSerial + 1; serial <= lastDateSerial; ++serial) {
        auto date = calendarDate(serial);
        ASSERT_TRUE(date);
        ASSERT_EQ(dateSerial(date->year, date->month, date->day), serial);
        bool nextDay = date->day == previous.day + 1 && date->month == previous.month;
        // A new month must start on day 1 and be the next month of the same year, or January of
        // the next year.
        bool nextMonth = date->day == 1 && (date->month == previous.month + 1 ||
                                            (date->month == 1 && date->year == previous.year + 1));
        ASSERT_TRUE(nextDay || nextMonth) << serial;
        previous = *date;
    }
}

TEST(DateSerial, OutsideTheRangeIsNoDate) {
    EXPECT_EQ(calendarDate(3), std::nullopt);
    EXPECT_EQ(calendarDate(0), std::nullopt);
    EXPECT_EQ(calendarDate(-76624), std::nullopt);
    EXPECT_EQ(calendarDate(2994627), std::nullopt);
    // Years outside 1801..9999 and impossible days such as 29 February 1900 or 31 April give 0.
    EXPECT_EQ(dateSerial(1800, 12, 31), 0);
    EXPECT_EQ(dateSerial(10000, 1, 1), 0);
    EXPECT_EQ(dateSerial(1900, 2, 29), 0);
    EXPECT_EQ(dateSerial(2010, 4, 31), 0);
    EXPECT_EQ(dateSerial(2010, 13, 1), 0);
    EXPECT_EQ(dateSerial(2010, 0, 1), 0);
}

TEST(TimeValue, RoundTripsAndRange) {
    // A time value counts hundredths of a second plus one: 15:05:09.00 is (15*3600 + 5*60 + 9) *
    // 100 + 1 = 5430901, and 23:59:59.99 is 8640000.
    EXPECT_EQ(timeValue(0, 0, 0, 0), 1);
    EXPECT_EQ(timeValue(23, 59, 59, 99), 8640000);
    EXPECT_EQ(timeValue(15, 5, 9, 0), 5430901);
    EXPECT_EQ(timeOfDay(5430901), (TimeOfDay{15, 5, 9, 0}));
    EXPECT_EQ(timeOfDay(8640000), (TimeOfDay{23, 59, 59, 99}));
    EXPECT_EQ(timeOfDay(1), (TimeOfDay{}));
    // Zero is no time of day, nor is anything past 8640000.
    EXPECT_EQ(timeOfDay(0), std::nullopt);
    EXPECT_EQ(timeOfDay(8640001), std::nullopt);
    EXPECT_EQ(timeValue(24, 0, 0, 0), 0);
    EXPECT_EQ(timeValue(12, 60, 0, 0), 0);
}
