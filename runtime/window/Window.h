#pragma once

#include "runtime/decimal/UseVariable.h"
#include "runtime/window/WindowDescription.h"

#include <cstdint>
#include <span>
#include <string_view>

// Declaring, opening and releasing windows. A window belongs to the thread that opens it: its
// events are delivered only there, and only that thread changes it.

namespace tamberlo {

// The runtime's window structure; procedures hold it by pointer from DeclareWindow to
// ReleaseWindow.
class Window;

// A use variable and the number of the control that shows it.
struct VariableBinding {
    int control = 0;
    UseVariable variable;
};

// Builds the window structure from a description and binds the use variables to their controls.
// Either none is given (the window shows none of the procedure's variables) or every control
// that shows a variable (a string showing a variable, an entry, an option, a check box) gets
// exactly one; a list may go without, as its rows come from its source. Any other list of
// variables is a fault of the program: DeclareWindow raises a runtime fault that names the
// window and the control (a number that is no such control, a control bound twice, a control
// left without its variable).
Window* DeclareWindow(const WindowDescription& description, WindowKind kind,
                      std::span<const VariableBinding> variables = {});

// Creates and shows the window on the calling runtime thread and queues EVENT:OpenWindow for
// it. A child window opens in the application frame's area (as a plain window when there is
// no frame). Does nothing for a window that is already open or closed.
void OpenWindow(Window* window, Window* owner = nullptr);

// Closes the window if it is still open and frees the structure.
void ReleaseWindow(Window* window);

// The window's number, shared with the toolkit and reported as its Handle; 0 for nullptr.
std::uint32_t windowHandle(const Window* window);

} // namespace tamberlo
