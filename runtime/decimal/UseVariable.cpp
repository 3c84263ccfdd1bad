/*
 * Moves a use variable's value between its memory and the calling thread's decimal stack, choosing
 * the push or the store by the variable's type. pushVariable reads the bytes at the address and
 * pushes a number or text. storeVariable pops the top and writes it back in the variable's own
 * form. An unbound variable pushes zero or only pops.
 */
#include "runtime/decimal/UseVariable.h"

#include "runtime/decimal/DecimalStack.h"

#include <algorithm>
#include <cstring>
#include <string_view>

namespace tamberlo {

void pushVariable(const UseVariable& variable) {
    const void* address = variable.address;
    // An unbound variable still pushes a value, so a caller that pops afterwards keeps the stack
    // depth it expects.
    if (!address) {
        pushLong(0);
        return;
    }
    switch (variable.type) {
    case VariableType::Decimal:
        pushDecimal(address, variable.size, variable.places);
        return;
    case VariableType::PackedDecimal:
        pushPackedDecimal(address, variable.size, variable.places);
        return;
    case VariableType::Byte:
        pushLong(*static_cast<const std::uint8_t*>(address));
        return;
    case VariableType::Long: {
        std::int32_t value;
        // memcpy reads the 32 bits without needing the address to be aligned for an int32.
        std::memcpy(&value, address, sizeof value);
        pushLong(value);
        return;
    }
    case VariableType::Real: {
        double value;
        std::memcpy(&value, address, sizeof value);
        pushReal(value);
        return;
    }
    case VariableType::Text:
        pushText(std::string_view(static_cast<const char*>(address), variable.size));
        return;
    }
    // A type outside the enumerators leaves the switch and pushes zero, as an unbound variable
    // does.
    pushLong(0);
}

void storeVariable(const UseVariable& variable) {
    void* address = variable.address;
    if (!address) {
        popTruth();
        return;
    }
    switch (variable.type) {
    case VariableType::Decimal:
        storeDecimal(address, variable.size, variable.places);
        return;
    case VariableType::PackedDecimal:
        storePackedDecimal(address, variable.size, variable.places);
        return;
    // Only the low 8 bits are kept: 300 stores 44, and -1 stores 255.
    case VariableType::Byte:
        *static_cast<std::uint8_t*>(address) =
            static_cast<std::uint8_t>(static_cast<std::uint32_t>(popLong()) & 0xFF);
        return;
    case VariableType::Long: {
        std::int32_t value = popLong();
        std::memcpy(address, &value, sizeof value);
        return;
    }
    case VariableType::Real: {
        double value = popReal();
        std::memcpy(address, &value, sizeof value);
        return;
    }
    case VariableType::Text: {
        char text[80]; // the plain form of any working decimal fits
        popText(text, sizeof text);
        // Shorter text is padded with blanks up to size, and longer text keeps its first size
        // characters: "12.5" into 6 bytes becomes "12.5" followed by two blanks.
        auto length = std::min<std::size_t>(std::strlen(text), variable.size);
        std::memcpy(address, text, length);
        std::memset(static_cast<char*>(address) + length, ' ', variable.size - length);
        return;
    }
    }
    // A type outside the enumerators pops the value without storing it.
    popTruth();
}

} // namespace tamberlo
