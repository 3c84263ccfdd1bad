/*
 * Parses the command line's option pairs into DriveOptions and stops at the first problem, leaving
 * a message in `error`. Each argument must be one of the four option names followed by a non-empty
 * value, and a per-option flag rejects repeats.
 */
#include "tools/drive/DriveOptions.h"

#include <string_view>

namespace tamberlo::drive {

std::optional<DriveOptions> parseDriveOptions(int argc, const char* const* argv,
                                              std::string& error) {
    DriveOptions options;
    bool seenSystem = false;
    bool seenEnvironment = false;
    bool seenDirectory = false;
    bool seenRegional = false;
    for (int i = 1; i < argc; ++i) {
        const std::string_view option = argv[i];
        // The chosen flag both identifies the option and records that it was seen; anything else,
        // a bare value included, is an unknown option.
        bool* seen = option == "--system-dir" ? &seenSystem
                     : option == "--env"      ? &seenEnvironment
                     : option == "--cwd"      ? &seenDirectory
                     : option == "--regional" ? &seenRegional
                                              : nullptr;
        if (!seen) {
            error = "unknown option " + std::string(option);
            return std::nullopt;
        }
        if (*seen) {
            error = std::string(option) + " given twice";
            return std::nullopt;
        }
        // A missing or empty value is refused, but a value that looks like an option is still
        // taken: "--cwd --env" sets the current directory to "--env".
        if (i + 1 >= argc || *argv[i + 1] == '\0') {
            error = std::string(option) + (option == "--env"        ? " needs a FILE"
                                           : option == "--regional" ? " needs desktop or win.ini"
                                                                    : " needs a DIR");
            return std::nullopt;
        }
        *seen = true;
        // ++i consumes the value, so the loop resumes at the next option.
        const std::string_view value = argv[++i];
        if (option == "--regional") {
            if (value != "desktop" && value != "win.ini") {
                error = "--regional takes desktop or win.ini, not " + std::string(value);
                return std::nullopt;
            }
            options.regional =
                value == "desktop" ? RegionalSource::Desktop : RegionalSource::WinIni;
        } else if (option == "--system-dir")
            options.systemDirectory = value;
        else if (option == "--env")
            options.environment = value;
        else
            options.currentDirectory = value;
    }
    // Options that were not given keep their defaults: no paths and RegionalSource::WinIni.
    return options;
}

} // namespace tamberlo::drive
