#pragma once

#include <cstdint>
#include <string>

namespace tamberlo {

// Where the error manager reads the runtime's and the file layer's current error when a Raise
// captures it. The default source reports no error: code 0, empty texts, file code "0".
class RuntimeErrorSource {
public:
    virtual ~RuntimeErrorSource() = default;
    virtual std::int32_t errorCode() = 0;
    virtual std::string errorText() = 0;
    virtual std::string fileErrorCode() = 0;
    virtual std::string fileError() = 0;
};

RuntimeErrorSource& noRuntimeError();

// The runtime's error codes that stand for the file layer's error.
inline constexpr std::int32_t FileSystemErrorCode = 90;
inline constexpr std::int32_t TriggerErrorCode = 100;

} // namespace tamberlo
