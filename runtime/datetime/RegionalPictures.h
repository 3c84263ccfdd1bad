#pragma once

#include "runtime/picture/DateTimeTables.h"

#include <filesystem>
#include <string_view>

namespace tamberlo::os {
class IntlSettings;
}

// Builds the date and time tables (runtime/picture/DateTimeTables.h) from the regional settings
// and the environment file, and publishes them.

namespace tamberlo {

// Builds the regional templates from `settings` (short and long time, short date, long date) and
// then reads the environment file `environmentFile` (none when the path is empty or the file is
// missing). Only the first call in the process has an effect; concurrent callers wait for it.
void buildRegionalPictures(const os::IntlSettings& settings,
                           const std::filesystem::path& environmentFile);

// Builds anew from `settings` and the text of an environment file, whether or not a build has
// happened (tests). Tables published earlier stay valid for threads still reading them.
void rebuildRegionalPictures(const os::IntlSettings& settings, std::string_view environmentText);

} // namespace tamberlo
