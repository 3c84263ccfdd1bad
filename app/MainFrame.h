#pragma once

#include "runtime/window/WindowDescription.h"

#include <cstdint>
#include <string>

// The program's application frame: title, menu bar and a status bar with the day, the date and
// the time, refreshed every second. Its set-up reads the regional money settings and starts the
// calculator window inside it; "About this program" starts one more About window each time;
// "E&xit" (or the frame's close command) closes the calculator window, then the frame.

namespace tamberlo::app {

// Menu items and status-bar sections.
inline constexpr int exitItem = -3;
inline constexpr int aboutItem = -5;
inline constexpr int dateSection = 3;
inline constexpr int timeSection = 4;

// Stack requested for every window procedure the frame starts.
inline constexpr std::size_t procedureStack = 25000;

const WindowDescription& mainFrameDescription();

// The weekday's name for a date serial ("Sunday" for serials that are multiples of 7), without
// trailing blanks; negative serials count back from Sunday too.
std::string dayName(std::int32_t serial);

// The frame's window procedure ("Main"), on the program's first thread; returns when the frame
// has closed. Its response goes to the thread's LastResponse.
void Main();

} // namespace tamberlo::app
