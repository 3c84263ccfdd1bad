#pragma once

#include "framework/Severity.h"

#include <string_view>

namespace tamberlo {

// Where the error manager logs presented messages. Each operation returns SeverityNone on
// success and SeverityNotice on failure.
class ErrorLogInterface {
public:
    virtual ~ErrorLogInterface() = default;
    virtual Severity CloseLog(bool force) = 0;
    virtual Severity OpenLog(bool force) = 0;
    virtual Severity WriteLine(std::string_view text) = 0;
};

} // namespace tamberlo
