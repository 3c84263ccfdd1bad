#pragma once

// The program's per-thread start work, and what shutdown needs to know about the threads left:
// About windows are the only ones that may outlive the frame; their threads end with the
// process, and the program-wide objects are then kept for them.

namespace tamberlo::app {

// Registers the per-thread start and end work of the program (once per process).
void registerProgramThreadHooks();

// The start work for a thread that became a runtime thread before the hooks were registered
// (the first thread, when its caller adopted it).
void prepareFirstThread();

// Called by the About procedure on its thread.
void markAboutThread();

// Waits until every runtime thread has ended except those running About windows; true when none
// at all is left.
bool waitForThreadsButAbout();

} // namespace tamberlo::app
