/*
 * Implements every toolkit call as an update to an in-memory record guarded by one mutex: a map
 * from window id to a WindowRecord, plus the open order, the shown message boxes, the active
 * window, the program icon, the beep count and the quit flag. Each setter and each query takes
 * `m_mutex` for its whole body. Queries return copies, so a caller on another thread never holds a
 * reference into the record. `findLocked` is the shared control lookup and expects the lock to be
 * held already. Setters naming an unknown window or control do nothing, and queries then answer
 * empty, false, 0 or nullopt.
 */
#include "platform/headless/HeadlessToolkit.h"

#include <algorithm>

namespace tamberlo::headless {

using namespace toolkit;

// Only the pointer is stored, under the lock; the sink's lifetime stays with the caller.
void HeadlessToolkit::setInputSink(InputSink* sink) {
    std::lock_guard lock(m_mutex);
    m_sink = sink;
}

// Reopening an id replaces its whole record, so the enabled flag goes back to true, focus to 0 and
// the status sections are dropped; when two controls share a number, the later one in `controls`
// wins.
void HeadlessToolkit::openWindow(const WindowData& window,
                                 const std::vector<ControlData>& controls) {
    std::lock_guard lock(m_mutex);
    WindowRecord record;
    record.data = window;
    for (const ControlData& control : controls)
        record.controls[control.number] = control;
    m_windows[window.id] = std::move(record);
    // Erasing before appending keeps each id in the order once and moves a reopened window to the
    // end; for example, order [1, 2] with window 1 reopened becomes [2, 1].
    std::erase(m_openOrder, window.id);
    m_openOrder.push_back(window.id);
}

void HeadlessToolkit::closeWindow(WindowId window) {
    std::lock_guard lock(m_mutex);
    m_windows.erase(window);
    std::erase(m_openOrder, window);
    // Only the active window's closing clears `m_active`, so it is always 0 or the id of an open
    // window.
    if (m_active == window)
        m_active = 0;
}

void HeadlessToolkit::setWindowTitle(WindowId window, std::string_view title) {
    std::lock_guard lock(m_mutex);
    if (auto it = m_windows.find(window); it != m_windows.end())
        it->second.data.title = title;
}

void HeadlessToolkit::setWindowRect(WindowId window, const Rect& rect) {
    std::lock_guard lock(m_mutex);
    if (auto it = m_windows.find(window); it != m_windows.end())
        it->second.data.rect = rect;
}

void HeadlessToolkit::setWindowMaximized(WindowId window, bool maximized) {
    std::lock_guard lock(m_mutex);
    if (auto it = m_windows.find(window); it != m_windows.end())
        it->second.data.maximized = maximized;
}

void HeadlessToolkit::setWindowEnabled(WindowId window, bool enabled) {
    std::lock_guard lock(m_mutex);
    if (auto it = m_windows.find(window); it != m_windows.end())
        it->second.enabled = enabled;
}

void HeadlessToolkit::setWindowIcon(WindowId window, std::string_view icon) {
    std::lock_guard lock(m_mutex);
    if (auto it = m_windows.find(window); it != m_windows.end())
        it->second.data.icon = icon;
}

void HeadlessToolkit::setProgramIcon(std::string_view icon) {
    std::lock_guard lock(m_mutex);
    m_programIcon = icon;
}

void HeadlessToolkit::activateWindow(WindowId window) {
    std::lock_guard lock(m_mutex);
    // An unknown id is ignored, which keeps `m_active` pointing only at recorded windows.
    if (m_windows.count(window))
        m_active = window;
}

void HeadlessToolkit::setStatusText(WindowId window, int section, std::string_view text) {
    std::lock_guard lock(m_mutex);
    // Sections are created on first use under any int key; a later write to the same section
    // overwrites it.
    if (auto it = m_windows.find(window); it != m_windows.end())
        it->second.status[section] = text;
}

// The caller must already hold `m_mutex`. The returned pointer points into the window's control
// map and stays valid only while the lock is held and neither the window nor the control is erased
// or replaced.
ControlData* HeadlessToolkit::findLocked(WindowId window, int control) {
    auto it = m_windows.find(window);
    if (it == m_windows.end())
        return nullptr;
    auto found = it->second.controls.find(control);
    return found == it->second.controls.end() ? nullptr : &found->second;
}

const ControlData* HeadlessToolkit::findLocked(WindowId window, int control) const {
    // The const_cast is only for the lookup, which modifies nothing; it lets both overloads share
    // one body.
    return const_cast<HeadlessToolkit*>(this)->findLocked(window, control);
}

void HeadlessToolkit::addControl(WindowId window, const ControlData& control) {
    std::lock_guard lock(m_mutex);
    if (auto it = m_windows.find(window); it != m_windows.end())
        it->second.controls[control.number] = control;
}

void HeadlessToolkit::setControlText(WindowId window, int control, std::string_view text) {
    std::lock_guard lock(m_mutex);
    if (ControlData* data = findLocked(window, control))
        data->text = text;
}

void HeadlessToolkit::setControlHidden(WindowId window, int control, bool hidden) {
    std::lock_guard lock(m_mutex);
    if (ControlData* data = findLocked(window, control))
        data->hidden = hidden;
}

void HeadlessToolkit::setControlDisabled(WindowId window, int control, bool disabled) {
    std::lock_guard lock(m_mutex);
    if (ControlData* data = findLocked(window, control))
        data->disabled = disabled;
}

void HeadlessToolkit::setControlChecked(WindowId window, int control, bool checked) {
    std::lock_guard lock(m_mutex);
    if (ControlData* data = findLocked(window, control))
        data->checked = checked;
}

void HeadlessToolkit::setControlRect(WindowId window, int control, const Rect& rect) {
    std::lock_guard lock(m_mutex);
    if (ControlData* data = findLocked(window, control))
        data->rect = rect;
}

void HeadlessToolkit::setControlStyle(WindowId window, int control, const ControlStyle& style) {
    std::lock_guard lock(m_mutex);
    if (ControlData* data = findLocked(window, control))
        data->style = style;
}

void HeadlessToolkit::setFocus(WindowId window, int control) {
    std::lock_guard lock(m_mutex);
    if (auto it = m_windows.find(window); it != m_windows.end())
        it->second.focus = control;
}

void HeadlessToolkit::showBox(const BoxData& box) {
    std::lock_guard lock(m_mutex);
    // Boxes are appended, so `box()` reports the latest one; boxes with the same id are all kept
    // until closed.
    m_boxes.push_back(box);
}

void HeadlessToolkit::closeBox(std::uint32_t box) {
    std::lock_guard lock(m_mutex);
    // Removes every shown box with that id; an id that is not shown changes nothing.
    std::erase_if(m_boxes, [box](const BoxData& shown) { return shown.id == box; });
}

void HeadlessToolkit::beep() {
    std::lock_guard lock(m_mutex);
    ++m_beeps;
}

void HeadlessToolkit::quit() {
    std::lock_guard lock(m_mutex);
    m_quit = true;
}

InputSink* HeadlessToolkit::inputSink() const {
    std::lock_guard lock(m_mutex);
    return m_sink;
}

std::vector<WindowId> HeadlessToolkit::windows() const {
    std::lock_guard lock(m_mutex);
    // Returns a copy of the open order, so a later open or close does not change the caller's
    // list.
    return m_openOrder;
}

std::optional<WindowData> HeadlessToolkit::window(WindowId window) const {
    std::lock_guard lock(m_mutex);
    if (auto it = m_windows.find(window); it != m_windows.end())
        return it->second.data;
    return std::nullopt;
}

bool HeadlessToolkit::windowEnabled(WindowId window) const {
    std::lock_guard lock(m_mutex);
    auto it = m_windows.find(window);
    return it != m_windows.end() && it->second.enabled;
}

WindowId HeadlessToolkit::activeWindow() const {
    std::lock_guard lock(m_mutex);
    return m_active;
}

std::string HeadlessToolkit::statusText(WindowId window, int section) const {
    std::lock_guard lock(m_mutex);
    auto it = m_windows.find(window);
    if (it == m_windows.end())
        return {};
    auto found = it->second.status.find(section);
    // A section never set reads as an empty string, the same as an unknown window.
    return found == it->second.status.end() ? std::string() : found->second;
}

std::string HeadlessToolkit::programIcon() const {
    std::lock_guard lock(m_mutex);
    return m_programIcon;
}

std::string HeadlessToolkit::text(WindowId window, int control) const {
    std::lock_guard lock(m_mutex);
    const ControlData* data = findLocked(window, control);
    return data ? data->text : std::string();
}

bool HeadlessToolkit::visible(WindowId window, int control) const {
    std::lock_guard lock(m_mutex);
    // A missing control gives a null pointer and the loop below then returns false.
    const ControlData* data = findLocked(window, control);
    // Parents come before their children, so the walk up cannot loop for long; the bound
    // guards against a record that names itself.
    for (int depth = 0; data && depth < 64; ++depth) {
        if (data->hidden)
            return false;
        // Parent 0, or a parent naming the control itself, ends the walk as the top. For example,
        // control 5 with parent 3 and control 3 with parent 0 is visible only if neither 5 nor 3
        // is hidden.
        if (data->parent == 0 || data->parent == data->number)
            return true;
        data = findLocked(window, data->parent);
    }
    // Reached when a named parent is missing from the window or the chain is 64 or more levels
    // deep; both count as not visible.
    return false;
}

bool HeadlessToolkit::enabled(WindowId window, int control) const {
    std::lock_guard lock(m_mutex);
    const ControlData* data = findLocked(window, control);
    // Only the control's own flag counts; a disabled window or parent does not make it report
    // disabled, and an unknown control reads as disabled.
    return data && !data->disabled;
}

bool HeadlessToolkit::checked(WindowId window, int control) const {
    std::lock_guard lock(m_mutex);
    const ControlData* data = findLocked(window, control);
    return data && data->checked;
}

std::optional<ControlData> HeadlessToolkit::control(WindowId window, int control) const {
    std::lock_guard lock(m_mutex);
    if (const ControlData* data = findLocked(window, control))
        return *data;
    return std::nullopt;
}

int HeadlessToolkit::focus(WindowId window) const {
    std::lock_guard lock(m_mutex);
    auto it = m_windows.find(window);
    // Both an unknown window and one whose focus was never set answer 0.
    return it == m_windows.end() ? 0 : it->second.focus;
}

std::optional<BoxData> HeadlessToolkit::box() const {
    std::lock_guard lock(m_mutex);
    if (m_boxes.empty())
        return std::nullopt;
    return m_boxes.back();
}

std::vector<BoxData> HeadlessToolkit::boxes() const {
    std::lock_guard lock(m_mutex);
    return m_boxes;
}

int HeadlessToolkit::beeps() const {
    std::lock_guard lock(m_mutex);
    return m_beeps;
}

bool HeadlessToolkit::quitRequested() const {
    std::lock_guard lock(m_mutex);
    return m_quit;
}

} // namespace tamberlo::headless
