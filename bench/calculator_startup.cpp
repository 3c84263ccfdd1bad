// Starts the calculator as tamberlo does and ends it as soon as its window is shown, printing
// the moment it was shown (CLOCK_REALTIME, nanoseconds) so that a script can take the time from
// before the process started. "Shown": the calculator window is open in the runtime, every
// thread waits, and the GUI thread has done everything the runtime asked of it up to then.

#include "app/MainFrame.h"
#include "app/Program.h"
#include "platform/qt/QtProgram.h"
#include "runtime/window/Input.h"
#include "runtime/window/Quiescence.h"

#include <QCoreApplication>
#include <QMetaObject>

#include <chrono>
#include <cstdio>
#include <ctime>
#include <thread>

namespace {

std::uint32_t windowLabelled(std::string_view label) {
    for (const tamberlo::OpenWindowInfo& window : tamberlo::openWindows())
        if (window.label == label)
            return window.id;
    return 0;
}

void endWhenShown() {
    using namespace std::chrono_literals;
    auto limit = std::chrono::steady_clock::now() + 60s;
    while (windowLabelled("MainWindow") == 0 && std::chrono::steady_clock::now() < limit)
        std::this_thread::sleep_for(200us);
    tamberlo::waitUntilQuiescent(60s);
    QMetaObject::invokeMethod(
        QCoreApplication::instance(), [] {}, Qt::BlockingQueuedConnection);
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    std::printf("shown %lld\n", static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec);
    std::fflush(stdout);
    tamberlo::windowInput().userChoosesMenu(windowLabelled("Main"), tamberlo::app::exitItem);
}

} // namespace

int main(int argc, char** argv) {
    return tamberlo::qt::runOnQt(argc, argv, [] {
        std::thread watcher(endWhenShown);
        int code = tamberlo::app::runProgram();
        watcher.join();
        return code;
    });
}
