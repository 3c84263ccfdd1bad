/*
 * Converts between a control's bound variable and text. Text variables are read and written as
 * their raw fixed-size bytes, while numeric ones go through the calling thread's decimal stack.
 */
#include "runtime/window/VariableDisplay.h"

#include "base/TrimBlanks.h"
#include "runtime/decimal/DecimalStack.h"
#include "runtime/picture/Format.h"

#include <algorithm>
#include <array>
#include <cstring>

namespace tamberlo {
namespace {

std::string_view textOf(const UseVariable& variable) {
    return {static_cast<const char*>(variable.address), variable.size};
}

} // namespace

std::string formatVariable(const UseVariable& variable, std::string_view picture) {
    if (!variable.bound())
        return {};
    if (variable.type == VariableType::Text) {
        if (picture.empty())
            return std::string(textOf(variable));
        return FORMAT(textOf(variable), picture);
    }
    pushVariable(variable);
    // The buffer is zero-filled and one byte longer than the widest formatted value, so the result
    // ends at the first zero byte.
    std::array<char, maxFormattedLength + 1> buffer{};
    popFormatted(buffer.data(), buffer.size(), picture);
    return std::string(buffer.data());
}

std::string formatVariableTrimmed(const UseVariable& variable, std::string_view picture) {
    std::string shown = formatVariable(variable, picture);
    return std::string(base::trimBlanks(shown));
}

bool variableEquals(const UseVariable& variable, std::string_view value) {
    if (!variable.bound())
        return false;
    if (variable.type == VariableType::Text) {
        return base::trimTrailingBlanks(textOf(variable)) == base::trimTrailingBlanks(value);
    }
    pushVariable(variable);
    pushText(value);
    return compareDecimals() == 0;
}

void assignVariable(const UseVariable& variable, std::string_view value) {
    if (!variable.bound())
        return;
    if (variable.type == VariableType::Text) {
        auto* target = static_cast<char*>(variable.address);
        // Text longer than the variable is cut off, and shorter text is padded with blanks: "ab"
        // stored into a 5-byte variable becomes "ab   ".
        std::size_t length = std::min<std::size_t>(value.size(), variable.size);
        std::memcpy(target, value.data(), length);
        std::memset(target + length, ' ', variable.size - length);
        return;
    }
    // A numeric variable takes the value parsed from the text and stored through the decimal
    // stack.
    pushText(value);
    storeVariable(variable);
}

} // namespace tamberlo
