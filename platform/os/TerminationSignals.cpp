#include "platform/os/TerminationSignals.h"

#include <atomic>
#include <cerrno>
#include <csignal>
#include <iterator>
#include <mutex>
#include <system_error>
#include <thread>

#include <fcntl.h>
#include <unistd.h>

namespace tamberlo::os {

namespace {

constexpr int caughtSignals[] = {SIGINT, SIGTERM, SIGHUP};

// The handlers only write the signal's number into a pipe; the watcher thread reads it and does
// the work, which a handler may not do.
struct SignalWatch {
    std::mutex mutex; // guards the fields below against a start and a stop at once
    bool on = false;
    int pipe[2] = {-1, -1};
    std::thread watcher;
    bool caught[std::size(caughtSignals)] = {};
    struct sigaction previous[std::size(caughtSignals)] = {};
};

std::atomic<int> signalPipe{-1};
// Never destroyed: a process that calls exit() while a watch is on must not meet a joinable
// watcher thread in a static destructor (std::terminate).
SignalWatch& watch = *new SignalWatch;

extern "C" void onTerminationSignal(int signal) {
    int saved = errno;
    if (int fd = signalPipe.load(); fd >= 0) {
        auto byte = static_cast<unsigned char>(signal);
        [[maybe_unused]] auto written = write(fd, &byte, 1);
    }
    errno = saved;
}

void watchSignals(const std::function<void()>& work, int readEnd) {
    unsigned char byte = 0;
    for (;;) {
        ssize_t got = read(readEnd, &byte, 1);
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0 || byte == 0)
            return; // the watch has stopped
        int signal = byte;
        work();
        // End the process as the signal would have without the watch (its action was the
        // default).
        std::signal(signal, SIG_DFL);
        sigset_t set;
        sigemptyset(&set);
        sigaddset(&set, signal);
        pthread_sigmask(SIG_UNBLOCK, &set, nullptr);
        raise(signal);
        _exit(128 + signal); // the default action did not end the process
    }
}

void closePipe() {
    signalPipe.store(-1);
    for (int& end : watch.pipe) {
        if (end >= 0)
            close(end);
        end = -1;
    }
}

} // namespace

void watchTerminationSignals(std::function<void()> work) {
    std::lock_guard lock(watch.mutex);
    if (watch.on || pipe2(watch.pipe, O_CLOEXEC) != 0)
        return;
    try {
        watch.watcher = std::thread(watchSignals, std::move(work), watch.pipe[0]);
    } catch (const std::system_error&) {
        closePipe();
        return;
    }
    signalPipe.store(watch.pipe[1]);
    watch.on = true;
    struct sigaction action = {};
    action.sa_handler = onTerminationSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    // Only signals that would end the process: one the process ignores or handles itself is left
    // as it is.
    for (std::size_t i = 0; i < std::size(caughtSignals); ++i) {
        struct sigaction& previous = watch.previous[i];
        watch.caught[i] = sigaction(caughtSignals[i], nullptr, &previous) == 0 &&
                          !(previous.sa_flags & SA_SIGINFO) && previous.sa_handler == SIG_DFL &&
                          sigaction(caughtSignals[i], &action, nullptr) == 0;
    }
}

void stopWatchingTerminationSignals() {
    std::lock_guard lock(watch.mutex);
    if (!watch.on)
        return;
    watch.on = false;
    for (std::size_t i = 0; i < std::size(caughtSignals); ++i)
        if (watch.caught[i])
            sigaction(caughtSignals[i], &watch.previous[i], nullptr);
    unsigned char stop = 0;
    [[maybe_unused]] auto written = write(watch.pipe[1], &stop, 1);
    watch.watcher.join();
    closePipe();
}

} // namespace tamberlo::os
