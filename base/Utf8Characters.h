#pragma once

#include <cstddef>
#include <string_view>

// Characters of UTF-8 text, for every place that cuts a text to a length or counts its
// characters. A well-formed UTF-8 sequence is one character; any other byte (a stray
// continuation byte, a sequence cut short, an overlong or surrogate form, a byte of another
// encoding) is a character of its own, so that counting never stalls and a cut between
// characters never splits a well-formed sequence.

namespace tamberlo::base {

// The length in bytes of the character that starts at text[at]: 1 to 4; 0 at the end.
constexpr std::size_t utf8CharacterLength(std::string_view text, std::size_t at) {
    if (at >= text.size())
        return 0;
    const auto lead = static_cast<unsigned char>(text[at]);
    if (lead < 0x80)
        return 1;
    // The range of the second byte narrows for E0, ED, F0 and F4 (no overlong forms, no
    // surrogates, nothing beyond U+10FFFF); C0, C1 and F5 to FF never start a character.
    std::size_t length = 0;
    unsigned char low = 0x80;
    unsigned char high = 0xBF;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        low = lead == 0xE0 ? 0xA0 : 0x80;
        high = lead == 0xED ? 0x9F : 0xBF;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        low = lead == 0xF0 ? 0x90 : 0x80;
        high = lead == 0xF4 ? 0x8F : 0xBF;
    } else {
        return 1;
    }
    if (text.size() - at < length)
        return 1;
    const auto second = static_cast<unsigned char>(text[at + 1]);
    if (second < low || second > high)
        return 1;
    for (std::size_t i = 2; i < length; ++i)
        if ((static_cast<unsigned char>(text[at + i]) & 0xC0) != 0x80)
            return 1;
    return length;
}

constexpr std::size_t utf8CharacterCount(std::string_view text) {
    std::size_t count = 0;
    for (std::size_t at = 0; at < text.size(); at += utf8CharacterLength(text, at))
        ++count;
    return count;
}

// The first `count` characters of `text` (all of it when it has fewer).
constexpr std::string_view firstUtf8Characters(std::string_view text, std::size_t count) {
    std::size_t at = 0;
    for (; count > 0 && at < text.size(); --count)
        at += utf8CharacterLength(text, at);
    return text.substr(0, at);
}

// Whether every byte of `text` belongs to a well-formed UTF-8 sequence.
constexpr bool isValidUtf8(std::string_view text) {
    for (std::size_t at = 0; at < text.size();) {
        const std::size_t length = utf8CharacterLength(text, at);
        if (length == 1 && static_cast<unsigned char>(text[at]) >= 0x80)
            return false;
        at += length;
    }
    return true;
}

} // namespace tamberlo::base
