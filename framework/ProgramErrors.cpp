/*
 * Holds the program's error manager in an atomic pointer; release stores and acquire loads let any
 * thread see what start-up set.
 */
#include "framework/ProgramErrors.h"

#include <atomic>

namespace tamberlo {
namespace {

std::atomic<ErrorReporter*> errors{nullptr};

} // namespace

ErrorReporter* programErrors() {
    return errors.load(std::memory_order_acquire);
}

void setProgramErrors(ErrorReporter* reporter) {
    errors.store(reporter, std::memory_order_release);
}

} // namespace tamberlo
