#include "platform/os/IntlSettings.h"

#include "platform/os/PosixCurrency.h"
#include "platform/os/PosixTimeFormat.h"
#include "platform/os/Profile.h"

#include <atomic>

namespace tamberlo::os {
namespace {

class DesktopIntlSettings final : public IntlSettings {
public:
    std::optional<std::string> value(std::string_view key) const override {
        if (auto fromProfile = readProfileValue("intl", key, ""))
            return fromProfile;
        // Asked afresh each time: the keys are read once at start-up, and the environment
        // decides which locale is the user's.
        if (auto currencyItem = currencyItemOfKey(key))
            return posixCurrencyItem(*currencyItem);
        return userPosixTimeValue(key);
    }
};

} // namespace

const IntlSettings& desktopIntlSettings() {
    static const DesktopIntlSettings settings;
    return settings;
}

namespace {
std::atomic<const IntlSettings*> installed{nullptr};
}

const IntlSettings& regionalIntlSettings() {
    const IntlSettings* replacement = installed.load(std::memory_order_acquire);
    return replacement ? *replacement : desktopIntlSettings();
}

void setRegionalIntlSettings(const IntlSettings* replacement) {
    installed.store(replacement, std::memory_order_release);
}

std::optional<std::string> ProfileIntlSettings::value(std::string_view key) const {
    if (m_file.empty())
        return readProfileValue("intl", key, "");
    // An absolute path, so that a bare file name is not looked up in the system directory.
    std::error_code error;
    auto path = std::filesystem::absolute(m_file, error);
    return readProfileValue("intl", key, (error ? m_file : path).string());
}

} // namespace tamberlo::os
