#pragma once

#include <functional>

// Ending cleanly on a termination signal. While a watch is on, each of SIGINT, SIGTERM and SIGHUP
// whose action was the default runs the watch's work, then ends the process as the signal would
// have (killed by it). The work runs on a watcher thread, never inside the signal handler, so it
// may take locks and write files. A signal the process ignores (SIGHUP under nohup) or handles
// itself is left as it is. One watch at a time in the process.

namespace tamberlo::os {

// Starts the watch; does nothing while one is on. Without a pipe or thread for the watcher the
// signals keep their actions.
void watchTerminationSignals(std::function<void()> work);

// Ends the watch: the previous actions are back and the watcher thread has ended. Nothing when
// no watch is on. Not to be called from the work.
void stopWatchingTerminationSignals();

} // namespace tamberlo::os
