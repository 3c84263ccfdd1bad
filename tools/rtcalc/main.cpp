// rtcalc, the runtime console: reads commands from standard input and prints one line for
// each. See the README for the commands.

#include "runtime/decimal/RuntimeFault.h"
#include "tools/console/CommandTable.h"
#include "tools/console/Console.h"
#include "tools/console/Escapes.h"
#include "tools/rtcalc/DecimalCommands.h"
#include "tools/rtcalc/EntryCommands.h"
#include "tools/rtcalc/ErrorTableCommands.h"
#include "tools/rtcalc/PictureCommands.h"
#include "tools/rtcalc/RegionalOptions.h"

#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <string>

namespace {

// A fatal runtime fault (a full or empty decimal stack) prints "fatal <reason>" and ends the
// tool with status 3.
[[noreturn]] void reportFatalAndExit(const char* reason) {
    const std::string line = "fatal " + tamberlo::console::escapeLine(reason ? reason : "");
    std::fwrite(line.data(), 1, line.size(), stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
    std::_Exit(3);
}

} // namespace

int main(int argc, char** argv) {
    using namespace tamberlo::rtcalc;
    std::string error;
    auto regional = parseRegionalOptions(argc, argv, error);
    if (!regional) {
        std::fprintf(stderr, "rtcalc: %s\nusage: rtcalc [--profile FILE] [--env FILE] < script\n",
                     error.c_str());
        return 2;
    }
    tamberlo::setRuntimeFaultHandler(reportFatalAndExit);
    applyRegionalOptions(*regional);

    tamberlo::console::CommandTable commands;
    registerDecimalCommands(commands);
    registerPictureCommands(commands);
    registerEntryCommands(commands);
    registerErrorTableCommands(commands);
    tamberlo::console::Console(commands).run(std::cin, stdout);
    return 0;
}
