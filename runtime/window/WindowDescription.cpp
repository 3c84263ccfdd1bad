/*
 * Builds control descriptions: control() sets type, label, text and geometry and leaves every
 * other field at its default; numbered() returns the copy with a fixed number.
 */
#include "runtime/window/WindowDescription.h"

namespace tamberlo {

ControlDescription control(ControlType type, std::string label, std::string text, int x, int y,
                           int width, int height) {
    ControlDescription c;
    c.type = type;
    c.label = std::move(label);
    c.text = std::move(text);
    c.x = x;
    c.y = y;
    c.width = width;
    c.height = height;
    return c;
}

ControlDescription numbered(int number, ControlDescription control) {
    control.number = number;
    return control;
}

} // namespace tamberlo
