#pragma once

#include "framework/Severity.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace tamberlo {

// One entry of the error table. MESSAGE and TITLE refer to text owned by whoever defined the
// entry (the caller of DefineError, or the packed table given to LoadErrorTable); they are not
// copied. ID holds a 16-bit unsigned id. An empty CATEGORY means the default category.
struct ErrorTableEntry {
    std::int32_t ID = 0;
    std::string_view MESSAGE;
    std::string_view TITLE;
    Severity FATALITY = SeverityNone;
    std::string CATEGORY;
};

} // namespace tamberlo
