#include "app/DraggingSuspension.h"

#include "framework/errors/Halt.h"
#include "platform/os/DesktopSettings.h"

#include <atomic>
#include <cerrno>
#include <csignal>
#include <thread>

#include <fcntl.h>
#include <unistd.h>

namespace tamberlo::app {

namespace {

constexpr int caughtSignals[] = {SIGINT, SIGTERM, SIGHUP};

// The signal handlers only write the signal's number into a pipe; a watcher thread reads it and
// does the work that a handler may not do (writing the profile).
struct SignalWatch {
    int pipe[2] = {-1, -1};
    std::thread watcher;
    bool caught[std::size(caughtSignals)] = {};
    struct sigaction previous[std::size(caughtSignals)] = {};
};

std::atomic<int> signalPipe{-1};
// Never destroyed: a process that calls exit() while a suspension is armed must not meet a
// joinable watcher thread in a static destructor (std::terminate).
SignalWatch& watch = *new SignalWatch;

// The armed suspension, for the fatal-error halt, which ends the process without returning.
std::atomic<DraggingSuspension*> armedSuspension{nullptr};

void restoreOnHalt() {
    if (DraggingSuspension* suspension = armedSuspension.load())
        suspension->restore();
}

extern "C" void onTerminationSignal(int signal) {
    int saved = errno;
    if (int fd = signalPipe.load(); fd >= 0) {
        auto byte = static_cast<unsigned char>(signal);
        [[maybe_unused]] auto written = write(fd, &byte, 1);
    }
    errno = saved;
}

void watchSignals(DraggingSuspension* suspension, int readEnd) {
    unsigned char byte = 0;
    for (;;) {
        ssize_t got = read(readEnd, &byte, 1);
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0 || byte == 0)
            return; // disarmed
        int signal = byte;
        suspension->restore();
        // End the process as the signal would have without us (its action was the default).
        std::signal(signal, SIG_DFL);
        sigset_t set;
        sigemptyset(&set);
        sigaddset(&set, signal);
        pthread_sigmask(SIG_UNBLOCK, &set, nullptr);
        raise(signal);
        _exit(128 + signal); // the signal's default action was not to end the process
    }
}

} // namespace

DraggingSuspension::~DraggingSuspension() {
    disarm();
}

void DraggingSuspension::arm() {
    std::lock_guard lock(m_mutex);
    if (m_armed)
        return;
    static std::once_flag haltHandler;
    std::call_once(haltHandler, [] { addHaltHandler(&restoreOnHalt); });
    armedSuspension.store(this);
    m_armed = true;
    if (pipe2(watch.pipe, O_CLOEXEC) != 0)
        return; // no signal handling; the normal shutdown still restores the setting
    signalPipe.store(watch.pipe[1]);
    watch.watcher = std::thread(watchSignals, this, watch.pipe[0]);
    struct sigaction action = {};
    action.sa_handler = onTerminationSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    // Only signals that would end the process: one the process ignores (SIGHUP under nohup)
    // or handles itself is left as it is.
    for (std::size_t i = 0; i < std::size(caughtSignals); ++i) {
        watch.caught[i] = sigaction(caughtSignals[i], nullptr, &watch.previous[i]) == 0 &&
                          !(watch.previous[i].sa_flags & SA_SIGINFO) &&
                          watch.previous[i].sa_handler == SIG_DFL &&
                          sigaction(caughtSignals[i], &action, nullptr) == 0;
    }
    m_signalsCaught = true;
}

void DraggingSuspension::disarm() {
    {
        std::lock_guard lock(m_mutex);
        if (!m_armed)
            return;
        m_armed = false;
        armedSuspension.store(nullptr);
        if (!m_signalsCaught)
            return;
        m_signalsCaught = false;
    }
    for (std::size_t i = 0; i < std::size(caughtSignals); ++i)
        if (watch.caught[i])
            sigaction(caughtSignals[i], &watch.previous[i], nullptr);
    unsigned char stop = 0;
    [[maybe_unused]] auto written = write(watch.pipe[1], &stop, 1);
    watch.watcher.join();
    signalPipe.store(-1);
    close(watch.pipe[0]);
    close(watch.pipe[1]);
    watch.pipe[0] = watch.pipe[1] = -1;
}

void DraggingSuspension::suspend() {
    std::lock_guard lock(m_mutex);
    os::SystemParametersInfoA(os::SPI_GETDRAGFULLWINDOWS, 0, &DragFullWindowsWas, 0);
    if (DragFullWindowsWas == 1) {
        os::SystemParametersInfoA(os::SPI_SETDRAGFULLWINDOWS, 0, nullptr,
                                  os::SPIF_UPDATEINIFILE | os::SPIF_SENDCHANGE);
        m_switchedOff = true;
    }
}

void DraggingSuspension::restore() {
    std::lock_guard lock(m_mutex);
    if (!m_switchedOff)
        return;
    m_switchedOff = false;
    os::SystemParametersInfoA(os::SPI_SETDRAGFULLWINDOWS, 1, nullptr,
                              os::SPIF_UPDATEINIFILE | os::SPIF_SENDCHANGE);
}

std::int32_t DraggingSuspension::dragFullWindowsWas() {
    std::lock_guard lock(m_mutex);
    return DragFullWindowsWas;
}

} // namespace tamberlo::app
