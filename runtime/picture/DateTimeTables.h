#pragma once

#include "runtime/picture/CompiledPicture.h"
#include "runtime/picture/MonthNames.h"

// The state that date and time pictures read: the name tables and the four regional templates
// ("D17" short date, "D18" long date, "T7" short time, "T8" long time). The date and time
// settings (runtime/datetime/RegionalPictures.h) build them once while the program starts and
// publish them; afterwards they are only read, from any thread.

namespace tamberlo {

struct DateTimeTables {
    MonthNames names = MonthNames::builtIn();
    // length 0 (invalid) until regional tables are published
    CompiledPicture shortDate;
    CompiledPicture longDate;
    CompiledPicture shortTime;
    CompiledPicture longTime;
};

// The tables in force: the built-in names and invalid regional templates until the first
// publication.
const DateTimeTables& dateTimeTables();

// Puts `tables` in force for every later reader. They must live until the process ends: readers
// load them without a lock and may still hold earlier ones, so published tables are never freed.
void publishDateTimeTables(const DateTimeTables& tables);

} // namespace tamberlo
