/*
 * These are the calls a procedure makes on the controls of its current window. They hide, show,
 * enable or disable a range of controls, create a control at a chosen place, move the focus or
 * start accept-all mode, redisplay controls, and beep. Each call takes the model mutex. The calls
 * that need a window resolve the calling thread's current window and do nothing without one. State
 * changes go through ControlDisplay's locked setters, so the toolkit hears only real changes.
 * window.controls keeps every control's descendants directly after it; insertionPoint relies on
 * that order and preserves it.
 */
#include "runtime/window/Controls.h"

#include "runtime/window/ControlDisplay.h"
#include "runtime/window/Focus.h"
#include "runtime/window/WindowModel.h"

#include <algorithm>

namespace tamberlo {

using namespace detail;

namespace {

template <class Change>
void forRange(int first, int last, Change change) {
    // The range is first to last in either order, and a last of 0 means first alone. For example,
    // (5, 2) changes controls 2 to 5, while (3, 0) changes only control 3. The lock_guard is held
    // throughout, so a change must not release the lock.
    RuntimeThread* self = currentThread();
    Model& m = model();
    std::lock_guard lock(m.mutex);
    Window* window = currentWindowLocked(self);
    if (!window)
        return;
    int low = last == 0 ? first : std::min(first, last);
    int high = last == 0 ? first : std::max(first, last);
    for (auto& control : window->controls)
        if (control->number >= low && control->number <= high)
            change(m, *window, *control);
}

bool knownType(int type) {
    // Only the listed kinds can be created. Any other type, for example a menu item, makes
    // CreateControl return 0.
    switch (static_cast<ControlType>(type)) {
    case ControlType::VariableString:
    case ControlType::String:
    case ControlType::Image:
    case ControlType::Region:
    case ControlType::Entry:
    case ControlType::Button:
    case ControlType::Prompt:
    case ControlType::Option:
    case ControlType::Check:
    case ControlType::Group:
    case ControlType::List:
    case ControlType::Radio:
    case ControlType::Sheet:
    case ControlType::Tab:
        return true;
    default:
        return false;
    }
}

// Where a control created in `parent` goes: after the parent's last descendant, or before its
// `position`-th child.
std::size_t insertionPoint(Window& window, int parent, int position) {
    // With a parent that is not found, the control is appended at the end. With parent 0, the
    // search covers the whole list and counts top-level controls.
    std::size_t end = window.controls.size();
    std::size_t start = 0;
    if (parent != 0) {
        start = controlIndex(window, parent);
        if (start == end)
            return end;
        ++start;
    }
    // Descendants of `parent` follow it without a break.
    auto within = [&](const Control& control) {
        if (parent == 0)
            return true;
        const Control* at = &control;
        // The parent chain is followed for at most 64 levels. A control not resolved within that
        // limit counts as outside the parent.
        for (int depth = 0; at && depth < 64; ++depth) {
            if (at->parent == parent)
                return true;
            if (at->parent == 0)
                return false;
            at = findControl(window, at->parent);
        }
        return false;
    };
    // Example: parent 10 is at index 3, its children are at 4 and 5, and a grandchild under 5 is
    // at 6. Position 2 returns 5. Position 0 never matches, because child is already 1 when first
    // compared, so it returns 7, just after the last descendant.
    std::size_t index = start;
    int child = 0;
    for (; index < end && within(*window.controls[index]); ++index)
        if (window.controls[index]->parent == parent && ++child == position)
            return index;
    return index;
}

} // namespace

void HideControls(int first, int last) {
    forRange(first, last, [](Model& m, Window& window, Control& control) {
        setHiddenLocked(m, window, control, true);
    });
}

void ShowControls(int first, int last) {
    forRange(first, last, [](Model& m, Window& window, Control& control) {
        setHiddenLocked(m, window, control, false);
    });
}

void EnableControls(int first, int last) {
    forRange(first, last, [](Model& m, Window& window, Control& control) {
        setDisabledLocked(m, window, control, false);
    });
}

void DisableControls(int first, int last) {
    forRange(first, last, [](Model& m, Window& window, Control& control) {
        setDisabledLocked(m, window, control, true);
    });
}

int CreateControl(int number, int type, int parent, int position) {
    // The number must be nonzero and within -16384 to 16384. A number already used, or a parent
    // that does not exist, also gives 0.
    if (number == 0 || number < -16384 || number > 16384 || !knownType(type))
        return 0;
    RuntimeThread* self = currentThread();
    Model& m = model();
    std::lock_guard lock(m.mutex);
    Window* window = currentWindowLocked(self);
    if (!window || findControl(*window, number))
        return 0;
    if (parent != 0 && !findControl(*window, parent))
        return 0;
    auto control = std::make_unique<Control>();
    control->number = number;
    control->type = static_cast<ControlType>(type);
    control->parent = parent;
    control->hidden = true; // shown when the program has placed it
    // A new control takes the window's font face and size from the window description.
    control->style.font.face = window->description.font.face;
    control->style.font.points = window->description.font.points;
    if (control->type == ControlType::Entry) {
        // The reader gets an empty picture straight away, because setPicture is promised once at
        // creation.
        control->entry.reader = makeEntryReader(m);
        if (control->entry.reader)
            control->entry.reader->setPicture({});
    }
    // The reference stays valid after the unique_ptr is moved into the vector, because the Control
    // object itself does not move.
    Control& created = *control;
    std::size_t at = insertionPoint(*window, parent, position);
    window->controls.insert(window->controls.begin() + static_cast<std::ptrdiff_t>(at),
                            std::move(control));
    toolkitOf(m).addControl(window->id, controlData(created));
    return number;
}

void Beep() {
    Model& m = model();
    std::lock_guard lock(m.mutex);
    toolkitOf(m).beep();
}

void SelectControl(int control) {
    RuntimeThread* self = currentThread();
    Model& m = model();
    Lock lock(m.mutex);
    Window* window = currentWindowLocked(self);
    if (!window)
        return;
    if (control == 0) {
        // Control 0 starts accept-all mode from the first control. Waking the thread lets
        // nextEvent run acceptAllStep at once, even while it is waiting.
        window->acceptAll = true;
        window->acceptNext = 0;
        wakeThreadLocked(*self);
        return;
    }
    std::size_t at = controlIndex(*window, control);
    if (at == window->controls.size())
        return;
    // Naming a control ends accept-all mode. The focus goes to that control, or to the first
    // control after it, wrapping round, that can take the focus.
    window->acceptAll = false;
    int target = focusableFrom(*window, at);
    if (target == 0)
        return;
    std::vector<Message> generated;
    // moveFocus may release the lock while it reads the entry losing the focus. Its events, such
    // as Accepted or Rejected and then Selected, are posted afterwards in the order generated.
    moveFocus(lock, *window, target, generated);
    for (Message& message : generated)
        postLocked(m, *window, std::move(message));
}

void Redisplay(int control) {
    RuntimeThread* self = currentThread();
    Model& m = model();
    Lock lock(m.mutex);
    Window* window = currentWindowLocked(self);
    if (!window)
        return;
    // By index: displaying releases the lock, and only this thread changes the window.
    for (std::size_t i = 0; i < window->controls.size(); ++i) {
        Control& at = *window->controls[i];
        // Control 0 redisplays every control in list order. Any other number redisplays only the
        // control with that number.
        if (control == 0 || at.number == control)
            displayControl(lock, *window, at);
    }
}

} // namespace tamberlo
