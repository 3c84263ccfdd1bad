/*
 * Turns a message-box request into what is shown: boxIcon reads the icon designator,
 * boxButtonLabel names single button bits, and arrangeBox uses that table while ordering the
 * buttons and settling the default.
 */
#include "platform/qt/BoxRules.h"

#include <algorithm>

namespace tamberlo::qt {

BoxIcon boxIcon(std::string_view designator) {
    if (designator.empty())
        return BoxIcon::None;
    if (designator.size() != 4 || static_cast<unsigned char>(designator[0]) != 0xFF ||
        static_cast<unsigned char>(designator[1]) != 0x01)
        return BoxIcon::Unknown;
    // The last two bytes form the number, low byte first: FF 01 02 7F gives 0x7F02, Stop.
    unsigned number = static_cast<unsigned char>(designator[2]) |
                      (static_cast<unsigned>(static_cast<unsigned char>(designator[3])) << 8);
    switch (number) {
    case 0x7F02:
        return BoxIcon::Stop;
    case 0x7F03:
        return BoxIcon::Question;
    case 0x7F04:
        return BoxIcon::Warning;
    case 0x7F05:
        return BoxIcon::Information;
    default:
        return BoxIcon::Unknown;
    }
}

std::string boxButtonLabel(std::int32_t bit) {
    switch (bit) {
    case 1:
        return "OK";
    case 2:
        return "&Yes";
    case 4:
        return "&No";
    case 8:
        return "&Abort";
    case 16:
        return "&Retry";
    case 32:
        return "&Ignore";
    case 64:
        return "Cancel";
    case 128:
        return "&Help";
    default:
        return {};
    }
}

toolkit::BoxData arrangeBox(toolkit::BoxData box) {
    std::replace(box.text.begin(), box.text.end(), '|', '\n');
    if (box.buttons.empty())
        box.buttons.push_back({1, {}});
    // Ids compare unsigned, so a negative id sorts after Help (128); the sort is stable, so equal
    // ids keep their given order.
    std::stable_sort(box.buttons.begin(), box.buttons.end(),
                     [](const toolkit::BoxButton& a, const toolkit::BoxButton& b) {
                         return static_cast<std::uint32_t>(a.id) < static_cast<std::uint32_t>(b.id);
                     });
    for (toolkit::BoxButton& button : box.buttons)
        if (button.label.empty())
            button.label = boxButtonLabel(button.id);
    auto shown = [&box](std::int32_t id) {
        return std::any_of(box.buttons.begin(), box.buttons.end(),
                           [id](const toolkit::BoxButton& b) { return b.id == id; });
    };
    // The default names its button by its lowest bit.
    auto bits = static_cast<std::uint32_t>(box.defaultButton);
    // x & -x keeps the lowest set bit: a default of 6 (Yes and No) gives 2, Yes. Unsigned
    // arithmetic keeps INT_MIN from overflowing.
    auto wanted = static_cast<std::int32_t>(bits & (~bits + 1));
    if (wanted != 0 && shown(wanted))
        box.defaultButton = wanted;
    else
        box.defaultButton = shown(1) ? 1 : 0;
    return box;
}

} // namespace tamberlo::qt
