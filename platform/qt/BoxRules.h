#pragma once

#include "platform/toolkit/ToolkitTypes.h"

#include <string>
#include <string_view>

namespace tamberlo::qt {

// The rules of the system message box, apart from drawing it.

enum class BoxIcon { None, Question, Warning, Stop, Information, Unknown };

// An icon designator: the bytes FF 01 and a little-endian number one above a system icon's
// resource number (7F02 stop, 7F03 question, 7F04 warning, 7F05 information). Empty is None;
// anything else names no icon this desktop has (Unknown, shown as none).
BoxIcon boxIcon(std::string_view designator);

// The box label of a single button bit ("OK", "&Yes", "&No", "&Abort", "&Retry", "&Ignore",
// "Cancel", "&Help"); empty for anything else.
std::string boxButtonLabel(std::int32_t bit);

// The box as it is shown: every "|" of the text is a line break; the buttons in bit order, OK
// first and Help last, each missing label filled from the table; no button at all shows OK; the
// default is the named button when it is shown, else OK when that is shown, else none (0).
toolkit::BoxData arrangeBox(toolkit::BoxData box);

} // namespace tamberlo::qt
