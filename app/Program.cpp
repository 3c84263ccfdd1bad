#include "app/Program.h"

#include "app/DraggingSuspension.h"
#include "app/MainFrame.h"
#include "app/ProgramThreads.h"
#include "app/RegionalMoney.h"
#include "base/StartupTrace.h"
#include "framework/IniStore.h"
#include "framework/ProgramErrors.h"
#include "framework/errors/ErrorReporter.h"
#include "framework/errors/ErrorStatus.h"
#include "runtime/datetime/DesktopRegionalPictures.h"
#include "runtime/window/Properties.h"
#include "runtime/window/Threads.h"

#include <memory>
#include <mutex>
#include <vector>

namespace tamberlo::app {

namespace {

// The program-wide objects, constructed in this order and destroyed in the reverse order.
struct ProgramObjects {
    ErrorReporter errors;
    IniStore store;
};

// Objects of runs that ended while About windows still ran on their threads: those threads
// may still use them, so they are kept, and never destroyed, not even at exit.
std::mutex retiredMutex;
auto* const retired = new std::vector<std::unique_ptr<ProgramObjects>>();

// Ends the run's program-wide objects: destroyed when no other thread of the program is left,
// else kept for the threads that still run.
void finish(std::unique_ptr<ProgramObjects> objects) {
    if (waitForThreadsButAbout()) {
        setProgramErrors(nullptr);
        objects.reset();
        return;
    }
    std::lock_guard lock(retiredMutex);
    retired->push_back(std::move(objects));
}

} // namespace

int runProgram() {
    // Once per process; a caller that built them from settings of its own keeps those.
    buildRegionalPictures();
    resetRegionalMoney();
    registerProgramThreadHooks();
    base::startupPhase("program: date and time pictures");

    auto objects = std::make_unique<ProgramObjects>();
    adoptThread();
    prepareFirstThread();

    objects->errors.Start(threadErrorStatuses());
    setProgramErrors(&objects->errors);
    objects->store.Open("tamberlo.INI", IniStore::StorageIniFile, 0);
    base::startupPhase("program: error manager and settings store");
    SetProperty(SystemTarget, PROP::Icon, "moneyNS.ico");
    DraggingSuspension dragging;
    dragging.arm();
    dragging.suspend();
    base::startupPhase("program: dragging off");

    Main();

    objects->store.BeforeClose();
    dragging.restore();
    dragging.disarm();
    objects->store.Close();

    releaseThread();
    finish(std::move(objects));
    return 0;
}

} // namespace tamberlo::app
