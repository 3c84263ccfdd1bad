/*
 * Measures UTF-8 characters byte by byte: characterLength sizes one character, and characterCount
 * and firstCharacters step through a text with it, always advancing at least one byte, so their
 * loops always end.
 */
#include "app/TextCharacters.h"

namespace tamberlo::app {

std::size_t characterLength(std::string_view text, std::size_t at) {
    if (at >= text.size())
        return 0;
    auto byte = static_cast<unsigned char>(text[at]);
    std::size_t length = byte >= 0xF0 && byte <= 0xF4   ? 4
                         : byte >= 0xE0                 ? 3
                         : byte >= 0xC2 && byte <= 0xDF ? 2
                                                        : 1;
    // A lead byte of 0xF5 or above, or a sequence cut short by the text's end, counts as one byte;
    // e.g. 0xE2 as the last byte gives 1, not 3.
    if (byte >= 0xF5 || at + length > text.size())
        return 1;
    for (std::size_t i = 1; i < length; ++i)
        if ((static_cast<unsigned char>(text[at + i]) & 0xC0) != 0x80)
            return 1;
    return length;
}

std::size_t characterCount(std::string_view text) {
    std::size_t count = 0;
    for (std::size_t at = 0; at < text.size(); at += characterLength(text, at))
        ++count;
    return count;
}

std::string_view firstCharacters(std::string_view text, std::size_t count) {
    std::size_t at = 0;
    for (; count > 0 && at < text.size(); --count)
        at += characterLength(text, at);
    return text.substr(0, at);
}

} // namespace tamberlo::app
