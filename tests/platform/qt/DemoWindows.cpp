#include "DemoWindows.h"

#include <stdexcept>

namespace tamberlo::demo {

namespace {

// The description's control with the fixed `number`, at the top level or inside an option or
// group; throws when the program's window no longer has it, so the demo cannot drift silently.
ControlDescription& find(std::vector<ControlDescription>& controls, int number) {
    for (ControlDescription& c : controls) {
        if (c.number == number)
            return c;
        for (ControlDescription& child : c.children)
            if (child.number == number)
                return child;
    }
    throw std::logic_error("the demo overrides control " + std::to_string(number) +
                           ", which the program's window does not number");
}

} // namespace

WindowDescription frameWindow(const std::string& iconPath) {
    WindowDescription frame = app::mainFrameDescription();
    // The program's icon is one of its own built-in resources, which the demo does not carry.
    frame.icon = iconPath;
    return frame;
}

WindowDescription childWindow(const std::string& imagePath) {
    WindowDescription child = app::calculatorWindowDescription();
    // The program maximises its calculator from its procedure as the window opens; the demo's
    // and the tests' procedures do not, so the description does.
    child.maximized = true;
    // The donation picture is a built-in resource of the program; the demo draws its own.
    find(child.controls, childImage).text = imagePath;
    // A coloured font, which the program's link gets only at run time, shows that colours reach
    // the widget.
    find(child.controls, childLink).font.value().color = 0xFF0000; // blue, red in the low byte
    return child;
}

WindowDescription plainWindow(const std::string& imagePath) {
    WindowDescription plain = app::aboutWindowDescription();
    // As in the calculator: the demo's own picture.
    find(plain.controls, plainImage).text = imagePath;
    // Not in the program's About window: a button that asks a message box, and a
    // left-justified entry, the one kind the program's windows lack.
    plain.controls.push_back(
        numbered(plainAsk, control(ControlType::Button, "?ASK", "&Ask", 212, 128, 35, 14)));
    plain.controls.push_back(
        numbered(plainNote, control(ControlType::Entry, "?NOTE", "n-10.2", 8, 100, 90, 13)));
    return plain;
}

} // namespace tamberlo::demo
