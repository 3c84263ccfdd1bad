#pragma once

#include "runtime/decimal/DigitString.h"
#include "runtime/picture/CompiledPicture.h"
#include "runtime/picture/NumericFill.h"

#include <cstdint>

namespace tamberlo {

// The fill of the numeric template that amounts are almost always shown through ("n-15.2",
// "@N~kr~-17.`2": blank fill, grouping, decimal places, sign and currency at the ends) done
// directly from the template's layout instead of position by position: the integer digits are
// written from the units digit leftwards, the fraction after the separator, and the leading
// currency and sign before the first digit. It gives exactly what the general fill
// (fillNumericPositions) gives for such a template and a decimal value's digit string.
//
// A layout is read once from a compiled template; templates of another shape (zero or asterisk
// fill, an implied decimal point, blank when zero, no integer digit position) are not plain and
// take the general fill.
struct PlainNumericLayout {
    bool plain = false;
    std::uint8_t leading = 0;  // currency and sign positions before the integer area
    std::uint8_t units = 0;    // the units digit's position
    std::uint8_t integers = 0; // digit positions of the integer area (I)
    std::uint8_t groups = 0;   // grouping positions of the integer area (G)
    std::uint8_t fractions = 0;
};

PlainNumericLayout plainNumericLayout(const CompiledPicture& picture, const TemplateShape& shape);

// Writes picture.length characters for a digit string of the form toDigitString gives (the
// integer digits without leading zeros, or a single "0"). Returns false, having written nothing
// of use, for a value that overflows the template or holds a byte that is not a digit: the
// general fill shows those.
bool fillPlainNumeric(const CompiledPicture& picture, const PlainNumericLayout& layout,
                      const DigitString& number, char* out);

} // namespace tamberlo
