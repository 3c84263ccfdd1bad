#pragma once

#include "platform/toolkit/ToolkitTypes.h"
#include "runtime/window/ControlType.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// Window descriptions as data. A procedure declares its window from one of these; the runtime
// numbers the controls 1, 2, 3 ... in description order, an option's or group's children right
// after it, skipping the numbers that controls have fixed (numbered()), and the menu bar and its
// menus and items -1, -2, ... in the order of the menu tree.

namespace tamberlo {

// Kinds, alignments and fonts are the toolkit's own types (platform/toolkit/ToolkitTypes.h), so
// that a description reaches the toolkit without translation.
using WindowKind = toolkit::WindowKind;
using Justification = toolkit::Justification;
using FontDescription = toolkit::Font;

inline constexpr int naturalSize = -1; // a width or height the toolkit chooses

struct ControlDescription {
    ControlType type = ControlType::Prompt;
    std::string label; // "?NAME", how tools find the control
    // The caption of a prompt, string, button, option, group, radio button or check box; the
    // picture of an entry or of a string that shows a variable; an image's file name.
    std::string text;
    std::string value; // a radio button's value: what choosing it assigns to the option's variable
    int x = 0;
    int y = 0;
    int width = naturalSize;
    int height = naturalSize;
    int number = 0; // a fixed control number; 0 = numbered by position
    bool hidden = false;
    bool disabled = false;
    bool readOnly = false;
    bool boxed = false;
    bool defaultButton = false;
    bool imm = false; // reports mouse events
    Justification justification = Justification::Left;
    int offset = 0;
    std::optional<FontDescription> font;
    std::string cursor;
    int standardAction = 0;
    std::vector<ControlDescription> children; // of an option or group
};

// A control of `type` labelled `label`, with its text (caption, picture or file name), at x, y,
// `width` by `height` dialog units (naturalSize: the toolkit's choice); everything else as
// ControlDescription has it.
ControlDescription control(ControlType type, std::string label, std::string text = {}, int x = 0,
                           int y = 0, int width = naturalSize, int height = naturalSize);
// The control with a fixed number, for controls that code refers to by a named constant: no
// control added around it moves it.
ControlDescription numbered(int number, ControlDescription control);

struct MenuDescription {
    std::string text;
    std::string label;
    std::string message; // shown while the item is highlighted
    int standardAction = 0;
    std::vector<MenuDescription> items; // empty for an item
};

// Standard actions of controls and menu items.
inline constexpr int closeFrameAction = 15; // closes the application frame

struct WindowDescription {
    std::string label; // the window's name ("MainWindow"), as tools and messages show it
    std::string title;
    int width = 0;
    int height = 0;
    std::optional<int> x;
    std::optional<int> y;
    bool centred = false;
    FontDescription font;
    std::string icon;
    std::int32_t background = -1;
    bool systemMenu = false; // also the window's close command
    bool minimizeBox = false;
    bool maximizeBox = false;
    bool resizable = false;
    bool maximized = false;
    bool modal = false;                   // disables the window it opens over until it closes
    int timer = 0;                        // hundredths of a second; 0 = none
    std::vector<MenuDescription> menuBar; // the menus of the menu bar
    std::vector<int> statusWidths;        // status-bar sections; negative widths stretch
    std::vector<ControlDescription> controls;
};

} // namespace tamberlo
