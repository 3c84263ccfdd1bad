#pragma once

#include "framework/Severity.h"

#include <cstddef>
#include <cstdint>
#include <string>

namespace tamberlo {

// Texts of an ErrorStatus hold at most this many characters.
inline constexpr std::size_t StatusTextLength = 254;

// The current error of a thread: a copy of its table entry, owning its texts.
struct CurrentError {
    std::int32_t ID = 0;
    std::string MESSAGE;
    std::string TITLE;
    Severity FATALITY = SeverityNone;
    std::string CATEGORY;
};

// What the error manager keeps per thread: the names and texts its messages quote, the
// runtime's error captured at the last Raise, and the current error. Each thread has its own,
// so the current errors of threads never mix.
struct ErrorStatus {
    std::string FIELDNAME;
    std::string FILENAME;
    std::string KEYNAME;
    std::string MESSAGETEXT;
    std::string SAVEERROR;
    std::int32_t SAVEERRORCODE = 0;
    std::string SAVEFILEERROR;
    std::string SAVEFILEERRORCODE = "0";
    CurrentError ERRORBUFFER;
    std::int32_t PREVERRORID = 0;
};

// Gives each thread its own ErrorStatus.
class ErrorStatusStore {
public:
    virtual ~ErrorStatusStore() = default;
    // The calling thread's status, created with the initial values on first use.
    virtual ErrorStatus& Current() = 0;
};

// The program's store: one ErrorStatus per thread, created when a runtime thread starts (and by
// any other thread on first use) and released when the thread ends. The first call registers
// the thread hooks that do this, so call it before the first procedure thread starts.
ErrorStatusStore& threadErrorStatuses();

} // namespace tamberlo
