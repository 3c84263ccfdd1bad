/*
 * Reads and writes properties of the program (SystemTarget), of a window (target 0) or of one of
 * its controls (its number), always under the model's mutex. Properties the runtime knows map to
 * fields of the model and, when set, to the matching toolkit call. Any other property is stored in
 * an `other` map keyed by (property, index) and read back unchanged. GetProperty and SetProperty
 * work on the calling thread's current window, and getWindowProperty works on a window found by
 * id.
 */
#include "runtime/window/Properties.h"

#include "runtime/window/ControlDisplay.h"
#include "runtime/window/Events.h"
#include "runtime/window/Timers.h"
#include "runtime/window/WindowInternal.h"
#include "runtime/window/WindowModel.h"

namespace tamberlo {

using namespace detail;

namespace {

// Gives the value stored for (property, index), or a default PropertyValue when it was never set.
PropertyValue kept(const std::map<std::pair<int, int>, PropertyValue>& other, int property,
                   int index) {
    auto it = other.find({property, index});
    return it == other.end() ? PropertyValue() : it->second;
}

// Only Icon is held apart from the map, because setting it also updates the toolkit's program
// icon.
PropertyValue systemPropertyLocked(Model& m, int property, int index) {
    if (property == PROP::Icon)
        return m.programIcon;
    return kept(m.systemProperties, property, index);
}

PropertyValue windowPropertyLocked(Window& window, int property, int index) {
    switch (property) {
    case PROP::Text:
        return window.title;
    case PROP::Xpos:
        return window.rect.x;
    case PROP::Ypos:
        return window.rect.y;
    case PROP::Width:
        return window.rect.width;
    case PROP::Height:
        return window.rect.height;
    case PROP::Icon:
        return window.icon;
    case PROP::Maximize:
        return window.maximized ? 1 : 0;
    case PROP::Timer:
        return window.timer;
    case PROP::Handle:
        return window.id;
    case PROP::AcceptAll:
        return window.acceptAll ? 1 : 0;
    case PROP::StatusText:
        // Status panes count from 1. With two panes, index 3 or index 0 reads as empty.
        if (index >= 1 && static_cast<std::size_t>(index) <= window.status.size())
            return window.status[index - 1];
        return {};
    case PROP::Disable:
        // disabled is a count (modal boxes raise it), so any value above 0 reads as 1.
        return window.disabled > 0 ? 1 : 0;
    default:
        return kept(window.other, property, index);
    }
}

PropertyValue controlPropertyLocked(Control& control, int property, int index) {
    switch (property) {
    case PROP::Text:
        return control.text;
    case PROP::Type:
        return static_cast<std::int32_t>(control.type);
    case PROP::Xpos:
        return control.rect.x;
    case PROP::Ypos:
        return control.rect.y;
    case PROP::Width:
        return control.rect.width;
    case PROP::Height:
        return control.rect.height;
    case PROP::FontColor:
        return control.style.font.color;
    case PROP::Cursor:
        return control.style.cursor;
    case PROP::Hide:
        return control.hidden ? 1 : 0;
    case PROP::Imm:
        return control.style.mouseEvents ? 1 : 0;
    case PROP::Use:
        return control.useProperty;
    case PROP::Alrt: {
        auto it = control.alerts.find(index);
        // An alert index that was never set reads as 0, not as the empty value other unknown
        // properties give.
        return it == control.alerts.end() ? PropertyValue(0) : PropertyValue(it->second);
    }
    case PROP::RejectCode:
        return control.entry.rejectCode;
    case PROP::Disable:
        return control.disabled ? 1 : 0;
    case PROP::Std:
        return control.standardAction;
    case PROP::Default:
        return control.style.defaultButton ? 1 : 0;
    case PROP::Tip:
        return control.style.tip;
    default:
        return kept(control.other, property, index);
    }
}

// Without a window, only the SystemTarget answers. A control number that does not exist also reads
// as empty.
PropertyValue propertyLocked(Model& m, Window* window, int target, int property, int index) {
    if (target == SystemTarget)
        return systemPropertyLocked(m, property, index);
    if (!window)
        return {};
    if (target == 0)
        return windowPropertyLocked(*window, property, index);
    Control* control = findControl(*window, target);
    return control ? controlPropertyLocked(*control, property, index) : PropertyValue();
}

void setWindowPropertyLocked(Model& m, Window& window, int property, const PropertyValue& value,
                             int index) {
    toolkit::Toolkit& toolkit = toolkitOf(m);
    switch (property) {
    case PROP::Text:
        window.title = value.toText();
        toolkit.setWindowTitle(window.id, window.title);
        return;
    case PROP::Xpos:
    case PROP::Ypos:
    case PROP::Width:
    // Only the one field is changed. An unchanged rect sends nothing, and a move alone sends the
    // rect without EVENT:Sized. For example, width 200→300 posts Sized, while x 10→20 does not.
    case PROP::Height: {
        toolkit::Rect before = window.rect;
        int* field = property == PROP::Xpos    ? &window.rect.x
                     : property == PROP::Ypos  ? &window.rect.y
                     : property == PROP::Width ? &window.rect.width
                                               : &window.rect.height;
        *field = static_cast<int>(value.toLong());
        if (window.rect == before)
            return;
        toolkit.setWindowRect(window.id, window.rect);
        if (window.rect.width != before.width || window.rect.height != before.height)
            postLocked(m, window, eventMessage(EVENT::Sized, 0));
        return;
    }
    case PROP::Icon:
        window.icon = value.toText();
        toolkit.setWindowIcon(window.id, window.icon);
        return;
    case PROP::Maximize: {
        bool maximized = value.toLong() != 0;
        if (maximized == window.maximized)
            return;
        window.maximized = maximized;
        toolkit::Rect before = window.rect;
        // With a frame, the window fills the frame from 0,0 and keeps its previous rect in
        // restored for when it is un-maximised. Without a frame, rect is left as it was.
        if (maximized && window.frame) {
            window.restored = window.rect;
            window.rect = {0, 0, window.frame->rect.width, window.frame->rect.height};
        } else if (!maximized && window.frame) {
            window.rect = window.restored;
        }
        toolkit.setWindowMaximized(window.id, maximized);
        if (!(window.rect == before))
            toolkit.setWindowRect(window.id, window.rect);
        // Maximising changes the size even where the toolkit alone knows the new one.
        if (!window.frame || window.rect.width != before.width ||
            window.rect.height != before.height)
            postLocked(m, window, eventMessage(EVENT::Sized, 0));
        return;
    }
    case PROP::Timer:
        // Timer state and its toolkit side are handled by setTimerLocked.
        setTimerLocked(m, window, value.toLong());
        return;
    case PROP::StatusText:
        // A pane index outside 1..status.size() is ignored, and no pane is created.
        if (index >= 1 && static_cast<std::size_t>(index) <= window.status.size()) {
            window.status[index - 1] = value.toText();
            toolkit.setStatusText(window.id, index, window.status[index - 1]);
        }
        return;
    case PROP::Handle:
    case PROP::AcceptAll:
    case PROP::Type:
        return; // read only
    default:
        // Unknown properties are only stored. Nothing is sent to the toolkit.
        window.other[{property, index}] = value;
        return;
    }
}

// The lock is passed through because displayControl takes it.
void setControlPropertyLocked(Lock& lock, Model& m, Window& window, Control& control, int property,
                              const PropertyValue& value, int index) {
    toolkit::Toolkit& toolkit = toolkitOf(m);
    switch (property) {
    case PROP::Text:
        control.text = value.toText();
        // A control that sizes itself to its text gets a new size after each text change, and the
        // toolkit gets the new rect.
        if (control.naturalWidth || control.naturalHeight) {
            applyNaturalSize(m, control);
            toolkit.setControlRect(window.id, control.number, control.rect);
        }
        if (control.type == ControlType::Entry && control.entry.reader)
            control.entry.reader->setPicture(control.text);
        if (control.type == ControlType::Entry || control.type == ControlType::VariableString) {
            // Entries and variable strings are redisplayed only when the window is open and owned
            // by the calling thread. Otherwise only the stored text changes.
            if (window.state == WindowState::Open && window.owner == currentThread())
                displayControl(lock, window, control);
        } else if (control.type != ControlType::List) {
            // A region shows nothing; its text names it to those who cannot see it.
            setShownLocked(m, window, control, control.text);
        }
        return;
    case PROP::Xpos:
    case PROP::Ypos:
    case PROP::Width:
    case PROP::Height: {
        int number = static_cast<int>(value.toLong());
        if (property == PROP::Xpos)
            control.rect.x = number;
        else if (property == PROP::Ypos)
            control.rect.y = number;
        else if (property == PROP::Width) {
            control.rect.width = number;
            control.naturalWidth = false;
        } else {
            control.rect.height = number;
            control.naturalHeight = false;
        }
        toolkit.setControlRect(window.id, control.number, control.rect);
        return;
    }
    case PROP::FontColor:
        control.style.font.color = static_cast<std::int32_t>(value.toLong());
        toolkit.setControlStyle(window.id, control.number, control.style);
        return;
    case PROP::Cursor:
        control.style.cursor = value.toText();
        toolkit.setControlStyle(window.id, control.number, control.style);
        return;
    case PROP::Tip:
        control.style.tip = value.toText();
        toolkit.setControlStyle(window.id, control.number, control.style);
        return;
    case PROP::Imm:
        control.style.mouseEvents = value.toLong() != 0;
        toolkit.setControlStyle(window.id, control.number, control.style);
        return;
    case PROP::Hide:
        setHiddenLocked(m, window, control, value.toLong() != 0);
        return;
    case PROP::Disable:
        setDisabledLocked(m, window, control, value.toLong() != 0);
        return;
    case PROP::Use:
        control.useProperty = value.toLong();
        return;
    case PROP::Alrt:
        // Each index keeps its own alert value.
        control.alerts[index] = value.toLong();
        return;
    case PROP::Std:
        control.standardAction = static_cast<int>(value.toLong());
        return;
    case PROP::Default:
        // The toolkit is told only when the default-button flag actually changes.
        if (control.style.defaultButton != (value.toLong() != 0)) {
            control.style.defaultButton = value.toLong() != 0;
            toolkit.setControlStyle(window.id, control.number, control.style);
        }
        return;
    case PROP::RejectCode:
        control.entry.rejectCode = static_cast<int>(value.toLong());
        return;
    case PROP::Type:
        return; // fixed when the control is made
    default:
        control.other[{property, index}] = value;
        return;
    }
}

} // namespace

// The calling thread's current window is looked up under the same lock as the read.
PropertyValue GetProperty(int target, int property, int index) {
    RuntimeThread* self = currentThread();
    Model& m = model();
    std::lock_guard lock(m.mutex);
    return propertyLocked(m, currentWindowLocked(self), target, property, index);
}

void SetProperty(int target, int property, const PropertyValue& value, int index) {
    RuntimeThread* self = currentThread();
    Model& m = model();
    // A Lock rather than a lock_guard, because the control setter passes it on to displayControl.
    Lock lock(m.mutex);
    // Program properties are set even when the calling thread has no current window.
    if (target == SystemTarget) {
        if (property == PROP::Icon) {
            m.programIcon = value.toText();
            toolkitOf(m).setProgramIcon(m.programIcon);
        } else {
            m.systemProperties[{property, index}] = value;
        }
        return;
    }
    Window* window = currentWindowLocked(self);
    if (!window)
        return;
    if (target == 0) {
        setWindowPropertyLocked(m, *window, property, value, index);
        return;
    }
    // A control number that does not exist is left alone.
    if (Control* control = findControl(*window, target))
        setControlPropertyLocked(lock, m, *window, *control, property, value, index);
}

PropertyValue getWindowProperty(std::uint32_t window, int target, int property, int index) {
    Model& m = model();
    std::lock_guard lock(m.mutex);
    auto it = m.windows.find(window);
    // An unknown id becomes nullptr. Window and control targets then read as empty, while
    // SystemTarget still answers.
    return propertyLocked(m, it == m.windows.end() ? nullptr : it->second, target, property, index);
}

} // namespace tamberlo
