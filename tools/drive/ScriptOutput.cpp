#include "tools/drive/ScriptOutput.h"

#include "framework/errors/Halt.h"

#include <cstdio>
#include <mutex>

namespace tamberlo::drive {

namespace {

std::mutex& outputMutex() {
    // Never destroyed: a halt may print while the process is already ending.
    static auto* mutex = new std::mutex;
    return *mutex;
}

void printExitLine() {
    printLine("exit 0");
}

} // namespace

void printLine(std::string_view line) {
    std::lock_guard lock(outputMutex());
    std::fwrite(line.data(), 1, line.size(), stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
}

void printExitOnHalt() {
    static const bool registered = [] {
        addHaltHandler(&printExitLine);
        return true;
    }();
    (void)registered;
}

} // namespace tamberlo::drive
