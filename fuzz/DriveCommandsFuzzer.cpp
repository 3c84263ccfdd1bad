// Arbitrary lines through tamberlo-drive's commands against the running program: every line
// must print exactly one line and never crash or hang. Every input gets a run of its own, which
// ends after its last line as the frame's close command ends it.

#include "app/Program.h"
#include "runtime/window/Input.h"
#include "runtime/window/Quiescence.h"
#include "tools/console/Console.h"
#include "tools/drive/Drive.h"
#include "tools/drive/DriveCommands.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <string_view>

using namespace tamberlo;

namespace {

struct Run {
    std::unique_ptr<drive::Drive> drive;
    console::CommandTable commands;
};

std::filesystem::path systemDirectory() {
    static const std::filesystem::path folder = [] {
        const char* base = std::getenv("TMPDIR");
        std::string pattern = std::string(base && *base ? base : "/tmp") + "/tamberlo-fuzz-XXXXXX";
        if (!::mkdtemp(pattern.data()))
            std::abort();
        std::ofstream(std::filesystem::path(pattern) / "win.ini")
            << "[intl]\nsCurrency=$\niCurrency=0\nsThousand=,\nsDecimal=.\niCurrDigits=2\n";
        return std::filesystem::path(pattern);
    }();
    return folder;
}

std::unique_ptr<Run> startRun() {
    auto run = std::make_unique<Run>();
    drive::DriveOptions options;
    options.systemDirectory = systemDirectory();
    run->drive = std::make_unique<drive::Drive>(options);
    drive::registerDriveCommands(run->commands, *run->drive);
    run->drive->start([] { return app::runProgram(); });
    return run;
}

// Ends the program as the frame's close command does; About windows outlive it, and their
// default button closes them, so that no thread is left over. The program settles first: right
// after its start (an empty input) its frame is not open yet.
void endRun(std::unique_ptr<Run>& run) {
    run->drive->settle();
    if (auto frame = run->drive->window("frame"))
        windowInput().userCloses(*frame);
    if (run->drive->finish() == "running") {
        std::fprintf(stderr, "drive fuzz: the program did not end\n");
        std::abort();
    }
    for (const OpenWindowInfo& window : openWindows())
        windowInput().userKey(window.id, toolkit::Key::Enter);
    if (!waitUntilThreadsEnded()) {
        std::fprintf(stderr, "drive fuzz: windows left after the program ended\n");
        std::abort();
    }
    run.reset();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::unique_ptr<Run> run = startRun();
    const console::Console console(run->commands);
    std::string_view input(reinterpret_cast<const char*>(data), size);
    while (!input.empty()) {
        const std::size_t end = input.find('\n');
        const std::string_view line = input.substr(0, end);
        input = end == std::string_view::npos ? std::string_view{} : input.substr(end + 1);
        const std::string printed = console.execute(line);
        // An empty line is one line too (`windows` with none open).
        if (printed.find('\n') != std::string::npos) {
            std::fprintf(stderr, "drive fuzz: not one line for a command\n");
            std::abort();
        }
    }
    endRun(run);
    return 0;
}
