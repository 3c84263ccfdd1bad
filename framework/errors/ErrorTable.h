#pragma once

#include <cstdint>
#include <span>

namespace tamberlo {

// The built-in error table in its packed form: a 16-bit little-endian count, then per entry a
// 16-bit little-endian id, a severity byte, a length byte and the title, a length byte and the
// message. 52 entries; the bytes live for the whole run, so entries may refer into them.
std::span<const std::uint8_t> builtInErrorTable();

} // namespace tamberlo
