/*
 * Dispatches the common filling step by picture kind. String and key-in pictures, dates and times
 * go to their own fillers. Blank-when-zero values become spaces, scientific pictures take their
 * own filler, and every other kind is filled position by position. A numeric template's shape may
 * be handed in already counted; otherwise it is counted from the positions.
 */
#include "runtime/picture/FormatDigits.h"
#include "runtime/picture/DateTimePicture.h"
#include "runtime/picture/Format.h"
#include "runtime/picture/NumericFill.h"
#include "runtime/picture/ScientificPicture.h"
#include "runtime/picture/TextFill.h"

#include <algorithm>
#include <cstring>

namespace tamberlo {

std::size_t formatDigits(const CompiledPicture& picture, std::string_view digits, int pointPosition,
                         bool negative, char* out) {
    // The shape is counted afresh here, because no shape is supplied.
    return formatDigits(picture, nullptr, digits, pointPosition, negative, out);
}

std::size_t formatDigits(const CompiledPicture& picture, const TemplateShape* numericShape,
                         std::string_view digits, int pointPosition, bool negative, char* out) {
    // An invalid picture writes nothing, which gives FORMAT its empty text.
    if (!picture.valid())
        return 0;
    switch (picture.kind) {
    case PictureKind::String:
    case PictureKind::KeyIn:
        return fillTextPicture(picture, digits, out);
    case PictureKind::Date:
        return fillDatePicture(picture, digits, pointPosition, out);
    case PictureKind::Time:
        return fillTimePicture(picture, digits, pointPosition, out);
    default:
        break;
    }
    // Zero before any rounding: a value that only rounds to zero is still shown.
    if (picture.blankWhenZero &&
        std::all_of(digits.begin(), digits.end(), [](char c) { return c < '1' || c > '9'; })) {
        // Any byte outside 1 to 9 counts as zero, so "000", "0.00" and even an empty digit string
        // are blanked.
        std::memset(out, ' ', picture.length);
        return picture.length;
    }
    if (picture.kind == PictureKind::Scientific) {
        fillScientific(picture, digits, pointPosition, negative, out);
    } else {
        // A supplied shape is used only for Numeric pictures. Other kinds count their shape here,
        // over the whole length.
        const auto shape = picture.kind == PictureKind::Numeric && numericShape
                               ? *numericShape
                               : shapeOf(picture, picture.length);
        fillNumericPositions(picture, shape, picture.length, digits, pointPosition, negative, out);
    }
    // Every branch below the blank check writes exactly picture.length bytes.
    return picture.length;
}

} // namespace tamberlo
