/*
 * Turns a picture text into a CompiledPicture: it splits off the kind letter and hands the rest to
 * the compiler for that kind (numeric, scientific, date, time, pattern, string or key-in).
 * compilePictureInto resets the header fields and otherwise leaves positions alone. compilePicture
 * runs it from a blank start and falls back to the blank picture on failure, and the final length
 * alone decides validity.
 */
#include "runtime/picture/CompilePicture.h"

#include "runtime/picture/DateTimePicture.h"
#include "runtime/picture/Format.h"
#include "runtime/picture/KeyInPicture.h"
#include "runtime/picture/NumericPictureSyntax.h"
#include "runtime/picture/NumericTemplate.h"
#include "runtime/picture/PatternPicture.h"
#include "runtime/picture/PictureText.h"
#include "runtime/picture/ScientificPicture.h"

namespace tamberlo {

namespace {

// "S5": a width, then nothing but blanks.
bool compileStringPicture(std::string_view rest, CompiledPicture& picture) {
    // A width of zero or less, or any non-blank after it, rejects the picture, so "S5  " is
    // accepted and "S5x" is not.
    std::size_t at = 0;
    int width = readPictureLength(rest, at);
    if (width <= 0 || rest.find_first_not_of(' ', at) != std::string_view::npos)
        return false;
    picture.kind = PictureKind::String;
    picture.valueType = ValueType::Text;
    picture.length = static_cast<std::uint8_t>(width);
    return true;
}

bool compileNumericPicture(std::string_view rest, CompiledPicture& picture, TemplateShape* shape) {
    auto syntax = parseNumericPicture(rest);
    if (!syntax.valid)
        return false;
    auto laidOut = buildNumericTemplate(syntax, picture);
    // The shape is written only when the numeric syntax parsed, so the caller's shape stays as it
    // was for an invalid picture.
    if (shape)
        *shape = laidOut;
    return true;
}

} // namespace

bool compilePictureInto(std::string_view pictureText, CompiledPicture& picture,
                        TemplateShape* numericShape) {
    auto text = splitPictureText(pictureText);
    // Header fields get their defaults before the validity check, so they are set even when the
    // split fails; the positions are left as they were.
    picture.kind = PictureKind::Numeric;
    picture.valueType = ValueType::Decimal;
    picture.blankWhenZero = text.blankWhenZero;
    picture.length = 0;
    picture.centuryWindow = 0;
    picture.pictureNumber = 0;
    if (!text.valid)
        return false;
    bool valid = false;
    switch (text.kind) {
    case 'N':
        valid = compileNumericPicture(text.rest(), picture, numericShape);
        break;
    case 'E':
        valid = compileScientificPicture(text.rest(), picture);
        break;
    case 'D':
        // The date and time units start from a blank picture, as compilePicture gives them.
        picture.positions = blankPicture.positions;
        valid = compileDatePicture(text.rest(), picture);
        break;
    case 'T':
        picture.positions = blankPicture.positions;
        valid = compileTimePicture(text.rest(), picture);
        break;
    case 'P':
        valid = compilePatternPicture(text.body, picture);
        break;
    case 'S':
        valid = compileStringPicture(text.rest(), picture);
        break;
    case 'K':
        valid = compileKeyInPicture(text.body, picture);
        break;
    default:
        break;
    }
    // A compiler that reports failure may already have set a length, and clearing it keeps the
    // return value and valid() in agreement.
    if (!valid)
        picture.length = 0;
    return picture.length != 0;
}

CompiledPicture compilePicture(std::string_view pictureText) {
    CompiledPicture picture = blankPicture;
    // Going back to the blank picture discards whatever a failed compiler wrote into the
    // positions.
    if (!compilePictureInto(pictureText, picture))
        picture = blankPicture;
    return picture;
}

} // namespace tamberlo
