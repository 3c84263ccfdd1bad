#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace tamberlo {

// One procedure name of one thread.
struct ProcedureNameEntry {
    std::int32_t THREAD = 0;
    std::string NAME; // without trailing blanks
};

// Where window procedures register their names per thread while they run. The error manager
// implements it; until one is registered a built-in keeper records the names.
class ProcedureNameRegistry {
public:
    virtual ~ProcedureNameRegistry() = default;
    // Appends the name (without trailing blanks) for the calling thread.
    virtual void PushProcedureName(std::string_view name) = 0;
    // Withdraws the calling thread's newest name; nothing when it has none.
    virtual void PopProcedureName() = 0;
    // The calling thread's newest name; empty when it has none.
    virtual std::string CurrentProcedureName() = 0;
};

ProcedureNameRegistry& procedureNames();
// nullptr restores the built-in keeper.
void setProcedureNames(ProcedureNameRegistry* registry);

// The names of all threads in one list, newest last, as every keeper holds them (the built-in
// one and the error manager). Not locked: the keeper guards its list.
void addProcedureName(std::vector<ProcedureNameEntry>& names, std::int32_t thread,
                      std::string_view name);
// Withdraws the thread's newest name unless that name is empty; nothing when it has none.
void withdrawProcedureName(std::vector<ProcedureNameEntry>& names, std::int32_t thread);
// The thread's newest name; empty when it has none.
std::string newestProcedureName(const std::vector<ProcedureNameEntry>& names, std::int32_t thread);

} // namespace tamberlo
