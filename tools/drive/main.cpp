// tamberlo-drive: the whole program on the headless toolkit, driven by a script on standard
// input, one command a line. See the README for the commands.

#include "app/Program.h"
#include "tools/console/Console.h"
#include "tools/drive/Drive.h"
#include "tools/drive/DriveCommands.h"
#include "tools/drive/DriveOptions.h"
#include "tools/drive/ScriptOutput.h"

#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <stdexcept>
#include <string>
#include <string_view>

int main(int argc, char** argv) {
    using namespace tamberlo::drive;
    std::string error;
    const auto options = parseDriveOptions(argc, argv, error);
    if (!options) {
        std::fprintf(stderr,
                     "tamberlo-drive: %s\nusage: tamberlo-drive [--system-dir DIR] "
                     "[--regional desktop|win.ini] [--env FILE] [--cwd DIR] < script\n",
                     error.c_str());
        return 2;
    }
    try {
        // Never destroyed: the process ends with the program's threads possibly still running.
        auto* drive = new Drive(*options);
        printExitOnHalt();
        tamberlo::console::CommandTable commands;
        registerDriveCommands(commands, *drive);
        drive->start([] { return tamberlo::app::runProgram(); });
        tamberlo::console::Console(commands).run(std::cin, printLine);
        const std::string last = drive->finish();
        printLine(last);
        if (last == "running")
            drive->abandon();
    } catch (const std::exception& failure) {
        std::fprintf(stderr, "tamberlo-drive: %s\n", failure.what());
        std::fflush(stdout);
        std::_Exit(2);
    }
    // The program's threads may still run (a program left running, About windows): end them
    // with the process, as the program's own end does.
    std::fflush(stdout);
    std::_Exit(0);
}
