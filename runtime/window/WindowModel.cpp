/*
 * Holds the one window model of the process and the lookups and queue operations the runtime runs
 * with its lock held. Each runtime thread records itself in a thread-local pointer. Visibility and
 * usability come from walking a control's parent chain, and postLocked queues a message on an open
 * window and wakes its owning thread.
 */
#include "runtime/window/WindowModel.h"
#include "platform/toolkit/NullToolkit.h"
#include "runtime/window/Timers.h"
#include "runtime/window/WindowInternal.h"

#include <algorithm>

namespace tamberlo::detail {
namespace {

thread_local RuntimeThread* t_self = nullptr;

} // namespace

Model& model() {
    // A function-local static, so it is created once on first use; the clock observer is installed
    // in that same step, and the model is never deleted.
    static Model* instance = [] {
        auto* created = new Model;
        installClockObserver();
        return created;
    }();
    return *instance;
}

toolkit::Toolkit& toolkitOf(Model& m) {
    // Stands in while no toolkit is registered: windows run, nothing is shown.
    static toolkit::NullToolkit none;
    return m.toolkit ? *m.toolkit : none;
}

RuntimeThread* currentThread() {
    return t_self;
}

void setCurrentThread(RuntimeThread* thread) {
    t_self = thread;
}

Window* currentWindowLocked(RuntimeThread* thread) {
    if (!thread || thread->windows.empty())
        return nullptr;
    return thread->windows.back();
}

Control* findControl(Window& window, int number) {
    for (auto& control : window.controls)
        if (control->number == number)
            return control.get();
    return nullptr;
}

std::size_t controlIndex(const Window& window, int number) {
    for (std::size_t i = 0; i < window.controls.size(); ++i)
        if (window.controls[i]->number == number)
            return i;
    // Returns controls.size() when no control has the number, so callers compare the result with
    // the size.
    return window.controls.size();
}

namespace {

// True unless the control or one of its parents has `flag` set. Parents precede their
// children; the bound only guards against a parent chain that loops.
bool noneUpTheChain(Window& window, const Control& control, bool Control::*flag) {
    const Control* at = &control;
    // Follows at most 64 parent links; a chain that long stops the walk with `at` still set, so
    // the result is false.
    for (int depth = 0; at && depth < 64; ++depth) {
        if (at->*flag)
            return false;
        // A parent of 0, or a control naming itself as parent, ends the chain with no flagged
        // ancestor found.
        if (at->parent == 0 || at->parent == at->number)
            return true;
        at = findControl(window, at->parent);
    }
    // Reached when a parent number matches no control (true) or when the depth bound ran out
    // (false).
    return at == nullptr;
}

} // namespace

bool effectivelyShown(Window& window, const Control& control) {
    return noneUpTheChain(window, control, &Control::hidden);
}

bool usable(Window& window, const Control& control) {
    return effectivelyShown(window, control) && noneUpTheChain(window, control, &Control::disabled);
}

bool canTakeFocus(Window& window, const Control& control) {
    // A region the user acts on (a link) is reached with the keyboard too.
    bool reachable = takesFocus(control.type) ||
                     (control.type == ControlType::Region && control.style.mouseEvents);
    return reachable && usable(window, control);
}

bool isOpen(const Window* window) {
    return window && window->state == WindowState::Open;
}

toolkit::ControlData controlData(const Control& control) {
    toolkit::ControlData data;
    data.number = control.number;
    data.kind = control.type;
    data.parent = control.parent;
    data.label = control.label;
    data.text = control.shown;
    data.rect = control.rect;
    data.hidden = control.hidden;
    data.disabled = control.disabled;
    data.checked = control.checked;
    data.style = control.style;
    return data;
}

Message eventMessage(int code, int control) {
    Message message;
    message.code = code;
    message.control = control;
    return message;
}

void wakeThreadLocked(RuntimeThread& thread) {
    thread.wake.notify_all();
}

void stateChangedLocked(Model& m) {
    m.changed.notify_all();
}

void postLocked(Model&, Window& window, Message message, bool first) {
    // Messages for a declared or closed window are dropped.
    if (window.state != WindowState::Open)
        return;
    // `first` puts the message ahead of everything already queued.
    if (first)
        window.queue.push_front(std::move(message));
    else
        window.queue.push_back(std::move(message));
    // A window with no owner thread keeps the message queued but wakes nobody.
    if (window.owner)
        wakeThreadLocked(*window.owner);
}

} // namespace tamberlo::detail
