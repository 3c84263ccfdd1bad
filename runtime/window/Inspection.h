#pragma once

#include "runtime/window/WindowDescription.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// What tools and tests read to name windows and controls (the drive tool finds a control by its
// label). Any thread may ask; the answers are a snapshot under the model's lock.

namespace tamberlo {

// What tools need to name windows and controls.
struct OpenWindowInfo {
    std::uint32_t id = 0;
    WindowKind kind = WindowKind::Plain;
    std::string title;
    std::string label;
    std::int32_t thread = 0;
};

// The open windows, in the order they opened.
std::vector<OpenWindowInfo> openWindows();
// The number of the control with this label in an open window; 0 when there is none.
int controlNumber(std::uint32_t window, std::string_view label);

} // namespace tamberlo
