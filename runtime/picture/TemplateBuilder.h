#pragma once

#include "base/Utf8Characters.h"
#include "runtime/picture/CompiledPicture.h"

#include <cstddef>
#include <string_view>

namespace tamberlo {

// Appends positions to a date or time template, never beyond `capacity` characters: a regional
// format that asks for more simply stops growing. A separator character of UTF-8 text takes a
// position for each of its bytes and counts as one character; it is added whole or not at all.
class TemplateBuilder {
public:
    TemplateBuilder(CompiledPicture& picture, PictureKind kind, std::size_t capacity)
        : m_picture(picture), m_capacity(capacity) {
        m_picture = CompiledPicture{};
        m_picture.kind = kind;
        m_picture.valueType = ValueType::Integer;
    }

    void add(PositionRole role, char fill) {
        if (m_characters >= m_capacity || m_picture.length >= maxPictureLength)
            return;
        m_picture.positions[m_picture.length++] = {fill, role};
        ++m_characters;
    }
    void separator(char c) { add(PositionRole::Separator, c); }
    // Separator positions for every character of `text`, each whole.
    void separators(std::string_view text) {
        for (std::size_t at = 0, size = 0; at < text.size(); at += size) {
            size = base::utf8CharacterLength(text, at);
            if (m_characters >= m_capacity || m_picture.length + size > maxPictureLength)
                return;
            for (std::size_t i = 0; i < size; ++i)
                m_picture.positions[m_picture.length++] = {text[at + i], PositionRole::Separator};
            ++m_characters;
        }
    }
    void literal(char c) { add(PositionRole::Literal, c); }
    // Two digit positions: the first with `firstFill` (a space hides a leading zero), the
    // second "0".
    void twoDigits(PositionRole role, char firstFill) {
        add(role, firstFill);
        add(role, '0');
    }
    void digits(PositionRole role, int count) {
        for (int i = 0; i < count; ++i)
            add(role, '0');
    }
    void monthLetters(int count) {
        for (int i = 0; i < count; ++i)
            add(PositionRole::MonthLetter, ' ');
    }
    // An AmPm position and the position that prints the second letter of the AM/PM text.
    void amPm() {
        add(PositionRole::AmPm, 'A');
        add(PositionRole::Literal, 'M');
    }

private:
    CompiledPicture& m_picture;
    std::size_t m_capacity;
    std::size_t m_characters = 0;
};

} // namespace tamberlo
