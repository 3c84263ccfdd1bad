/*
 * Answers tools' questions about windows under the model's mutex, so each answer reflects one
 * consistent moment. openWindows copies the open windows into a plain list ordered by when they
 * opened. controlNumber finds a control by its label in the window with a given id.
 */
#include "runtime/window/Inspection.h"

#include "base/AsciiCompare.h"
#include "runtime/window/WindowModel.h"

#include <algorithm>

namespace tamberlo {

using namespace detail;

// Window pointers are collected first and sorted by openSequence, because the windows map is keyed
// by id and would otherwise give id order. The thread field is the owner's number, or 0 when the
// window has no owner.
std::vector<OpenWindowInfo> openWindows() {
    Model& m = model();
    std::lock_guard lock(m.mutex);
    std::vector<Window*> open;
    for (auto& [id, window] : m.windows)
        if (window->state == WindowState::Open)
            open.push_back(window);
    std::sort(open.begin(), open.end(),
              [](Window* a, Window* b) { return a->openSequence < b->openSequence; });
    std::vector<OpenWindowInfo> result;
    for (Window* window : open)
        result.push_back({window->id, window->kind, window->title, window->description.label,
                          window->owner ? window->owner->number : 0});
    return result;
}

// An unknown window id or an empty label gives 0. Labels are compared ignoring ASCII case, and the
// first matching control in the window's order wins.
int controlNumber(std::uint32_t id, std::string_view label) {
    Model& m = model();
    std::lock_guard lock(m.mutex);
    auto it = m.windows.find(id);
    if (it == m.windows.end() || label.empty())
        return 0;
    for (auto& control : it->second->controls)
        if (base::equalsIgnoringAsciiCase(label, control->label))
            return control->number;
    return 0;
}

} // namespace tamberlo
