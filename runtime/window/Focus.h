#pragma once

#include "runtime/window/WindowModel.h"

// Internal to the window runtime: moving the focus (Focus.cpp). Owner thread; may release the
// lock meanwhile.

namespace tamberlo::detail {

// Moves the focus; the entry that loses it is read (EVENT:Accepted, or EVENT:Rejected when its
// text is refused, goes to `generated`), the control that gains it gets EVENT:Selected.
void moveFocus(Lock& lock, Window& window, int to, std::vector<Message>& generated);
int focusableFrom(Window& window, std::size_t from);

} // namespace tamberlo::detail
