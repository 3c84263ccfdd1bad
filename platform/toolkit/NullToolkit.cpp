/*
 * Answers the null toolkit's sizes: text measured from its character count and font points, and a
 * fixed screen.
 */
#include "platform/toolkit/NullToolkit.h"

#include <algorithm>

namespace tamberlo::toolkit {

Size NullToolkit::naturalSize(ControlKind kind, std::string_view text, const Font& font) {
    // Every '&' is dropped, so "&OK" counts 2 characters: 8 by 8 units at 8 points or less, and 16
    // by 14 as a button.
    int characters = static_cast<int>(text.size() - std::count(text.begin(), text.end(), '&'));
    int scale = font.points > 8 ? font.points : 8;
    int width = characters * 4 * scale / 8;
    int height = 8 * scale / 8;
    switch (kind) {
    case ControlKind::Button:
        return {width + 8, height + 6};
    case ControlKind::Radio:
    case ControlKind::Check:
        return {width + 12, height + 2};
    case ControlKind::Entry:
        return {width + 4, height + 4};
    default:
        return {width, height};
    }
}

Rect NullToolkit::workArea() {
    return {0, 0, 640, 400};
}

Size NullToolkit::cascadeOffset() {
    return {8, 12};
}

} // namespace tamberlo::toolkit
