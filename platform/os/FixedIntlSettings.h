#pragma once

#include "platform/os/IntlSettings.h"

#include <initializer_list>
#include <map>
#include <string>
#include <string_view>
#include <utility>

namespace tamberlo::os {

// A fixed set of keys (names match without regard to case); empty = every key takes its default.
class FixedIntlSettings final : public IntlSettings {
public:
    FixedIntlSettings() = default;
    FixedIntlSettings(std::initializer_list<std::pair<const std::string, std::string>> values);
    FixedIntlSettings& set(std::string_view key, std::string value);
    std::optional<std::string> value(std::string_view key) const override;

private:
    std::map<std::string, std::string> m_values; // keys in lower case
};

} // namespace tamberlo::os
