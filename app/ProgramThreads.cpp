#include "app/ProgramThreads.h"

#include "framework/ControllerGlobals.h"
#include "framework/errors/ErrorStatus.h"
#include "runtime/window/Quiescence.h"
#include "runtime/window/Threads.h"

#include <chrono>
#include <mutex>
#include <thread>

namespace tamberlo::app {

namespace {

std::mutex threadsMutex;
int runningAbouts = 0; // guarded by threadsMutex
thread_local bool runsAbout = false;

void atThreadStart() {
    *ThreadInstance(PendingRequest) = 0;
    *ThreadInstance(LastResponse) = 0;
    *ThreadInstance(PendingVcrRequest) = 0;
}

void atThreadEnd() {
    if (!runsAbout)
        return;
    runsAbout = false;
    std::lock_guard lock(threadsMutex);
    --runningAbouts;
}

int aboutThreads() {
    std::lock_guard lock(threadsMutex);
    return runningAbouts;
}

} // namespace

void registerProgramThreadHooks() {
    static std::once_flag once;
    // First the error status record (its store registers hooks of its own, which release the
    // record when the thread ends), then the controller globals.
    std::call_once(once, [] {
        threadErrorStatuses();
        addThreadHooks(&atThreadStart, &atThreadEnd);
    });
}

void prepareFirstThread() {
    atThreadStart();
}

void markAboutThread() {
    if (runsAbout)
        return;
    runsAbout = true;
    std::lock_guard lock(threadsMutex);
    ++runningAbouts;
}

bool waitForThreadsButAbout() {
    // The calculator's thread ends right after its window closed, and an About window chosen
    // just before the frame closed starts right after it; the limit only guards against a
    // thread that never ends.
    auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (liveThreadCount() > aboutThreads() && std::chrono::steady_clock::now() < limit)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    return liveThreadCount() == 0;
}

} // namespace tamberlo::app
