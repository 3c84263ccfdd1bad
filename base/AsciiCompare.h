#pragma once

#include "base/AsciiCharacters.h"

#include <cstddef>
#include <string>
#include <string_view>

// Names (settings keys, control labels, environment names) match without regard to case; only
// ASCII letters fold, so that names in any other encoding compare byte for byte.

namespace tamberlo::base {

constexpr bool equalsIgnoringAsciiCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (asciiLower(a[i]) != asciiLower(b[i]))
            return false;
    return true;
}

// Where `part` first stands in `text` at or after `from`, without regard to case; npos when
// nowhere (and for a `from` past the end).
constexpr std::size_t findIgnoringAsciiCase(std::string_view text, std::string_view part,
                                            std::size_t from = 0) {
    for (std::size_t at = from; at <= text.size() && text.size() - at >= part.size(); ++at)
        if (equalsIgnoringAsciiCase(text.substr(at, part.size()), part))
            return at;
    return std::string_view::npos;
}

// The text with its ASCII capitals made small: the key under which a case-blind name is kept.
inline std::string asciiLowered(std::string_view text) {
    std::string lower(text);
    for (char& c : lower)
        c = asciiLower(c);
    return lower;
}

} // namespace tamberlo::base
