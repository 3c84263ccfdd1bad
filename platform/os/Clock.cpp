/*
 * Gives the program one clock: `clock()` returns a replacement installed with `setClock`, or else
 * a clock built on the system and steady clocks. The replacement and an optional observer are held
 * in atomics and read without a lock. Each install, and each explicit `notifyClockMoved`, calls
 * the observer.
 */
#include "platform/os/Clock.h"

#include <atomic>
#include <chrono>
#include <ctime>

namespace tamberlo::os {
namespace {

class SystemClock final : public Clock {
public:
    LocalDateTime localTime() override {
        using namespace std::chrono;
        auto now = system_clock::now();
        std::time_t seconds = system_clock::to_time_t(now);
        std::tm local{};
        localtime_r(&seconds, &local);
        // The epoch milliseconds modulo 1000 give the sub-second part; for example, 1700000000123
        // ms gives 123.
        auto millis = duration_cast<milliseconds>(now.time_since_epoch()).count() % 1000;
        return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday,           local.tm_hour,
                local.tm_min,         local.tm_sec,     static_cast<int>(millis)};
    }

    std::int64_t steadyHundredths() override {
        using namespace std::chrono;
        // Whole milliseconds divided by 10 truncate; for example, 12345 ms gives 1234 hundredths.
        return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count() / 10;
    }
};

SystemClock systemClock;
std::atomic<Clock*> installed{nullptr};
std::atomic<ClockObserver> observer{nullptr};

} // namespace

Clock& clock() {
    Clock* replacement = installed.load(std::memory_order_acquire);
    return replacement ? *replacement : systemClock;
}

// Passing nullptr restores the system clock; either way the observer is told that time may have
// jumped.
void setClock(Clock* replacement) {
    installed.store(replacement, std::memory_order_release);
    notifyClockMoved();
}

void setClockObserver(ClockObserver replacement) {
    observer.store(replacement, std::memory_order_release);
}

void notifyClockMoved() {
    if (ClockObserver current = observer.load(std::memory_order_acquire))
        current();
}

} // namespace tamberlo::os
