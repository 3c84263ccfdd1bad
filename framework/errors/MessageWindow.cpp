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

    ControlDescription image;
    image.type = ControlType::Image;
    image.label = "?IMAGE";
    image.number = MessageImageControl;
    image.x = 2;
    image.y = 4;
    image.width = 26;
    image.height = 28;
    window.controls.push_back(image);

    ControlDescription list;
    list.type = ControlType::List;
    list.label = "?LIST";
    list.number = MessageListControl;
    list.text = "217L(2)|M~Message~S(255)@s255@42L(2)|M~Category~L(1)@s255@";
    list.x = 32;
    list.y = 4;
    list.width = 286;
    list.height = 71;
    window.controls.push_back(list);

    // Left to right: "Button 1" is control 107, "Button 8" (the rightmost) control 100.
    for (int i = 1; i <= MessageButtonCount; ++i) {
        ControlDescription button;
        button.type = ControlType::Button;
        button.label = "?BUTTON" + std::to_string(i);
        button.text = "Button " + std::to_string(i);
        button.number = FirstMessageButton + MessageButtonCount - i;
        button.x = 4 + 40 * (i - 1);
        button.y = 80;
        button.width = 36;
        button.height = 14;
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
