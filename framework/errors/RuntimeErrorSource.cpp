/*
 * Provides the default error source, one function-local static whose answers are always code 0,
 * empty texts and file code "0".
 */
#include "framework/errors/RuntimeErrorSource.h"

namespace tamberlo {
namespace {

class NoRuntimeError final : public RuntimeErrorSource {
public:
    std::int32_t errorCode() override { return 0; }
    std::string errorText() override { return {}; }
    std::string fileErrorCode() override { return "0"; }
    std::string fileError() override { return {}; }
};

} // namespace

RuntimeErrorSource& noRuntimeError() {
    static NoRuntimeError instance;
    return instance;
}

} // namespace tamberlo
