#pragma once

#include <cstdint>
#include <string_view>

namespace tamberlo {

// The buttons of a message: a bit mask. A single bit names the default button and the button
// the user pressed.
using ButtonSet = std::int32_t;

inline constexpr ButtonSet ButtonOk = 1;
inline constexpr ButtonSet ButtonYes = 2;
inline constexpr ButtonSet ButtonNo = 4;
inline constexpr ButtonSet ButtonAbort = 8;
inline constexpr ButtonSet ButtonRetry = 16;
inline constexpr ButtonSet ButtonIgnore = 32;
inline constexpr ButtonSet ButtonCancel = 64;
inline constexpr ButtonSet ButtonHelp = 128;

// The label of one button bit in the framework's message window ("O&k" ... "&Help") and in
// the system message box ("OK" ... "&Help"); empty for anything but a single known bit.
std::string_view messageWindowLabel(ButtonSet button);
std::string_view systemBoxLabel(ButtonSet button);

// Icon designators: texts that name an icon. A system icon is the bytes FF 01, then one more
// than the icon's resource number as a little-endian 16-bit number. Empty = no icon.
inline constexpr std::string_view IconQuestion{"\xFF\x01\x03\x7F", 4};
inline constexpr std::string_view IconWarning{"\xFF\x01\x04\x7F", 4};
// The system stop icon of the "Halt" box.
inline constexpr std::string_view IconStop{"\xFF\x01\x02\x7F", 4};

// The numeric value of a designator's text (its leading digits; 0 for the system icons).
std::int32_t iconNumber(std::string_view designator);

} // namespace tamberlo
