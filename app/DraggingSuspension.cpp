/*
 * Keeps the desktop's full-window dragging setting and switches it back on. Every member function
 * locks m_mutex. arm registers the halt handler and the signal watch, and records this object in
 * armedSuspension. suspend reads the setting and switches it off, and restore undoes that only
 * once. disarm withdraws the signal watch.
 */
#include "app/DraggingSuspension.h"

#include "framework/errors/Halt.h"
#include "platform/os/DesktopSettings.h"
#include "platform/os/TerminationSignals.h"

#include <atomic>

namespace tamberlo::app {

namespace {

// The armed suspension, for the fatal-error halt, which ends the process without returning.
std::atomic<DraggingSuspension*> armedSuspension{nullptr};

// Reads the pointer at halt time, so a halt after disarm finds null and restores nothing.
void restoreOnHalt() {
    if (DraggingSuspension* suspension = armedSuspension.load())
        suspension->restore();
}

} // namespace

DraggingSuspension::~DraggingSuspension() {
    disarm();
}

void DraggingSuspension::arm() {
    std::lock_guard lock(m_mutex);
    if (m_armed)
        return;
    // call_once: repeated arm calls across runs register the halt handler only once per process.
    static std::once_flag haltHandler;
    std::call_once(haltHandler, [] { addHaltHandler(&restoreOnHalt); });
    armedSuspension.store(this);
    m_armed = true;
    os::watchTerminationSignals([this] { restore(); });
}

void DraggingSuspension::disarm() {
    {
        std::lock_guard lock(m_mutex);
        if (!m_armed)
            return;
        m_armed = false;
        armedSuspension.store(nullptr);
    }
    // Outside the lock: a signal's work may be restoring the setting right now.
    os::stopWatchingTerminationSignals();
}

void DraggingSuspension::suspend() {
    std::lock_guard lock(m_mutex);
    os::SystemParametersInfoA(os::SPI_GETDRAGFULLWINDOWS, 0, &DragFullWindowsWas, 0);
    // Only the value 1 counts as on. A failed read leaves 0, so nothing is switched off.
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
    // Cleared before the call, so a second restore, such as a signal arriving after the normal
    // restore, does nothing.
    m_switchedOff = false;
    os::SystemParametersInfoA(os::SPI_SETDRAGFULLWINDOWS, 1, nullptr,
                              os::SPIF_UPDATEINIFILE | os::SPIF_SENDCHANGE);
}

std::int32_t DraggingSuspension::dragFullWindowsWas() {
    std::lock_guard lock(m_mutex);
    return DragFullWindowsWas;
}

} // namespace tamberlo::app
