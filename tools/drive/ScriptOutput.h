#pragma once

#include <string_view>

// tamberlo-drive's standard output. Lines come from the script's thread and, when the program
// halts on a fatal error, from the thread that halts; each is written whole and flushed, so
// that nothing is lost when the process ends at once.

namespace tamberlo::drive {

void printLine(std::string_view line);

// Registers a halt handler (framework/errors/Halt.h) that prints "exit 0": the program's fatal-error
// halt ends the process with exit code 0, and the script's last line says so.
void printExitOnHalt();

} // namespace tamberlo::drive
