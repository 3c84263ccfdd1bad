#pragma once

#include <cstdint>
#include <mutex>

// Full-window dragging is switched off while the program runs and switched on again when it
// ends: at the normal shutdown, and also when the program ends through the fatal-error halt or
// a termination signal (SIGINT, SIGTERM, SIGHUP, through os::watchTerminationSignals), so that
// an abnormal end never leaves the user's desktop setting changed. The setting is the desktop's
// (os::DesktopSettings), read and changed through SystemParametersInfoA; its results are ignored.

namespace tamberlo::app {

class DraggingSuspension {
public:
    DraggingSuspension() = default;
    DraggingSuspension(const DraggingSuspension&) = delete;
    DraggingSuspension& operator=(const DraggingSuspension&) = delete;
    // Withdraws the signal handling if it is still in place; does not restore the setting.
    ~DraggingSuspension();

    // Until disarmed, the fatal-error halt restores the setting, and so does each termination
    // signal whose action is the default, which then ends the process as it would have (a
    // signal the process ignores or handles itself is left alone). Only one suspension in the
    // process may be armed at a time.
    void arm();
    // Reads the setting into DragFullWindowsWas (left at 0 when the read fails) and switches
    // dragging off, persistently, when it was on.
    void suspend();
    // Switches dragging on again, persistently, when suspend switched it off; only the first
    // call acts. Safe from any thread.
    void restore();
    // Withdraws the signal handling (the previous handlers are back in place).
    void disarm();

    std::int32_t dragFullWindowsWas();

private:
    std::mutex m_mutex;
    std::int32_t DragFullWindowsWas = 0;
    bool m_switchedOff = false;
    bool m_armed = false;
};

} // namespace tamberlo::app
