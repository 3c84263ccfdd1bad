/*
 * Reads the tool's command line as pairs "--profile FILE" and "--env FILE", then builds the
 * regional pictures from them. A repeated option keeps the last FILE. Without a profile, fixed
 * settings are used; the environment file is passed either way.
 */
#include "tools/rtcalc/RegionalOptions.h"

#include "platform/os/FixedIntlSettings.h"
#include "platform/os/IntlSettings.h"
#include "runtime/datetime/RegionalPictures.h"

#include <string_view>

namespace tamberlo::rtcalc {

std::optional<RegionalOptions> parseRegionalOptions(int argc, const char* const* argv,
                                                    std::string& error) {
    RegionalOptions options;
    // Starts at 1 to skip the program name.
    for (int i = 1; i < argc; ++i) {
        std::string_view option = argv[i];
        if (option != "--profile" && option != "--env") {
            error = "unknown option " + std::string(option);
            return std::nullopt;
        }
        // An empty FILE counts as missing, e.g. a final "--env" gives "--env needs a FILE".
        if (i + 1 >= argc || *argv[i + 1] == '\0') {
            error = std::string(option) + " needs a FILE";
            return std::nullopt;
        }
        if (option == "--profile")
            options.profile = argv[++i];
        else
            options.environment = argv[++i];
    }
    return options;
}

void applyRegionalOptions(const RegionalOptions& options) {
    if (options.profile)
        buildRegionalPictures(os::ProfileIntlSettings(*options.profile), options.environment);
    else
        buildRegionalPictures(os::FixedIntlSettings{}, options.environment);
}

} // namespace tamberlo::rtcalc
