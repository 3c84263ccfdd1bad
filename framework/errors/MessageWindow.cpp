/*
 * Builds the message window's description once: an image, a two-column list and eight hidden
 * buttons in a row along the bottom, numbered from right to left.
 */
#include "framework/errors/MessageWindow.h"

#include <string>

namespace tamberlo {
namespace {

WindowDescription build() {
    WindowDescription window;
    window.label = "MessageWindow";
    window.title = "Error";
    window.font.face = "MS Sans Serif";
    window.font.points = 8;
    window.width = 320;
    window.height = 96;
    window.centred = true;
    window.systemMenu = true;
    window.modal = true;

    window.controls.push_back(
        numbered(MessageImageControl, control(ControlType::Image, "?IMAGE", {}, 2, 4, 26, 28)));
    window.controls.push_back(numbered(
        MessageListControl,
        control(ControlType::List, "?LIST",
                "217L(2)|M~Message~S(255)@s255@42L(2)|M~Category~L(1)@s255@", 32, 4, 286, 71)));

    // Left to right: "Button 1" is control 107, "Button 8" (the rightmost) control 100.
    for (int i = 1; i <= MessageButtonCount; ++i) {
        // Button i sits at x = 4 + 40(i - 1) and is numbered 107 - (i - 1): i = 1 is control 107
        // at x 4, and i = 8 is control 100 at x 284.
        ControlDescription button =
            numbered(FirstMessageButton + MessageButtonCount - i,
                     control(ControlType::Button, "?BUTTON" + std::to_string(i),
                             "Button " + std::to_string(i), 4 + 40 * (i - 1), 80, 36, 14));
        button.hidden = true;
        window.controls.push_back(button);
    }
    return window;
}

} // namespace

const WindowDescription& messageWindow() {
    // Allocated on the heap and never deleted, so the reference stays valid through process exit.
    static const WindowDescription* description = new WindowDescription(build());
    return *description;
}

} // namespace tamberlo
