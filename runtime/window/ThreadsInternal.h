#pragma once

#include "runtime/window/WindowModel.h"

// Internal to the window runtime: what the other parts need of Threads.cpp (lock held).

namespace tamberlo::detail {

void giveGoLocked(RuntimeThread& thread);
bool systemModalLocked(const Model& m);
// Joins and frees threads that have ended.
void reapEndedThreads();

} // namespace tamberlo::detail
