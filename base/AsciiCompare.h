#pragma once

#include "base/AsciiCharacters.h"

#include <cstddef>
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

} // namespace tamberlo::base
