#pragma once

#include <filesystem>
#include <optional>
#include <string>

// tamberlo-drive's command line:
//   --system-dir DIR    the system directory: win.ini (the regional settings and the desktop's
//                       full-window dragging) and "tamberlo.INI"
//   --regional SOURCE   where the regional settings come from: "win.ini" (the default), its
//                       [intl] alone, so that a script prints the same on every machine; or
//                       "desktop", as tamberlo reads them: [intl] first, then the POSIX locale
//                       of the environment
//   --env FILE          the environment file (without it none is read)
//   --cwd DIR           the current directory, where an error log would go
// Each option at most once.

namespace tamberlo::drive {

enum class RegionalSource { WinIni, Desktop };

struct DriveOptions {
    std::optional<std::filesystem::path> systemDirectory;
    RegionalSource regional = RegionalSource::WinIni;
    std::filesystem::path environment; // empty: none
    std::optional<std::filesystem::path> currentDirectory;
};

// The options of a command line; nothing, with `error` set, for an unknown or repeated option,
// an option without its value or an unknown regional source.
std::optional<DriveOptions> parseDriveOptions(int argc, const char* const* argv,
                                              std::string& error);

} // namespace tamberlo::drive
