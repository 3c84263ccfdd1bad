#pragma once

#include "platform/toolkit/InputSink.h"

// The user's actions, as the toolkit (or a test, or the drive tool) reports them. Every call
// may come from any thread: it queues the action for the thread that owns the window and
// returns. Everything the action causes happens on that thread, in order: moving the focus
// (reading the entry that loses it, on that thread's decimal stack), assigning a radio
// button's value, EVENT:Accepted. Actions on a window that is closed, disabled or unknown,
// and on hidden or disabled controls, are ignored, as a user could not perform them.

namespace tamberlo {

toolkit::InputSink& windowInput();

} // namespace tamberlo
