#pragma once

#include "platform/headless/HeadlessToolkit.h"
#include "platform/os/DesktopSettings.h"
#include "platform/os/IntlSettings.h"
#include "platform/os/LocaleInfo.h"
#include "platform/os/ManualClock.h"
#include "platform/os/Shell.h"
#include "tools/drive/DriveOptions.h"
#include "tools/drive/WindowNames.h"

#include <condition_variable>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

// One run of a program on the headless toolkit, with a clock that stands still until it is
// moved and a shell that records the addresses it is given. The drive installs the process's
// services, runs the program on a thread of its own (which the program makes runtime thread 1)
// and lets a script act as the user between moments of quiescence.
//
// Only one Drive exists at a time: it installs process-wide services and restores the defaults
// when it is destroyed, which needs the program to have ended.

namespace tamberlo::drive {

// Runs the program from start-up to shutdown on the calling thread; returns its exit code.
using Program = std::function<int()>;

class Drive {
public:
    // Installs the services: the headless toolkit, the manual clock (12 October 2010, 09:00),
    // the recording shell, the regional settings from win.ini of the system directory alone
    // (or, with RegionalSource::Desktop, the desktop's: that win.ini, then the POSIX locale),
    // the desktop settings of that win.ini; builds the regional date and time pictures from the
    // same settings and the environment file; moves into the current directory. Throws
    // std::runtime_error when the current directory cannot be entered.
    explicit Drive(const DriveOptions& options);
    ~Drive();
    Drive(const Drive&) = delete;
    Drive& operator=(const Drive&) = delete;

    // Starts the program and returns once it has become a runtime thread (or has already
    // returned).
    void start(Program program);

    // Waits until the program is quiescent; false when it did not settle within the limit.
    bool settle();

    // The end of input: "running" while the program runs (it is left running), or "exit N"
    // once it has returned N.
    std::string finish();

    // For a program that finish() found running, before the process ends it: the desktop's
    // full-window dragging goes back to what it was when the program started, as the program's
    // own handling of a termination signal leaves it, so that a script that does not end the
    // program leaves no setting changed.
    void abandon();

    // Whether the program's first thread has ended (the program is over or about to be).
    bool ended() const;

    // The open windows by name; none once the program has ended.
    std::vector<NamedWindow> windows();
    std::optional<std::uint32_t> window(std::string_view name);

    headless::HeadlessToolkit& screen() { return m_screen; }
    os::ManualClock& clock() { return m_clock; }
    os::RecordingShell& shell() { return m_shell; }

private:
    void run(Program program);

    headless::HeadlessToolkit m_screen;
    os::ManualClock m_clock;
    os::RecordingShell m_shell;
    os::ProfileIntlSettings m_locale;
    os::ProfileDesktopSettings m_desktop;
    WindowNames m_names;

    std::mutex m_mutex;
    std::condition_variable m_changed;
    std::optional<bool> m_dragAtStart;
    bool m_started = false;
    bool m_returned = false;
    int m_exitCode = 0;
    std::thread m_program;
};

} // namespace tamberlo::drive
