#pragma once

#include "runtime/window/WindowModel.h"

// Internal to the window runtime: carrying out a queued user action (Input.cpp). Owner thread.

namespace tamberlo::detail {

void carryOutInput(Lock& lock, Window& window, const Message& input,
                   std::vector<Message>& generated);

} // namespace tamberlo::detail
