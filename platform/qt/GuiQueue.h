#pragma once

#include <deque>
#include <functional>
#include <memory>
#include <mutex>

class QSocketNotifier;

namespace tamberlo::qt {

// Hands work from any thread to the GUI thread, which runs it from its event loop in the order
// it was posted. Posting takes a short lock and never waits for the GUI thread.
//
// The wake-up is an eventfd watched by a socket notifier, not a Qt event posted across threads:
// the hand-over then rests on a std::mutex and a file descriptor, which the sanitizers see, and
// no Qt object is touched off the GUI thread.
class GuiQueue {
public:
    // On the GUI thread, once the application object exists.
    GuiQueue();
    ~GuiQueue();
    GuiQueue(const GuiQueue&) = delete;
    GuiQueue& operator=(const GuiQueue&) = delete;

    void post(std::function<void()> task);
    // Nothing posted is waiting to run.
    bool idle() const;
    // Runs everything posted so far; the GUI thread only (the notifier calls it too).
    void runPending();

private:
    mutable std::mutex m_mutex;
    std::deque<std::function<void()>> m_tasks;
    bool m_signalled = false;
    int m_fd = -1;
    std::unique_ptr<QSocketNotifier> m_notifier;
};

} // namespace tamberlo::qt
