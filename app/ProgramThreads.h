#pragma once

// The program's per-thread start work, and what shutdown needs to know about the threads left:
// About windows are the only ones that may outlive the frame (their threads are independent,
// makeThreadIndependent); they end with the process, and the program-wide objects are then kept
// for them.

namespace tamberlo::app {

// Registers the per-thread start work of the program (once per process).
void registerProgramThreadHooks();

// The start work for a thread that became a runtime thread before the hooks were registered
// (the first thread, when its caller adopted it).
void prepareFirstThread();

// Waits until every runtime thread has ended except the independent ones (About windows); true
// when none at all is left.
bool waitForThreadsButAbout();

} // namespace tamberlo::app
