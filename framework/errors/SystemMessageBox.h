#pragma once

#include "framework/errors/ButtonSet.h"

#include <cstdint>
#include <string_view>

namespace tamberlo {

// Style flags of the system message box.
inline constexpr std::int32_t MessageStyleSystemModal = 1; // no procedure starts meanwhile
inline constexpr std::int32_t MessageStyleSelectable = 2;  // text in a read-only, selectable field

// The runtime's modal message box over the calling thread's current window; returns the bit of
// the button pressed. Every "|" in the text is a line break. The buttons show in bit order
// (OK first, Help last); a set of 0 shows OK alone. The default is the lowest bit of
// `defaultButton` when that button is shown, else OK when shown, else none.
ButtonSet showSystemMessageBox(std::string_view text, std::string_view caption,
                               std::string_view icon, ButtonSet buttons, ButtonSet defaultButton,
                               std::int32_t style);

} // namespace tamberlo
