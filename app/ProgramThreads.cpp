#include "app/ProgramThreads.h"

#include "framework/ControllerGlobals.h"
#include "framework/errors/ErrorStatus.h"
#include "runtime/window/Quiescence.h"
#include "runtime/window/Threads.h"

#include <chrono>
#include <mutex>

namespace tamberlo::app {

namespace {

void atThreadStart() {
    *ThreadInstance(PendingRequest) = 0;
    *ThreadInstance(LastResponse) = 0;
    *ThreadInstance(PendingVcrRequest) = 0;
}

} // namespace

void registerProgramThreadHooks() {
    static std::once_flag once;
    // First the error status record (its store registers hooks of its own, which release the
    // record when the thread ends), then the controller globals.
    std::call_once(once, [] {
        threadErrorStatuses();
        addThreadHooks(&atThreadStart, nullptr);
    });
}

void prepareFirstThread() {
    atThreadStart();
}

bool waitForThreadsButAbout() {
    // The calculator's thread ends right after its window closed, and an About window chosen
    // just before the frame closed starts right after it; the limit only guards against a
    // thread that never ends.
    waitUntilDependentThreadsEnded(std::chrono::seconds(10));
    return liveThreadCount() == 0;
}

} // namespace tamberlo::app
