/*
 * Keeps the tables in force behind an atomic pointer that starts at the built-in set.
 */
#include "runtime/picture/DateTimeTables.h"

#include <atomic>

namespace tamberlo {
namespace {

const DateTimeTables builtInTables;

std::atomic<const DateTimeTables*> published{&builtInTables};

} // namespace

const DateTimeTables& dateTimeTables() {
    return *published.load(std::memory_order_acquire);
}

void publishDateTimeTables(const DateTimeTables& tables) {
    // The release store pairs with the acquire load in dateTimeTables, so readers see fully built
    // tables.
    published.store(&tables, std::memory_order_release);
}

} // namespace tamberlo
