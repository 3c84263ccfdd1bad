/*
 * Turns a message request into the runtime's modal box data and runs it, returning the bit of the
 * pressed button.
 */
#include "framework/errors/SystemMessageBox.h"

#include "runtime/window/ModalBox.h"

#include <string>

namespace tamberlo {

ButtonSet showSystemMessageBox(std::string_view text, std::string_view caption,
                               std::string_view icon, ButtonSet buttons, ButtonSet defaultButton,
                               std::int32_t style) {
    toolkit::BoxData box;
    box.caption = std::string(caption);
    box.text = std::string(text);
    for (char& c : box.text)
        if (c == '|')
            c = '\n';
    box.icon = std::string(icon);
    // Only bits 0 to 7 name buttons, so a set without any of them falls back to OK.
    if ((buttons & 0xFF) == 0)
        buttons = ButtonOk;
    for (int bit = 0; bit < 8; ++bit)
        if (ButtonSet button = 1 << bit; buttons & button)
            box.buttons.push_back({button, std::string(systemBoxLabel(button))});
    auto bits = static_cast<std::uint32_t>(defaultButton);
    // x & (~x + 1) keeps only the lowest set bit: 6 gives 2, while 0 gives 0, which matches no
    // button.
    auto wanted = static_cast<ButtonSet>(bits & (~bits + 1)); // its lowest bit
    if (wanted & buttons & 0xFF)
        box.defaultButton = wanted;
    else if (buttons & ButtonOk)
        box.defaultButton = ButtonOk;
    box.systemModal = (style & MessageStyleSystemModal) != 0;
    box.selectableText = (style & MessageStyleSelectable) != 0;
    return RunModalBox(std::move(box));
}

} // namespace tamberlo
