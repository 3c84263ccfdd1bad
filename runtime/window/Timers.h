#pragma once

#include "runtime/window/WindowModel.h"

// Internal to the window runtime: window timers on the replaceable clock (Timers.cpp). Lock held.

namespace tamberlo::detail {

void setTimerLocked(Model& m, Window& window, std::int64_t hundredths);
// Queues EVENT:Timer for every timer that fell due (one at a time per window).
void fireDueTimersLocked(Model& m);
// The earliest moment one of the thread's timers falls due; -1 when it has none.
std::int64_t nextTimerDueLocked(const RuntimeThread& thread);
// The same over every window of the process.
std::int64_t nextTimerDueLocked(const Model& m);
void installClockObserver();

} // namespace tamberlo::detail
