/*
 * Splits a picture's text, after an optional "@", into its uppercased kind letter, its body and a
 * trailing "B" read as blank when zero.
 */
#include "runtime/picture/PictureText.h"

#include "base/AsciiCharacters.h"

namespace tamberlo {

const CompiledPicture blankPicture{};

PictureText splitPictureText(std::string_view text) {
    PictureText picture;
    if (!text.empty() && text.front() == '@')
        text.remove_prefix(1);
    if (text.empty() || text.size() > maxPictureLength)
        return picture;
    if (text.back() == 'B' || text.back() == 'b') {
        picture.blankWhenZero = true;
        text.remove_suffix(1);
    }
    // A kind letter alone is invalid, and body still begins with that letter.
    if (text.size() < 2)
        return picture;
    char kind = text.front();
    picture.kind = base::asciiUpper(kind);
    picture.body = text;
    picture.valid = true;
    return picture;
}

} // namespace tamberlo
