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

    ControlDescription image = control(ControlType::Image, "?IMAGE", {}, 2, 4, 26, 28);
    image.number = MessageImageControl;
    window.controls.push_back(image);

    ControlDescription list =
        control(ControlType::List, "?LIST",
                "217L(2)|M~Message~S(255)@s255@42L(2)|M~Category~L(1)@s255@", 32, 4, 286, 71);
    list.number = MessageListControl;
    window.controls.push_back(list);

    // Left to right: "Button 1" is control 107, "Button 8" (the rightmost) control 100.
    for (int i = 1; i <= MessageButtonCount; ++i) {
        ControlDescription button =
            control(ControlType::Button, "?BUTTON" + std::to_string(i),
                    "Button " + std::to_string(i), 4 + 40 * (i - 1), 80, 36, 14);
        button.number = FirstMessageButton + MessageButtonCount - i;
        button.hidden = true;
        window.controls.push_back(button);
    }
    return window;
}

} // namespace

const WindowDescription& messageWindow() {
    static const WindowDescription* description = new WindowDescription(build());
    return *description;
}

} // namespace tamberlo
