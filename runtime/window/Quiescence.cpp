/*
 * Decides from the shared thread and window model whether the runtime has come to rest, and lets
 * callers block on the model's condition variable until it does, or until started threads have
 * ended. Every check runs under the model mutex and runs again each time the model signals a
 * change. advanceClock combines these waits with the timer queries to move a manual clock forward
 * one timer deadline at a time.
 */
#include "runtime/window/Quiescence.h"

#include "platform/os/ManualClock.h"
#include "runtime/window/ThreadsInternal.h"
#include "runtime/window/Timers.h"
#include "runtime/window/WindowModel.h"

#include <algorithm>

namespace tamberlo {

using namespace detail;

namespace {

// True while the thread waits and nothing it waits for has arrived.
bool idleLocked(const RuntimeThread& thread) {
    // A waiting state counts as idle only while what it waits for is absent; Ended counts as idle,
    // while Starting and Running never do.
    switch (thread.state) {
    case ThreadState::WaitingGo:
        return !thread.go;
    case ThreadState::WaitingEvent: {
        const Window* window = thread.loopWindow;
        return window && window->state == WindowState::Open && window->queue.empty() &&
               !window->acceptAll;
    }
    case ThreadState::WaitingModal:
        return thread.box && !thread.box->answered;
    // A thread waiting on a child is idle only while the frame is open, the child has not refused,
    // and the child is still among the frame's children; otherwise the thread counts as busy.
    case ThreadState::WaitingChild: {
        const Window* frame = thread.closingFrame;
        if (!frame || frame->state != WindowState::Open || thread.childRefused)
            return false;
        return std::find(frame->children.begin(), frame->children.end(), thread.closingChild) !=
               frame->children.end();
    }
    case ThreadState::Ended:
        return true;
    case ThreadState::Starting:
    case ThreadState::Running:
        return false;
    }
    return false;
}

bool quiescentLocked(const Model& m) {
    // Any thread still between creation and its first wait keeps the runtime busy; empty slots
    // count as idle.
    if (m.starting > 0)
        return false;
    return std::all_of(m.slots.begin(), m.slots.end(),
                       [](const RuntimeThread* thread) { return !thread || idleLocked(*thread); });
}

// Whether every thread started by StartProcedure has ended, the independent ones aside unless
// `independentToo`.
bool startedThreadsEndedLocked(const Model& m, bool independentToo) {
    if (m.starting > 0)
        return false;
    return std::all_of(m.slots.begin(), m.slots.end(), [independentToo](const RuntimeThread* t) {
        // A slot still held means its thread has not finished, except for adopted threads, and for
        // independent ones when independentToo is false.
        return !t || t->adopted || (t->independent && !independentToo);
    });
}

bool waitForStartedThreads(std::chrono::milliseconds limit, bool independentToo) {
    Model& m = model();
    {
        Lock lock(m.mutex);
        if (!m.changed.wait_for(lock, limit, [&m, independentToo] {
                return startedThreadsEndedLocked(m, independentToo);
            }))
            return false;
    }
    // The ended threads are joined only after the lock is released, since reapEndedThreads takes
    // the lock itself.
    reapEndedThreads();
    return true;
}

} // namespace

bool quiescent() {
    Model& m = model();
    std::lock_guard lock(m.mutex);
    return quiescentLocked(m);
}

bool waitUntilQuiescent(std::chrono::milliseconds limit) {
    Model& m = model();
    Lock lock(m.mutex);
    return m.changed.wait_for(lock, limit, [&m] { return quiescentLocked(m); });
}

int liveThreadCount() {
    Model& m = model();
    std::lock_guard lock(m.mutex);
    return static_cast<int>(std::count_if(m.slots.begin(), m.slots.end(),
                                          [](const RuntimeThread* thread) { return thread; }));
}

bool waitUntilThreadsEnded(std::chrono::milliseconds limit) {
    return waitForStartedThreads(limit, true);
}

bool waitUntilDependentThreadsEnded(std::chrono::milliseconds limit) {
    return waitForStartedThreads(limit, false);
}

bool advanceClock(os::ManualClock& clock, std::int64_t hundredths) {
    Model& m = model();
    // A negative amount is treated as zero, so the target is never behind the clock.
    std::int64_t target = clock.steadyHundredths() + std::max<std::int64_t>(hundredths, 0);
    for (;;) {
        if (!waitUntilQuiescent())
            return false;
        std::int64_t due = -1;
        {
            std::lock_guard lock(m.mutex);
            due = nextTimerDueLocked(m);
        }
        std::int64_t now = clock.steadyHundredths();
        // Stepping stops when no timer runs or the next one falls after the target; otherwise the
        // clock moves to that deadline, or the timer is fired when it is already due, and the loop
        // waits for rest again.
        if (due < 0 || due > target)
            break;
        if (due > now) {
            clock.advance(due - now);
        } else {
            std::lock_guard lock(m.mutex);
            fireDueTimersLocked(m);
        }
    }
    std::int64_t now = clock.steadyHundredths();
    if (target > now)
        clock.advance(target - now);
    return waitUntilQuiescent();
}

} // namespace tamberlo
