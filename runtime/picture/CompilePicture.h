#pragma once

#include "runtime/picture/CompiledPicture.h"
#include "runtime/picture/NumericFill.h"

#include <string_view>

namespace tamberlo {

// Compiles a picture text ("n-15.2", "@N~kr~-17.`2", "s5", "D18", ...). Never fails: an
// invalid picture yields length 0.
CompiledPicture compilePicture(std::string_view pictureText);

// compilePicture without the blank start: writes every field of `picture` and its first
// `length` positions, leaving the positions after them as they were. Returns false for an
// invalid picture (length 0). For a numeric picture, also gives its template's shape.
bool compilePictureInto(std::string_view pictureText, CompiledPicture& picture,
                        TemplateShape* numericShape = nullptr);

} // namespace tamberlo
