#pragma once

#include <filesystem>
#include <optional>
#include <string>

// tamberlo-drive's command line:
//   --system-dir DIR  the system directory: win.ini (the regional settings, read from its [intl]
//                     alone, and the desktop's full-window dragging) and "tamberlo.INI"
//   --env FILE        the environment file (without it none is read)
//   --cwd DIR         the current directory, where an error log would go
// Each option at most once.

namespace tamberlo::drive {

struct DriveOptions {
    std::optional<std::filesystem::path> systemDirectory;
    std::filesystem::path environment; // empty: none
    std::optional<std::filesystem::path> currentDirectory;
};

// The options of a command line; nothing, with `error` set, for an unknown or repeated option
// or an option without its value.
std::optional<DriveOptions> parseDriveOptions(int argc, const char* const* argv,
                                              std::string& error);

} // namespace tamberlo::drive
