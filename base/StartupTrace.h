#pragma once

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <ctime>

// A trace of the program's start-up, to see where its time goes. With TAMBERLO_STARTUP_TRACE
// set in the environment, each phase that ends prints one line on standard error:
//
//   startup 41.207 ms  qt: application
//
// counted from the moment given by the variable when it is a CLOCK_MONOTONIC time in
// nanoseconds (x_map_time --trace hands over the moment it started the program), else from the
// first phase reported. Without the variable a phase costs one test of a flag. Any thread may
// report; each line is written whole.

namespace tamberlo::base {

namespace detail {

struct StartupTraceOrigin {
    bool enabled = false;
    long long origin = 0; // nanoseconds; 0: the first phase reported

    static long long now() {
        timespec time{};
        clock_gettime(CLOCK_MONOTONIC, &time);
        return static_cast<long long>(time.tv_sec) * 1000000000LL + time.tv_nsec;
    }

    StartupTraceOrigin() {
        const char* value = std::getenv("TAMBERLO_STARTUP_TRACE");
        if (!value || !*value)
            return;
        enabled = true;
        char* end = nullptr;
        errno = 0;
        const long long given = std::strtoll(value, &end, 10);
        origin = *end == '\0' && errno == 0 && given > 1 ? given : now();
    }
};

inline const StartupTraceOrigin& startupTraceOrigin() {
    static const StartupTraceOrigin origin;
    return origin;
}

} // namespace detail

inline void startupPhase(const char* phase) {
    const detail::StartupTraceOrigin& trace = detail::startupTraceOrigin();
    if (!trace.enabled)
        return;
    const double milliseconds =
        static_cast<double>(detail::StartupTraceOrigin::now() - trace.origin) / 1e6;
    std::fprintf(stderr, "startup %8.3f ms  %s\n", milliseconds, phase);
}

} // namespace tamberlo::base
