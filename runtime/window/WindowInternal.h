#pragma once

#include "runtime/window/WindowModel.h"

// Internal to the window runtime: the window operations of Window.cpp that the other parts of
// the runtime use (lock held).

namespace tamberlo::detail {

// Closes an open window: reads the focused entry first (without EVENT:Accepted), then removes
// the window from the screen, its frame, the activation order and its thread. Owner thread.
void closeWindow(Lock& lock, Window& window);
// Makes the window the active one: the previously active window gets EVENT:LoseFocus. False
// when it was active already; the caller then queues no EVENT:GainFocus.
bool makeActiveLocked(Model& m, Window& window);
// makeActiveLocked, then EVENT:GainFocus for the window.
void activateLocked(Model& m, Window& window);
// Sizes a control whose description leaves its width or height to the toolkit.
void applyNaturalSize(Model& m, Control& control);

// The open frame window; nullptr when there is none.
Window* openFrameLocked(Model& m);

} // namespace tamberlo::detail
