#pragma once

// The program's own count of its runtime threads, so that shutdown knows when the program-wide
// objects are no longer used. About windows are the only ones that may outlive the frame: their
// threads end with the process, and the objects are then kept for them.

namespace tamberlo::app {

// Registers the per-thread start and end work of the program (once per process).
void registerProgramThreadHooks();

// The start work for a thread that became a runtime thread before the hooks were registered
// (the first thread, when its caller adopted it); nothing for a thread that had it.
void countThisThread();

// Called by the About procedure on its thread.
void markAboutThread();

// Waits until every thread of the program has ended except About threads; true when none at all
// is left.
bool waitForThreadsButAbout();

} // namespace tamberlo::app
