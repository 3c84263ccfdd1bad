#pragma once

#include <functional>

namespace tamberlo::toolkit {
class ProgramHost;
}

namespace tamberlo::qt {

// Runs a program on the Qt toolkit; a program's main returns what this returns.
//
// 1. Without a display (none of DISPLAY, WAYLAND_DISPLAY and QT_QPA_PLATFORM set), or when the
//    platform plugin cannot start, prints "no display: set DISPLAY or run under xvfb-run" on
//    standard error and returns 1 instead of letting Qt abort.
// 2. Where no D-Bus session bus can be found, sets DBUS_SESSION_BUS_ADDRESS to "disabled:", so
//    that Qt does not start one through dbus-launch (and leave it running) for a program that
//    has no session to serve.
// 3. Creates the application object and the Qt toolkit on the calling thread (the process's
//    main thread, which becomes the GUI thread) and registers the toolkit with the runtime
//    (`host`: the window runtime's programHost(), handed over by the program's main).
// 4. Runs `firstThread` on a new thread that it makes runtime thread 1 (adoptThread) before the
//    call and releases (releaseThread) after it; a `firstThread` that adopts and releases by
//    itself does no harm, as both are idempotent. Releasing thread 1 closes its windows and
//    tells the toolkit to quit, which ends the GUI thread's event loop.
// 5. Returns `firstThread`'s result (1 when it throws).
//
// Process end: runtime threads may outlive thread 1 (windows on threads of their own end with
// the process). When all have ended, the toolkit and the application object are destroyed and
// the result is returned as usual. Otherwise the standard streams are flushed and the process
// ends at once with the result as its status (std::_Exit): static destructors must not run
// under threads still using what they destroy.
int runOnQt(int& argc, char** argv, toolkit::ProgramHost& host, std::function<int()> firstThread);

} // namespace tamberlo::qt
