#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace tamberlo {

// One presented message in the error manager's history.
struct HistoryEntry {
    static constexpr std::size_t TextLength = 1023;

    std::string CATEGORY; // CategoryOf the id when presented: never empty
    std::string TXT;      // the text as displayed, at most TextLength characters
    std::int16_t ID = 0;  // the thread's current error id

    bool operator==(const HistoryEntry&) const = default;
};

} // namespace tamberlo
