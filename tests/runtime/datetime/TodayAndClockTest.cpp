/*
 * Checks that TODAY and CLOCK read the local time from whichever os::Clock is installed.
 * FixedClock returns one fixed moment, and InstalledClock installs it for a scope and clears the
 * clock with nullptr when the scope ends.
 */
#include "runtime/datetime/TodayAndClock.h"
#include "platform/os/Clock.h"
#include "runtime/picture/TimeValue.h"

#include <gtest/gtest.h>

using namespace tamberlo;

namespace {

class FixedClock final : public os::Clock {
public:
    explicit FixedClock(os::LocalDateTime now) : m_now(now) {}
    os::LocalDateTime localTime() override { return m_now; }
    std::int64_t steadyHundredths() override { return 0; }

private:
    os::LocalDateTime m_now;
};

struct InstalledClock {
    explicit InstalledClock(os::Clock& clock) { os::setClock(&clock); }
    ~InstalledClock() { os::setClock(nullptr); }
};

} // namespace

TEST(Clock, TodayAndClockReadTheLocalTime) {
    FixedClock afternoon({2010, 10, 12, 15, 5, 9, 678});
    InstalledClock installed(afternoon);
    EXPECT_EQ(TODAY(), 76624);
    // 15:05:09.678 is 5430900 hundredths, plus 67 from the milliseconds with the rest dropped,
    // plus one.
    EXPECT_EQ(CLOCK(), 5430968); // milliseconds count in hundredths
}

TEST(Clock, MidnightIsZeroAndALeapSecondStaysInItsMinute) {
    FixedClock midnight({2010, 10, 12, 0, 0, 0, 9});
    InstalledClock installed(midnight);
    EXPECT_EQ(CLOCK(), 0);

    FixedClock leapSecond({2016, 12, 31, 23, 59, 60, 500});
    // Later clocks replace the installed one directly, and the InstalledClock still clears the
    // clock at the end of the test.
    os::setClock(&leapSecond);
    // Second 60 is held at 59, so the value does not spill into the next minute.
    EXPECT_EQ(CLOCK(), timeValue(23, 59, 59, 50));

    FixedClock tooEarly({1700, 1, 1, 0, 0, 0, 0});
    os::setClock(&tooEarly);
    // A date as early as 1700 gives 0 from TODAY.
    EXPECT_EQ(TODAY(), 0);
}
