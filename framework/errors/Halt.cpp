#include "framework/errors/Halt.h"

#include "framework/errors/ButtonSet.h"
#include "runtime/window/ModalBox.h"

#include <atomic>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <string>
#include <vector>

namespace tamberlo {
namespace {

struct Handlers {
    std::mutex mutex;
    std::vector<HaltHandler> list;
};

// Never destroyed: a halt may come while the process is already ending.
Handlers& handlers() {
    static Handlers* instance = new Handlers;
    return *instance;
}

std::atomic<bool> haltStarted{false};
std::atomic<int> haltCode{0};
thread_local bool t_halting = false;

} // namespace

void addHaltHandler(HaltHandler handler) {
    if (!handler)
        return;
    Handlers& h = handlers();
    std::lock_guard lock(h.mutex);
    h.list.push_back(handler);
}

int haltExitCode() {
    return haltCode;
}

void haltProcess(int exitCode) {
    if (t_halting) {
        // A handler halted again: end now rather than run the handlers twice.
        std::fflush(nullptr);
        std::_Exit(exitCode);
    }
    t_halting = true;
    if (haltStarted.exchange(true)) {
        // Another thread is halting and will end the process; wait for it.
        std::mutex mutex;
        std::condition_variable never;
        std::unique_lock lock(mutex);
        for (;;)
            never.wait(lock);
    }
    haltCode = exitCode;
    std::vector<HaltHandler> list;
    {
        Handlers& h = handlers();
        std::lock_guard lock(h.mutex);
        list = h.list;
    }
    for (auto it = list.rbegin(); it != list.rend(); ++it)
        (*it)();
    std::fflush(nullptr);
    std::_Exit(exitCode);
}

void Halt(int exitCode, std::string_view message) {
    if (!message.empty()) {
        toolkit::BoxData box;
        box.caption = "Halt";
        box.text = std::string(message);
        box.icon = std::string(IconStop);
        box.buttons.push_back({ButtonOk, "OK"});
        box.defaultButton = ButtonOk;
        RunModalBox(std::move(box));
    }
    haltProcess(exitCode);
}

} // namespace tamberlo
