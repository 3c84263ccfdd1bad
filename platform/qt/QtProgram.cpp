#include "platform/qt/QtProgram.h"

#include "base/StartupTrace.h"
#include "platform/qt/QtToolkit.h"
#include "platform/toolkit/ProgramHost.h"

#include <QApplication>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace tamberlo::qt {

namespace {

constexpr const char* noDisplay = "no display: set DISPLAY or run under xvfb-run";

bool set(const char* name) {
    const char* value = std::getenv(name);
    return value && *value;
}

// While the application object starts, Qt's messages are held back: a platform plugin that
// cannot start ends in a fatal message, which becomes the one line above and status 1.
std::vector<std::string>* heldMessages = nullptr;

void holdMessages(QtMsgType type, const QMessageLogContext&, const QString& message) {
    if (type == QtFatalMsg) {
        std::fprintf(stderr, "%s\n", noDisplay);
        std::fflush(nullptr);
        std::_Exit(1);
    }
    if (heldMessages && type != QtDebugMsg)
        heldMessages->push_back(message.toStdString());
}

// Without a session bus, libdbus "autolaunches" one: Qt's D-Bus thread runs dbus-launch on the
// X display, which leaves a bus daemon behind for a calculator that uses none, and when the
// program ends while that is under way libdbus drops its read buffer (LeakSanitizer's report
// of 1,032 bytes) with a helper process and thread still busy at exit. Where there is no bus
// to find (no address, no user bus in XDG_RUNTIME_DIR) there is no session to serve either (no
// screen reader, no global menu), so the program asks for none.
void keepDBusFromAutolaunching() {
    if (set("DBUS_SESSION_BUS_ADDRESS"))
        return;
    if (const char* runtime = std::getenv("XDG_RUNTIME_DIR"); runtime && *runtime) {
        std::error_code error;
        if (std::filesystem::exists(std::filesystem::path(runtime) / "bus", error))
            return;
    }
    ::setenv("DBUS_SESSION_BUS_ADDRESS", "disabled:", 0);
}

} // namespace

int runOnQt(int& argc, char** argv, toolkit::ProgramHost& host, std::function<int()> firstThread) {
    if (!set("DISPLAY") && !set("WAYLAND_DISPLAY") && !set("QT_QPA_PLATFORM")) {
        std::fprintf(stderr, "%s\n", noDisplay);
        return 1;
    }
    base::startupPhase("qt: main");
    keepDBusFromAutolaunching();
    std::vector<std::string> held;
    heldMessages = &held;
    QtMessageHandler previous = qInstallMessageHandler(holdMessages);
    auto app = std::make_unique<QApplication>(argc, argv);
    qInstallMessageHandler(previous);
    heldMessages = nullptr;
    for (const std::string& message : held)
        std::fprintf(stderr, "%s\n", message.c_str());
    // Windows close when the runtime says so, not when the last one goes.
    QApplication::setQuitOnLastWindowClosed(false);
    base::startupPhase("qt: application");

    auto toolkit = std::make_unique<QtToolkit>();
    host.setToolkit(toolkit.get());
    base::startupPhase("qt: toolkit");

    int result = 1;
    std::thread first([&result, &firstThread, &host] {
        host.adoptThread();
        try {
            result = firstThread();
        } catch (const std::exception& error) {
            std::fprintf(stderr, "%s\n", error.what());
            result = 1;
        } catch (...) {
            result = 1;
        }
        host.releaseThread();
    });
    QApplication::exec();
    first.join();

    if (!host.waitUntilThreadsEnded(std::chrono::milliseconds(200))) {
        std::fflush(nullptr);
        std::_Exit(result);
    }
    host.setToolkit(nullptr);
    toolkit.reset();
    app.reset();
    return result;
}

} // namespace tamberlo::qt
