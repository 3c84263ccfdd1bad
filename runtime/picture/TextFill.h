#pragma once

#include "base/Utf8Characters.h"
#include "runtime/decimal/DecimalText.h"
#include "runtime/picture/CompiledPicture.h"

#include <cstddef>
#include <cstring>
#include <string_view>

namespace tamberlo {

// String and key-in pictures show the value's text cut or padded with spaces to their width in
// characters: a UTF-8 sequence is one character ("s5" shows a five-letter currency symbol whole)
// and is never split. Writes at most maxFormattedLength bytes to `out` and returns the count.
inline std::size_t fillTextPicture(const CompiledPicture& picture, std::string_view text,
                                   char* out) {
    const std::string_view shown = base::firstUtf8Characters(text, picture.length);
    const std::size_t padding = picture.length - base::utf8CharacterCount(shown);
    if (!shown.empty())
        std::memcpy(out, shown.data(), shown.size());
    std::memset(out + shown.size(), ' ', padding);
    return shown.size() + padding;
}

// A number given to a text picture shows its plain form ("-1234.5"): the text filling step
// knows no sign or point.
inline std::size_t fillPlainText(const CompiledPicture& picture, const WorkingDecimal& value,
                                 char* out) {
    char text[maxPlainTextLength];
    return fillTextPicture(picture, {text, writePlainText(value, text)}, out);
}

} // namespace tamberlo
