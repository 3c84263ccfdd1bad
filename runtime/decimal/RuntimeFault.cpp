#include "runtime/decimal/RuntimeFault.h"

#include <atomic>
#include <cstdio>
#include <cstdlib>

namespace tamberlo {

namespace {

std::atomic<RuntimeFaultHandler> installedHandler{nullptr};

// Only standard error is written: it is unbuffered, and flushing other streams could block on
// a lock that the faulting thread or another one holds.
[[noreturn]] void reportAndEnd(const char* reason) {
    std::fprintf(stderr, "fatal runtime error: %s\n", reason ? reason : "");
    std::_Exit(3);
}

} // namespace

RuntimeFaultHandler setRuntimeFaultHandler(RuntimeFaultHandler handler) {
    return installedHandler.exchange(handler);
}

void raiseRuntimeFault(const char* reason) {
    if (RuntimeFaultHandler handler = installedHandler.load()) {
        handler(reason);
        std::abort();
    }
    reportAndEnd(reason);
}

} // namespace tamberlo
