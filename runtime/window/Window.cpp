/*
 * Builds windows from their descriptions and manages their life in the shared model. DeclareWindow
 * turns the nested control and menu descriptions into a flat numbered control list, binds the
 * variables, and registers the window without showing it. OpenWindow places the window, links it
 * to its owning thread, its frame and the window it is modal over, hands it to the toolkit, and
 * queues its opening events. closeWindow undoes every such link and moves activation on;
 * ReleaseWindow closes the window and frees it unless an event loop still runs on it.
 */
#include "runtime/window/Window.h"

#include "runtime/decimal/RuntimeFault.h"
#include "runtime/window/ControlDisplay.h"
#include "runtime/window/Events.h"
#include "runtime/window/Timers.h"
#include "runtime/window/WindowInternal.h"
#include "runtime/window/WindowModel.h"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace tamberlo {

using namespace detail;

namespace {

// `font` with the face and size it leaves open taken from `base` (the window's font).
FontDescription resolvedFont(const FontDescription& font, const FontDescription& base) {
    FontDescription result = font;
    if (result.face.empty())
        result.face = base.face;
    if (result.points == 0)
        result.points = base.points;
    return result;
}

// Entries, variable strings, regions and lists do not show their text as a caption; for entries
// and variable strings, the text is a picture.
bool captionShown(ControlType type) {
    return type != ControlType::VariableString && type != ControlType::Entry &&
           type != ControlType::Region && type != ControlType::List;
}

// Builds a window's controls before the window is registered. Explicit numbers are collected
// across the whole tree first, so that automatic numbering can skip them.
class ControlBuilder {
public:
    ControlBuilder(Window& window, Model& m) : m_window(window), m_model(m) {}

    void collectFixed(const std::vector<ControlDescription>& controls) {
        for (const ControlDescription& control : controls) {
            if (control.number != 0)
                m_fixed.push_back(control.number);
            collectFixed(control.children);
        }
    }

    void addControls(const std::vector<ControlDescription>& controls, int parent) {
        for (const ControlDescription& description : controls) {
            int number = description.number;
            if (number == 0) {
                // For example, with control 2 given explicitly, three controls numbered 0, 0 and 2
                // get 1, 3 and 2.
                while (std::find(m_fixed.begin(), m_fixed.end(), m_next) != m_fixed.end())
                    ++m_next;
                number = m_next++;
            }
            // When a control is skipped as a duplicate, its children are not added either.
            if (findControl(m_window, number))
                continue; // a number given twice: the first control keeps it
            auto control = std::make_unique<Control>();
            control->number = number;
            control->type = description.type;
            control->parent = parent;
            control->label = description.label;
            control->text = description.text;
            control->value = description.value;
            control->rect = {description.x, description.y, description.width, description.height};
            // A negative size asks for the control's natural size, which applyNaturalSize fills in
            // once the lock is held.
            control->naturalWidth = description.width < 0;
            control->naturalHeight = description.height < 0;
            control->hidden = description.hidden;
            control->disabled = description.disabled;
            control->standardAction = description.standardAction;
            toolkit::ControlStyle& style = control->style;
            // The font is the control's own, or else the window's; any face or size it leaves open
            // is taken from the window's font.
            style.font = resolvedFont(description.font.value_or(m_window.description.font),
                                      m_window.description.font);
            style.justification = description.justification;
            style.offset = description.offset;
            style.boxed = description.boxed;
            style.readOnly = description.readOnly;
            style.defaultButton = description.defaultButton;
            style.mouseEvents = description.imm;
            style.cursor = description.cursor;
            if (captionShown(control->type))
                control->shown = control->text;
            if (control->type == ControlType::Entry) {
                control->entry.reader = makeEntryReader(m_model);
                // makeEntryReader may give no reader, so the picture is set only on a reader that
                // exists.
                if (control->entry.reader)
                    control->entry.reader->setPicture(control->text);
            }
            m_window.controls.push_back(std::move(control));
            // Children follow their parent in the list, depth first, each with the parent's number
            // recorded.
            addControls(description.children, number);
        }
    }

    void addMenus(const std::vector<MenuDescription>& menus) {
        if (menus.empty())
            return;
        // Menus take negative numbers from -1 downward, so they never clash with positive control
        // numbers: one menu with two items gives bar -1, menu -2, and items -3 and -4.
        int bar = m_nextMenu--;
        m_window.controls.push_back(menuControl(bar, ControlType::MenuBar, 0, {}));
        addMenuItems(menus, bar);
    }

private:
    void addMenuItems(const std::vector<MenuDescription>& menus, int parent) {
        for (const MenuDescription& menu : menus) {
            int number = m_nextMenu--;
            // A menu entry that has items becomes a menu; one without items becomes an item.
            ControlType type = menu.items.empty() ? ControlType::MenuItem : ControlType::Menu;
            m_window.controls.push_back(menuControl(number, type, parent, menu));
            addMenuItems(menu.items, number);
        }
    }

    std::unique_ptr<Control> menuControl(int number, ControlType type, int parent,
                                         const MenuDescription& menu) {
        auto control = std::make_unique<Control>();
        control->number = number;
        control->type = type;
        control->parent = parent;
        control->label = menu.label;
        control->text = menu.text;
        control->shown = menu.text;
        control->standardAction = menu.standardAction;
        control->style.statusMessage = menu.message;
        control->style.font = resolvedFont(m_window.description.font, m_window.description.font);
        return control;
    }

    Window& m_window;
    Model& m_model;
    std::vector<int> m_fixed;
    int m_next = 1;
    int m_nextMenu = -1;
};

// Raises a runtime fault that names the window by its label, or by its title when it has no label;
// it does not return.
[[noreturn]] void bindingFault(const Window& window, const std::string& what) {
    const WindowDescription& description = window.description;
    std::string reason = "DeclareWindow: window \"" +
                         (description.label.empty() ? description.title : description.label) +
                         "\": " + what;
    raiseRuntimeFault(reason.c_str());
}

std::string controlName(const Control& control) {
    return "control " + std::to_string(control.number) + " " + control.label;
}

// Each binding must name an existing control that shows a variable, and at most once; afterwards,
// every such control except a list must have a variable. When no bindings are given at all, none
// of this is checked.
void bindVariables(Window& window, std::span<const VariableBinding> variables) {
    if (variables.empty())
        return;
    std::vector<int> bound;
    for (const VariableBinding& binding : variables) {
        Control* control = findControl(window, binding.control);
        if (!control)
            bindingFault(window, "no control " + std::to_string(binding.control) +
                                     " takes the variable given for it");
        if (!showsVariable(control->type))
            bindingFault(window, controlName(*control) + " shows no variable");
        if (std::find(bound.begin(), bound.end(), binding.control) != bound.end())
            bindingFault(window, controlName(*control) + " is given two variables");
        bound.push_back(binding.control);
        control->use = binding.variable;
    }
    for (const auto& control : window.controls)
        if (showsVariable(control->type) && control->type != ControlType::List &&
            !control->use.bound())
            bindingFault(window, controlName(*control) + " is given no variable");
}

// Places the window centred in its area, else cascaded from an open owner, else at the area's
// corner; the area is the frame's client area for a child in a frame, or the toolkit's work area
// otherwise. An explicit x or y then overrides.
void placeLocked(Model& m, Window& window, Window* owner) {
    const WindowDescription& description = window.description;
    toolkit::Toolkit& toolkit = toolkitOf(m);
    window.rect.width = description.width;
    window.rect.height = description.height;
    toolkit::Rect area =
        window.frame ? toolkit::Rect{0, 0, window.frame->rect.width, window.frame->rect.height}
                     : toolkit.workArea();
    if (description.centred) {
        // For an 800 by 600 area at the origin and a 300 by 200 window, this gives 250, 200; a
        // window larger than the area is held at the area's top left corner.
        window.rect.x = std::max(area.x, area.x + (area.width - window.rect.width) / 2);
        window.rect.y = std::max(area.y, area.y + (area.height - window.rect.height) / 2);
    } else if (isOpen(owner)) {
        toolkit::Size offset = toolkit.cascadeOffset();
        window.rect.x = owner->rect.x + offset.width;
        window.rect.y = owner->rect.y + offset.height;
    } else {
        window.rect.x = area.x;
        window.rect.y = area.y;
    }
    if (description.x)
        window.rect.x = *description.x;
    if (description.y)
        window.rect.y = *description.y;
}

toolkit::WindowData windowData(const Window& window, Window* owner, const std::string& icon) {
    const WindowDescription& description = window.description;
    toolkit::WindowData data;
    data.id = window.id;
    // A child window opened without a frame stands on its own.
    data.kind = window.frame ? WindowKind::Child
                             : (window.kind == WindowKind::Child ? WindowKind::Plain : window.kind);
    data.parent = window.frame ? window.frame->id : (isOpen(owner) ? owner->id : 0);
    data.title = window.title;
    data.rect = window.rect;
    // A default position is asked for only when none of the placement rules above applied.
    data.defaultPosition =
        !description.centred && !isOpen(owner) && !description.x && !description.y && !window.frame;
    data.font = resolvedFont(description.font, description.font);
    data.icon = window.icon.empty() ? icon : window.icon;
    data.background = description.background;
    data.systemMenu = description.systemMenu;
    data.minimizeBox = description.minimizeBox;
    data.maximizeBox = description.maximizeBox;
    data.resizable = description.resizable;
    data.maximized = window.maximized;
    data.modal = description.modal;
    data.statusWidths = description.statusWidths;
    return data;
}

} // namespace

namespace detail {

// Returns the first open frame found in the model; a child window opened later attaches to it.
Window* openFrameLocked(Model& m) {
    for (auto& [id, window] : m.windows)
        if (window->kind == WindowKind::Frame && window->state == WindowState::Open)
            return window;
    return nullptr;
}

void applyNaturalSize(Model& m, Control& control) {
    if (!control.naturalWidth && !control.naturalHeight)
        return;
    toolkit::Size natural =
        toolkitOf(m).naturalSize(control.type, control.text, control.style.font);
    if (control.naturalWidth)
        control.rect.width = natural.width;
    if (control.naturalHeight)
        control.rect.height = natural.height;
}

// m.activation is a stack whose last entry is the active window. The function returns false when
// the window is already active, so that no duplicate focus events are queued.
bool makeActiveLocked(Model& m, Window& window) {
    Window* previous = m.activation.empty() ? nullptr : m.activation.back();
    if (previous == &window)
        return false;
    // Erasing first keeps each window in the stack only once.
    std::erase(m.activation, &window);
    m.activation.push_back(&window);
    if (isOpen(previous))
        postLocked(m, *previous, eventMessage(EVENT::LoseFocus, 0));
    toolkitOf(m).activateWindow(window.id);
    return true;
}

void activateLocked(Model& m, Window& window) {
    if (makeActiveLocked(m, window))
        postLocked(m, window, eventMessage(EVENT::GainFocus, 0));
}

void closeWindow(Lock& lock, Window& window) {
    if (window.state != WindowState::Open)
        return;
    // Updating the focused entry may change the window's state, so the state is checked again
    // before closing.
    updateFocusedEntry(lock, window);
    if (window.state != WindowState::Open)
        return;
    Model& m = model();
    window.state = WindowState::Closed;
    // The queue and the timer are emptied with the close, so no further ticks or messages are
    // taken from a closed window.
    window.queue.clear();
    window.timer = 0;
    // A list's source lives only as long as the window is open.
    for (auto& control : window.controls)
        control->listSource = nullptr;
    if (window.owner)
        std::erase(window.owner->windows, &window);
    if (Window* frame = window.frame) {
        std::erase(frame->children, &window);
        // A frame owner that is waiting for this child to close is woken.
        if (frame->owner && frame->owner->closingChild == &window)
            wakeThreadLocked(*frame->owner);
        window.frame = nullptr;
    }
    // Child windows lose their frame but stay open.
    for (Window* child : window.children)
        child->frame = nullptr;
    window.children.clear();
    if (Window* over = window.modalOver) {
        // The disable count lets several modal windows stack over one window; that window is
        // enabled again only when the last of them closes.
        if (--over->disabled == 0 && isOpen(over))
            toolkitOf(m).setWindowEnabled(over->id, true);
        window.modalOver = nullptr;
    }
    // Other windows and boxes that pointed at this window as the one they are modal over are
    // unlinked.
    for (auto& [id, other] : m.windows)
        if (other->modalOver == &window)
            other->modalOver = nullptr;
    for (Box* box : m.boxes)
        if (box->over == &window)
            box->over = nullptr;
    bool wasActive = !m.activation.empty() && m.activation.back() == &window;
    std::erase(m.activation, &window);
    toolkitOf(m).closeWindow(window.id);
    // When the closed window was active, the window now on top of the activation stack gets the
    // focus.
    if (wasActive && !m.activation.empty()) {
        Window* next = m.activation.back();
        postLocked(m, *next, eventMessage(EVENT::GainFocus, 0));
        toolkitOf(m).activateWindow(next->id);
    }
    stateChangedLocked(m);
}

} // namespace detail

// Returns a raw pointer that ReleaseWindow later deletes. Building and binding happen without the
// lock; only the natural sizes, the id and the registration need it.
Window* DeclareWindow(const WindowDescription& description, WindowKind kind,
                      std::span<const VariableBinding> variables) {
    Model& m = model();
    auto window = std::make_unique<Window>();
    window->kind = kind;
    window->description = description;
    window->title = description.title;
    window->icon = description.icon;
    window->maximized = description.maximized;
    // There is one status text for each status-bar section.
    window->status.resize(description.statusWidths.size());

    ControlBuilder builder(*window, m);
    builder.collectFixed(description.controls);
    builder.addControls(description.controls, 0);
    builder.addMenus(description.menuBar);

    bindVariables(*window, variables);

    std::lock_guard lock(m.mutex);
    for (auto& control : window->controls)
        applyNaturalSize(m, *control);
    window->id = m.nextWindowId++;
    m.windows[window->id] = window.get();
    return window.release();
}

void OpenWindow(Window* window, Window* owner) {
    RuntimeThread* self = currentThread();
    // Only a runtime thread can open a window, and only once: a window that is already open or
    // closed stays as it is.
    if (!window || !self)
        return;
    Model& m = model();
    Lock lock(m.mutex);
    if (window->state != WindowState::Declared)
        return;
    toolkit::Toolkit& toolkit = toolkitOf(m);
    // The calling thread owns the window; the owner parameter only decides placement and the
    // toolkit parent.
    window->owner = self;
    window->state = WindowState::Open;
    window->openSequence = m.nextSequence++;

    if (window->kind == WindowKind::Child)
        if (Window* frame = openFrameLocked(m)) {
            window->frame = frame;
            frame->children.push_back(window);
        }
    placeLocked(m, *window, owner);
    // The placed rectangle is kept as the restore size before a maximized child is stretched over
    // its frame.
    window->restored = window->rect;
    if (window->maximized && window->frame)
        window->rect = {0, 0, window->frame->rect.width, window->frame->rect.height};

    // A modal window disables the calling thread's current window; only the first of several
    // modals over that window disables it in the toolkit.
    if (window->description.modal)
        if (Window* over = currentWindowLocked(self)) {
            window->modalOver = over;
            if (over->disabled++ == 0)
                toolkit.setWindowEnabled(over->id, false);
        }
    self->windows.push_back(window);

    std::vector<toolkit::ControlData> allControls;
    allControls.reserve(window->controls.size());
    for (auto& control : window->controls)
        allControls.push_back(controlData(*control));
    toolkit.openWindow(windowData(*window, owner, m.programIcon), allControls);
    if (window->description.timer > 0)
        setTimerLocked(m, *window, window->description.timer);

    // OpenWindow is queued before GainFocus, so the procedure sees the opening first.
    postLocked(m, *window, eventMessage(EVENT::OpenWindow, 0));
    activateLocked(m, *window);

    // The window shows its variables from the start.
    for (std::size_t i = 0; i < window->controls.size(); ++i)
        if (showsVariable(window->controls[i]->type))
            displayControl(lock, *window, *window->controls[i]);
}

void ReleaseWindow(Window* window) {
    if (!window)
        return;
    Model& m = model();
    Lock lock(m.mutex);
    if (window->state == WindowState::Open) {
        // Only the owner may close a window; a foreign thread's release is refused.
        if (window->owner != currentThread())
            return;
        closeWindow(lock, *window);
    }
    // While an event loop still runs on the window, the window is only marked as pending release
    // instead of being freed here.
    if (window->loops > 0) {
        window->releasePending = true;
        return;
    }
    m.windows.erase(window->id);
    // The lock is dropped before deleting, after the window has left the model's map.
    lock.unlock();
    delete window;
}

std::uint32_t windowHandle(const Window* window) {
    return window ? window->id : 0;
}

} // namespace tamberlo
