/*
 * Hands tasks to the GUI thread. post() appends under the mutex and writes to the eventfd only
 * when no wake-up is pending. The socket notifier then calls runPending(), which drains the
 * counter, takes the whole deque and runs it unlocked.
 */
#include "platform/qt/GuiQueue.h"

#include <QSocketNotifier>

#include <cerrno>
#include <cstdint>
#include <stdexcept>
#include <sys/eventfd.h>
#include <unistd.h>

namespace tamberlo::qt {

GuiQueue::GuiQueue() : m_fd(::eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC)) {
    if (m_fd < 0)
        throw std::runtime_error("cannot create the GUI thread's wake-up descriptor");
    m_notifier = std::make_unique<QSocketNotifier>(m_fd, QSocketNotifier::Read);
    QObject::connect(m_notifier.get(), &QSocketNotifier::activated, [this] { runPending(); });
}

GuiQueue::~GuiQueue() {
    // The notifier goes first, so it never watches a closed descriptor.
    m_notifier.reset();
    ::close(m_fd);
}

void GuiQueue::post(std::function<void()> task) {
    std::lock_guard lock(m_mutex);
    m_tasks.push_back(std::move(task));
    if (!m_signalled) {
        m_signalled = true;
        std::uint64_t one = 1;
        // A full counter (never reached) or EAGAIN still leaves the descriptor readable.
        while (::write(m_fd, &one, sizeof one) < 0 && errno == EINTR) {
        }
    }
}

bool GuiQueue::idle() const {
    std::lock_guard lock(m_mutex);
    return m_tasks.empty();
}

void GuiQueue::runPending() {
    std::uint64_t count = 0;
    while (::read(m_fd, &count, sizeof count) < 0 && errno == EINTR) {
    }
    std::deque<std::function<void()>> tasks;
    {
        std::lock_guard lock(m_mutex);
        // The tasks are swapped out under the lock and run after it, so a task can post more work
        // without deadlock; clearing m_signalled here makes such a post write a new wake-up.
        tasks.swap(m_tasks);
        m_signalled = false;
    }
    for (auto& task : tasks)
        task();
}

} // namespace tamberlo::qt
