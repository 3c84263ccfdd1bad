#pragma once

#include "base/Utf8Characters.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

// The texts that date and time pictures print: month names, month abbreviations and the AM/PM
// texts. Built-in English values; the environment file may replace them at start-up.

namespace tamberlo {

// A text of at most Characters characters held in place, so that the tables copy without
// allocating. A character is a UTF-8 sequence (base/Utf8Characters.h), so it holds up to four
// bytes for each.
template <std::size_t Characters>
class FixedText {
public:
    FixedText() = default;
    FixedText(std::string_view text) { assign(text); }

    // Keeps the first Characters characters of `text`.
    void assign(std::string_view text) {
        text = base::firstUtf8Characters(text, Characters);
        m_size = static_cast<std::uint8_t>(text.size());
        for (std::size_t i = 0; i < m_size; ++i)
            m_chars[i] = text[i];
    }
    std::string_view view() const { return {m_chars.data(), m_size}; }

private:
    std::array<char, 4 * Characters> m_chars{};
    std::uint8_t m_size = 0;
};

// In characters.
inline constexpr std::size_t monthNameCapacity = 12;
inline constexpr std::size_t monthAbbreviationCapacity = 3;
inline constexpr std::size_t amPmCapacity = 2;

struct MonthNames {
    std::array<FixedText<monthNameCapacity>, 12> months;
    std::array<FixedText<monthAbbreviationCapacity>, 12> abbreviations;
    FixedText<amPmCapacity> amText;
    FixedText<amPmCapacity> pmText;

    // "January".."December", "Jan".."Dec", "AM", "PM".
    static MonthNames builtIn();
};

} // namespace tamberlo
