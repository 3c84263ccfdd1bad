#pragma once

#include <string_view>

// Fixed-length texts (text variables, table texts, what a picture shows) are padded with blanks;
// these take the padding off. Only the space counts as a blank here: a tab or any other white
// space is part of the text.

namespace tamberlo::base {

constexpr std::string_view trimTrailingBlanks(std::string_view text) {
    while (!text.empty() && text.back() == ' ')
        text.remove_suffix(1);
    return text;
}

// Without the blanks at both ends.
constexpr std::string_view trimBlanks(std::string_view text) {
    text = trimTrailingBlanks(text);
    while (!text.empty() && text.front() == ' ')
        text.remove_prefix(1);
    return text;
}

} // namespace tamberlo::base
