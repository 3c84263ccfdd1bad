#pragma once

#include "tools/console/CommandTable.h"

namespace tamberlo::rtcalc {

// errorTable: the error manager's built-in table as LoadErrorTable reads it from its packed
// form, one line per entry in stored order ("ID SEVERITY [title] [message]"), then "count N".
void registerErrorTableCommands(console::CommandTable& commands);

} // namespace tamberlo::rtcalc
