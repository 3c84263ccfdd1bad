#include "platform/os/TerminationSignals.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <thread>

namespace os = tamberlo::os;

namespace {

// Each case runs in a child process of its own, which the signal ends.

void cleanUp() {
    std::fputs("cleaned up\n", stderr);
}

// Work whose running shows in the exit status: the signal would not end the process.
void exitWithNine() {
    std::_Exit(9);
}

[[noreturn]] void waitForTheEnd() {
    for (;;)
        std::this_thread::sleep_for(std::chrono::seconds(1));
}

TEST(TerminationSignals, EachSignalRunsTheWorkThenEndsTheProcessAsTheSignalWould) {
    for (int signal : {SIGINT, SIGTERM, SIGHUP}) {
        EXPECT_EXIT(
            {
                os::watchTerminationSignals(cleanUp);
                std::raise(signal);
                waitForTheEnd();
            },
            ::testing::KilledBySignal(signal), "cleaned up")
            << signal;
    }
}

TEST(TerminationSignals, ASignalTheProcessIgnoresStaysIgnored) {
    EXPECT_EXIT(
        {
            std::signal(SIGHUP, SIG_IGN); // as under nohup
            os::watchTerminationSignals(exitWithNine);
            std::raise(SIGHUP);
            std::this_thread::sleep_for(std::chrono::milliseconds(200));
            std::_Exit(7);
        },
        ::testing::ExitedWithCode(7), "");
}

TEST(TerminationSignals, AStoppedWatchGivesTheSignalsTheirActionsBackAndOneWatchRunsAtATime) {
    EXPECT_EXIT(
        {
            os::watchTerminationSignals(exitWithNine);
            os::stopWatchingTerminationSignals();
            os::stopWatchingTerminationSignals(); // nothing left to stop
            std::raise(SIGTERM);
            waitForTheEnd();
        },
        ::testing::KilledBySignal(SIGTERM), "");
    EXPECT_EXIT(
        {
            os::watchTerminationSignals(exitWithNine);
            os::stopWatchingTerminationSignals();
            os::watchTerminationSignals(cleanUp);
            os::watchTerminationSignals(exitWithNine); // one is on: ignored
            std::raise(SIGTERM);
            waitForTheEnd();
        },
        ::testing::KilledBySignal(SIGTERM), "cleaned up");
}

} // namespace
