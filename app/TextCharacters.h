#pragma once

#include <cstddef>
#include <string_view>

// Counting characters in texts that come from the user's regional settings. Those texts are in
// the locale's encoding: in a UTF-8 locale one character ("€", a no-break space) takes several
// bytes. A well-formed UTF-8 sequence counts as one character; any other byte counts as one
// character of its own, so texts in a single-byte encoding count byte by byte.

namespace tamberlo::app {

// The length in bytes of the character that starts text[at]; 0 at the end of the text.
std::size_t characterLength(std::string_view text, std::size_t at);

std::size_t characterCount(std::string_view text);

// The first `count` characters of `text` (all of it when it is shorter); never ends inside a
// character.
std::string_view firstCharacters(std::string_view text, std::size_t count);

} // namespace tamberlo::app
