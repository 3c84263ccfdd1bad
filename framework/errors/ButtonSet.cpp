/*
 * Maps a single button bit of a ButtonSet to its label, with one table for the message window and
 * one for the system message box. It also reads an icon designator's leading digits as a number. A
 * value with no bit or with several bits set finds no index and gets an empty label.
 */
#include "framework/errors/ButtonSet.h"

#include <array>

namespace tamberlo {
namespace {

constexpr std::array<std::string_view, 8> windowLabels = {"O&k",    "&Yes",    "&No",     "&Abort",
                                                          "&Retry", "&Ignore", "&Cancel", "&Help"};
constexpr std::array<std::string_view, 8> boxLabels = {"OK",     "&Yes",    "&No",    "&Abort",
                                                       "&Retry", "&Ignore", "Cancel", "&Help"};

// The bit's position, or -1 for anything but one of the eight button bits.
int bitIndex(ButtonSet button) {
    for (int i = 0; i < 8; ++i)
        if (button == (1 << i))
            return i;
    return -1;
}

} // namespace

std::string_view messageWindowLabel(ButtonSet button) {
    int i = bitIndex(button);
    return i < 0 ? std::string_view() : windowLabels[static_cast<std::size_t>(i)];
}

std::string_view systemBoxLabel(ButtonSet button) {
    int i = bitIndex(button);
    return i < 0 ? std::string_view() : boxLabels[static_cast<std::size_t>(i)];
}

std::int32_t iconNumber(std::string_view designator) {
    std::int64_t value = 0;
    for (char c : designator) {
        // Digits are read up to the first other character: "42x" gives 42, and "" or "x" gives 0.
        // Checking before each multiply bounds the value: anything up to 100000000 grows to at
        // most 1000000009, which fits in 32 bits, and the next digit then ends the loop.
        if (c < '0' || c > '9' || value > 100000000)
            break;
        value = value * 10 + (c - '0');
    }
    return static_cast<std::int32_t>(value);
}

} // namespace tamberlo
