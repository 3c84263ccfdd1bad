#include "app/ProgramThreads.h"

#include "framework/ControllerGlobals.h"
#include "framework/ErrorStatus.h"
#include "runtime/window/Threads.h"

#include <chrono>
#include <condition_variable>
#include <mutex>

namespace tamberlo::app {

namespace {

std::mutex threadsMutex;
std::condition_variable threadsChanged;
int runningThreads = 0; // guarded by threadsMutex
int runningAbouts = 0;  // guarded by threadsMutex
thread_local bool runsAbout = false;
thread_local bool counted = false;

void atThreadStart() {
    if (counted)
        return;
    counted = true;
    *ThreadInstance(PendingRequest) = 0;
    *ThreadInstance(LastResponse) = 0;
    *ThreadInstance(PendingVcrRequest) = 0;
    std::lock_guard lock(threadsMutex);
    ++runningThreads;
}

void atThreadEnd() {
    if (!counted)
        return;
    counted = false;
    std::lock_guard lock(threadsMutex);
    --runningThreads;
    if (runsAbout)
        --runningAbouts;
    runsAbout = false;
    threadsChanged.notify_all();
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

void countThisThread() {
    atThreadStart();
}

void markAboutThread() {
    std::lock_guard lock(threadsMutex);
    if (!runsAbout)
        ++runningAbouts;
    runsAbout = true;
}

bool waitForThreadsButAbout() {
    std::unique_lock lock(threadsMutex);
    // The calculator's thread ends right after its window closed; the limit only guards against
    // a thread that never ends.
    threadsChanged.wait_for(lock, std::chrono::seconds(10),
                            [] { return runningThreads <= runningAbouts; });
    return runningThreads == 0;
}

} // namespace tamberlo::app
