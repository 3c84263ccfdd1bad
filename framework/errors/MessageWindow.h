#pragma once

#include "runtime/window/WindowDescription.h"

namespace tamberlo {

// The framework's message window: caption "Error", an icon (control 300), the two-column list
// of the error history (control 200) and eight hidden buttons numbered from the right edge
// leftwards (100 is the rightmost, 107 the leftmost). Built once, lives for the whole run.
const WindowDescription& messageWindow();

inline constexpr int MessageImageControl = 300;
inline constexpr int MessageListControl = 200;
inline constexpr int FirstMessageButton = 100; // the rightmost
inline constexpr int MessageButtonCount = 8;

} // namespace tamberlo
