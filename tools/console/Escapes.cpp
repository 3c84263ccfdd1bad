/*
 * Converts between raw bytes and the protocol's one-line text form. escapeLine writes only escapes
 * that unescapeField reads, so unescaping an escaped line always gives back the original bytes.
 */
#include "tools/console/Escapes.h"

#include "base/AsciiCharacters.h"

namespace tamberlo::console {

namespace {

// Either letter case is accepted; -1 marks a character that is not a hex digit.
int hexValue(char c) {
    if (base::isAsciiDigit(c))
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

} // namespace

std::optional<std::string> unescapeField(std::string_view field) {
    std::string result;
    // The result is never longer than the field, since each escape shrinks to one byte.
    result.reserve(field.size());
    for (std::size_t i = 0; i < field.size(); ++i) {
        if (field[i] != '\\') {
            result += field[i];
            continue;
        }
        // A field ending in a single backslash has nothing to escape and fails.
        if (++i == field.size())
            return std::nullopt;
        switch (field[i]) {
        case 't':
            result += '\t';
            break;
        case 'n':
            result += '\n';
            break;
        case '\\':
            result += '\\';
            break;
        case 'x': {
            // Two digits must follow the x: for "\x4", i is 1 and the size is 3, so 3 >= 3 rejects
            // it.
            if (i + 2 >= field.size())
                return std::nullopt;
            const int high = hexValue(field[i + 1]);
            const int low = hexValue(field[i + 2]);
            if (high < 0 || low < 0)
                return std::nullopt;
            result += static_cast<char>(high * 16 + low);
            // Together with the loop's ++i, this steps past both digits.
            i += 2;
            break;
        }
        default:
            return std::nullopt;
        }
    }
    return result;
}

std::string escapeLine(std::string_view line) {
    static constexpr char hex[] = "0123456789ABCDEF";
    std::string result;
    result.reserve(line.size());
    for (const char c : line) {
        const auto byte = static_cast<unsigned char>(c);
        // The backslash is doubled so that a literal backslash can't be taken for the start of an
        // escape.
        if (c == '\\') {
            result += "\\\\";
        } else if (c == '\t') {
            result += "\\t";
        } else if (c == '\n') {
            result += "\\n";
        } else if (byte < 0x20 || byte == 0x7F) {
            result += "\\x";
            result += hex[byte >> 4];
            result += hex[byte & 0x0F];
        } else {
            result += c;
        }
    }
    return result;
}

} // namespace tamberlo::console
