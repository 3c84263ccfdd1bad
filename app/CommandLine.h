#pragma once

#include <optional>
#include <string>

namespace tamberlo::app {

// The command line of `tamberlo`. The calculator itself takes no options; these answer a
// question about the program and end it without needing a display:
//
//   -h, --help    the usage on standard output; status 0
//   --version     "tamberlo VERSION" on standard output; status 0
//
// Anything else is a usage error: one line naming what was not understood, then the usage, on
// standard error; status 2. Arguments are taken in order and the first that answers decides,
// so "--help --bogus" prints the help and "--bogus --help" the error.
//
// One option is let through to the toolkit: "-session ID" (or "--session ID"), which a desktop
// session manager adds when it starts the program again in a restored session.
struct CommandLineAnswer {
    int status = 0;
    std::string out; // for standard output
    std::string err; // for standard error
};

// The answer to `argv[1]` to `argv[argc - 1]`; no answer means: start the calculator.
std::optional<CommandLineAnswer> answerCommandLine(int argc, const char* const* argv);

} // namespace tamberlo::app
