#include "framework/errors/ErrorStatus.h"

#include "runtime/window/ThreadGlobal.h"
#include "runtime/window/Threads.h"

namespace tamberlo {
namespace {

ThreadGlobal<ErrorStatus> statuses;

// A runtime thread gets its status before its procedure runs; the runtime releases the
// thread's globals, this one with them, when the procedure returns.
void createStatus() {
    ThreadInstance(statuses);
}

class ThreadStatusStore final : public ErrorStatusStore {
public:
    ErrorStatus& Current() override { return *ThreadInstance(statuses); }
};

} // namespace

ErrorStatusStore& threadErrorStatuses() {
    static ThreadStatusStore* store = [] {
        addThreadHooks(&createStatus, nullptr);
        return new ThreadStatusStore;
    }();
    return *store;
}

} // namespace tamberlo
