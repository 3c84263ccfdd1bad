#pragma once

#include "runtime/decimal/WorkingDecimal.h"
#include "runtime/picture/CompiledPicture.h"
#include "runtime/picture/MonthNames.h"
#include "runtime/picture/NumericFill.h"

#include <cstddef>
#include <string_view>

namespace tamberlo {

// A picture compiled for showing values in an entry control.
struct EntryPicture {
    CompiledPicture picture;
    TemplateShape shape;
    // The grouping and the decimal character are the same: grouping characters are left out
    // of the shown text, which could not be read back otherwise.
    bool hideGrouping = false;
};

void compileEntryPicture(std::string_view pictureText, EntryPicture& out);

// The most bytes a value shows in: at most maxPictureLength characters, of which only a month
// name and an AM/PM text may take more than a byte each (a number's text is ASCII).
inline constexpr std::size_t maxEntryShownLength =
    maxPictureLength + 3 * (monthNameCapacity + amPmCapacity);

// What an entry shows for a value: the value through the picture with the positions that stay
// empty left out (fill before the first digit, the sign position of a positive value), but with
// the currency text and the separators between digits as shown, spaces included. Text through a
// numeric entry template reads back as the same value. Pictures of other kinds show the value
// through the picture without surrounding blanks; an invalid picture shows nothing. Writes at
// most maxEntryShownLength bytes to `out` and returns the count.
std::size_t entryShownText(const EntryPicture& picture, const WorkingDecimal& value, char* out);

} // namespace tamberlo
