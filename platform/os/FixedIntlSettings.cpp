/*
 * Every key is ASCII-lowered on construction, on set and on lookup alike, so any spelling of a
 * name reaches one map entry.
 */
#include "platform/os/FixedIntlSettings.h"

#include "base/AsciiCompare.h"

namespace tamberlo::os {
FixedIntlSettings::FixedIntlSettings(
    std::initializer_list<std::pair<const std::string, std::string>> values) {
    // emplace keeps the first of two keys that lower alike, while set overwrites.
    for (const auto& [key, value] : values)
        m_values.emplace(base::asciiLowered(key), value);
}

FixedIntlSettings& FixedIntlSettings::set(std::string_view key, std::string value) {
    m_values[base::asciiLowered(key)] = std::move(value);
    return *this;
}

std::optional<std::string> FixedIntlSettings::value(std::string_view key) const {
    auto found = m_values.find(base::asciiLowered(key));
    if (found == m_values.end())
        return std::nullopt;
    return found->second;
}

} // namespace tamberlo::os
