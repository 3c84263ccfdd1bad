/*
 * Checks the arguments from left to right and returns the first answer: help, version or a usage
 * error. "-session" and its value are skipped. When nothing answers, the result is nullopt and the
 * calculator starts.
 */
#include "app/CommandLine.h"

#include <string_view>

namespace tamberlo::app {

namespace {

// TAMBERLO_VERSION comes from the build (the project's version).
constexpr std::string_view version = TAMBERLO_VERSION;

constexpr std::string_view usage =
    "Usage: tamberlo [OPTION]\n"
    "Opens the commission calculator: type a sales amount and a commission rate, choose the\n"
    "commission type and press \"Calculate Commission\".\n"
    "\n"
    "  -h, --help     show this help and exit\n"
    "      --version  show the version and exit\n"
    "\n"
    "Amounts follow the regional settings of the locale (LANG, LC_MONETARY, LC_NUMERIC,\n"
    "LC_TIME) or of [intl] in ~/.config/tamberlo/win.ini. See tamberlo(1).\n";

// For example, "--bogus" gives status 2, an empty standard output, and on standard error
// "tamberlo: unknown option '--bogus'" followed by a newline and the usage.
CommandLineAnswer usageError(std::string_view problem, std::string_view argument) {
    std::string err = "tamberlo: ";
    err.append(problem).append(" '").append(argument).append("'\n").append(usage);
    return {2, {}, std::move(err)};
}

} // namespace

std::optional<CommandLineAnswer> answerCommandLine(int argc, const char* const* argv) {
    for (int i = 1; i < argc; ++i) {
        std::string_view argument = argv[i];
        if (argument == "-h" || argument == "--help")
            return CommandLineAnswer{0, std::string(usage), {}};
        if (argument == "--version")
            return CommandLineAnswer{0, "tamberlo " + std::string(version) + "\n", {}};
        // Consumes the next argument as the session. "-session abc --help" prints the help, while
        // a trailing "-session" is an error.
        if (argument == "-session" || argument == "--session") {
            if (++i == argc)
                return usageError("missing the session after", argument);
            continue;
        }
        // A lone "-" has size 1, so it is reported as an unexpected argument, not as an unknown
        // option.
        if (argument.starts_with('-') && argument.size() > 1)
            return usageError("unknown option", argument);
        return usageError("unexpected argument", argument);
    }
    return std::nullopt;
}

} // namespace tamberlo::app
