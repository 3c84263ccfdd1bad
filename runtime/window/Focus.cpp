// Moving the focus within a window.

#include "runtime/window/Focus.h"

#include "runtime/window/ControlDisplay.h"
#include "runtime/window/Events.h"
#include "runtime/window/WindowModel.h"

namespace tamberlo {

using namespace detail;

namespace detail {

void moveFocus(Lock& lock, Window& window, int to, std::vector<Message>& generated) {
    if (window.focus == to || !findControl(window, to))
        return;
    Control* losing = findControl(window, window.focus);
    Control* gaining = findControl(window, to);
    // A control with a standard action leaves the entry's reading to the next focus change. A
    // refusal is announced ahead of whatever moved the focus, so that the procedure can answer
    // it (put the value back, take the focus back) before the action runs.
    if (losing && gaining->standardAction == 0)
        switch (readEntry(lock, window, *losing)) {
        case ReadOutcome::Read:
            generated.push_back(eventMessage(EVENT::Accepted, losing->number));
            break;
        case ReadOutcome::Refused:
            generated.push_back(eventMessage(EVENT::Rejected, losing->number));
            break;
        case ReadOutcome::Unneeded:
            break;
        }
    window.focus = to;
    toolkitOf(model()).setFocus(window.id, to);
    generated.push_back(eventMessage(EVENT::Selected, to));
}

// The first control from `from` on (wrapping round) that can take the focus; 0 when none can.
int focusableFrom(Window& window, std::size_t from) {
    std::size_t count = window.controls.size();
    for (std::size_t step = 0; step < count; ++step) {
        Control& control = *window.controls[(from + step) % count];
        if (canTakeFocus(window, control))
            return control.number;
    }
    return 0;
}

} // namespace detail

} // namespace tamberlo
