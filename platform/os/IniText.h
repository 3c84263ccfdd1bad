#pragma once

#include <string_view>

// The small text rules shared by everything that reads names and values in INI files and in
// the other NAME=VALUE settings files.

namespace tamberlo::os {

constexpr bool isIniBlank(char c) {
    return c == ' ' || c == '\t';
}

constexpr std::string_view trimIniBlanks(std::string_view text) {
    while (!text.empty() && isIniBlank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && isIniBlank(text.back()))
        text.remove_suffix(1);
    return text;
}

} // namespace tamberlo::os
