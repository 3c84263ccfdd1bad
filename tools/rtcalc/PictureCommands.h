#pragma once

#include "tools/console/CommandTable.h"

namespace tamberlo::rtcalc {

// compile, formatLong, formatDecimal, formatText, formatReal and popFormatted: display
// pictures compiled and filled from the console.
void registerPictureCommands(console::CommandTable& commands);

} // namespace tamberlo::rtcalc
