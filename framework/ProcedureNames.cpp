/*
 * Keeps one list of procedure names per thread inside a single shared list. procedureNames returns
 * a registry installed with setProcedureNames, or the built-in NameKeeper when none is installed.
 * Each NameKeeper call locks the keeper's mutex and tags the name with the calling thread's number
 * before using the shared helpers. Entries of all threads interleave in the list, and the helpers
 * scan from the end, so each thread finds its own newest name first.
 */
#include "framework/ProcedureNames.h"

#include "base/TrimBlanks.h"
#include "runtime/window/Threads.h"

#include <atomic>
#include <mutex>
#include <vector>

namespace tamberlo {
namespace {

class NameKeeper final : public ProcedureNameRegistry {
public:
    void PushProcedureName(std::string_view name) override {
        std::lock_guard lock(m_mutex);
        addProcedureName(m_names, ThreadNumber(), name);
    }

    void PopProcedureName() override {
        std::lock_guard lock(m_mutex);
        withdrawProcedureName(m_names, ThreadNumber());
    }

    std::string CurrentProcedureName() override {
        std::lock_guard lock(m_mutex);
        return newestProcedureName(m_names, ThreadNumber());
    }

private:
    std::mutex m_mutex;
    std::vector<ProcedureNameEntry> m_names;
};

NameKeeper& keeper() {
    // Created on first use and never deleted, so the keeper is still usable during program exit.
    // As a function-local static, it is created only once even when threads race on the first
    // call.
    static NameKeeper* instance = new NameKeeper;
    return *instance;
}

std::atomic<ProcedureNameRegistry*> registered{nullptr};

} // namespace

ProcedureNameRegistry& procedureNames() {
    ProcedureNameRegistry* registry = registered.load(std::memory_order_acquire);
    // An installed registry wins. After setProcedureNames(nullptr) calls come back here, and the
    // names the keeper recorded earlier are still in its list.
    return registry ? *registry : keeper();
}

void setProcedureNames(ProcedureNameRegistry* registry) {
    registered.store(registry, std::memory_order_release);
}

void addProcedureName(std::vector<ProcedureNameEntry>& names, std::int32_t thread,
                      std::string_view name) {
    names.push_back({thread, std::string(base::trimTrailingBlanks(name))});
}

void withdrawProcedureName(std::vector<ProcedureNameEntry>& names, std::int32_t thread) {
    for (auto it = names.rbegin(); it != names.rend(); ++it)
        if (it->THREAD == thread) {
            // Only the thread's newest entry is examined: when its name is empty it stays and the
            // call returns, so none of that thread's older names can be withdrawn either.
            // std::next(it).base() turns the reverse iterator into a forward iterator at the same
            // element.
            if (!it->NAME.empty())
                names.erase(std::next(it).base());
            return;
        }
}

std::string newestProcedureName(const std::vector<ProcedureNameEntry>& names, std::int32_t thread) {
    for (auto it = names.rbegin(); it != names.rend(); ++it)
        if (it->THREAD == thread)
            return it->NAME;
    return {};
}

} // namespace tamberlo
