/*
 * Keeps the Qt widgets of every window, control and message box in step with the runtime's calls.
 * Each window's state is a WindowView in m_windows, keyed by window id, holding a copy of its
 * data, its dialog units and its controls by number. Each call finds the view, updates that copy
 * and then reapplies geometry, text, style or state to the widgets. Calls that change widgets run
 * under ApplyingChange, so m_applying marks the widgets' reactions as not the user's. Boxes are
 * owned in m_boxes in the order shown, and their answers go to the input sink fetched through
 * m_sink.
 */
#include "platform/qt/QtScreen.h"

#include "base/StartupTrace.h"
#include "platform/qt/Accessibility.h"
#include "platform/qt/BoxRules.h"
#include "platform/qt/ControlWidgets.h"
#include "platform/qt/MessageBoxDialog.h"
#include "platform/qt/Resources.h"
#include "platform/qt/WindowWidgets.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>

#include <algorithm>
#include <utility>

namespace tamberlo::qt {

using toolkit::ControlKind;
using toolkit::WindowId;
using toolkit::WindowKind;

namespace {

// These kinds are built by createMenu() as actions of the frame's menu bar, not as widgets.
bool isMenu(ControlKind kind) {
    return kind == ControlKind::MenuBar || kind == ControlKind::Menu ||
           kind == ControlKind::MenuItem;
}

// Only options and groups hold other controls' widgets; see parentFor().
bool isContainer(ControlKind kind) {
    return kind == ControlKind::Option || kind == ControlKind::Group;
}

} // namespace

namespace {

// While the screen carries out a call of the runtime's, the widgets' own reactions (focus moves,
// toggles, sub-window activation) are not the user's input. Restores the flag as it was, so that
// a call made from inside another keeps the outer one's state.
class ApplyingChange {
public:
    // Saves the flag's current value and sets it; the destructor puts the saved value back, so a
    // nested guard leaves the outer one's setting in place.
    explicit ApplyingChange(bool& flag) : m_flag(flag), m_was(flag) { m_flag = true; }
    ~ApplyingChange() { m_flag = m_was; }
    ApplyingChange(const ApplyingChange&) = delete;
    ApplyingChange& operator=(const ApplyingChange&) = delete;

private:
    bool& m_flag;
    bool m_was;
};

} // namespace

QtScreen::QtScreen(FontMetricsCache& fonts, std::function<toolkit::InputSink*()> sink)
    : m_fonts(fonts), m_sink(std::move(sink)) {
    installAccessibility();
}

QtScreen::~QtScreen() {
    // Set for good, so that widgets reacting while they are destroyed are never taken as user
    // input.
    m_applying = true;
    m_boxes.clear();
    // Children first: their sub-windows belong to the frame's area.
    for (auto& [id, view] : m_windows)
        if (view->data.kind == WindowKind::Child && view->sub)
            delete view->sub.data();
    // The check skips any view whose top widget is already gone.
    for (auto& [id, view] : m_windows)
        if (view->top)
            delete view->top.data();
    m_windows.clear();
}

// --- Windows ---------------------------------------------------------------------------------

void QtScreen::openWindow(const toolkit::WindowData& window,
                          const std::vector<toolkit::ControlData>& controls) {
    // Opening an id that is already open replaces it: the old window and its widgets go first.
    ApplyingChange applying(m_applying);
    closeWindow(window.id);
    auto view = std::make_unique<WindowView>();
    view->data = window;
    // The window font's metrics give the dialog units; fontUnits keeps them, while units may later
    // shrink to fit the room.
    const FontMetrics& metrics = m_fonts.measure(window.font);
    view->fontUnits = {metrics.horizontalUnit(), metrics.verticalUnit()};
    view->units = view->fontUnits;
    WindowView& v = *view;
    // The view is stored before it is built, because applyGeometry looks up the window by id while
    // controls are created.
    m_windows[window.id] = std::move(view);
    // Only a child looks up its parent, and find() gives null when that id is not open.
    WindowView* frame = window.kind == WindowKind::Child ? find(window.parent) : nullptr;
    if (window.kind == WindowKind::Frame)
        buildFrame(v, m_input);
    else if (frame && frame->area)
        buildChild(v, *frame->area, m_input);
    else {
        v.data.kind = WindowKind::Plain; // a child without its frame stands alone
        buildPlain(v, m_input);
    }
    for (const toolkit::ControlData& control : controls)
        createControl(v, control);
    nameLabelledControls(v);
    // Placement comes after the controls exist, since a plain window short of room refits every
    // control's geometry.
    placeWindow(v);
    if (v.data.kind == WindowKind::Child) {
        v.top->show();
        if (v.data.maximized)
            fillChildArea(v);
    } else if (v.data.maximized) {
        v.top->showMaximized();
    } else {
        v.top->show();
    }
    // The phase follows the kind actually built, so a child that fell back to a plain window
    // counts as a window.
    base::startupPhase(v.data.kind == WindowKind::Frame   ? "qt: frame shown"
                       : v.data.kind == WindowKind::Child ? "qt: child window shown"
                                                          : "qt: window shown");
}

void QtScreen::placeWindow(WindowView& view) {
    QRect pixels = placeInPixels(view);
    switch (view.data.kind) {
    // A frame's units are not refitted here.
    case WindowKind::Frame:
        placeTopLevel(view, pixels);
        return;
    case WindowKind::Child:
        if (view.data.maximized) {
            fillChildArea(view);
            return;
        }
        // Fixing the client's size and letting the sub-window adjust around it makes the rect the
        // client area, with the sub-window's frame outside it.
        view.client->setFixedSize(pixels.size());
        view.sub->adjustSize();
        view.sub->move(pixels.topLeft());
        return;
    case WindowKind::Plain: {
        QSize room = placeTopLevel(view, pixels); // sets shortOfRoom
        // A plain window that did not fit shrinks its units to the room it got; one that fits
        // returns to its font's units.
        fitUnits(view, room, view.shortOfRoom);
        return;
    }
    }
}

void QtScreen::fitUnits(WindowView& view, QSize room, bool shortOfRoom) {
    DialogUnits fitted = shortOfRoom ? unitsFitting(view, room) : view.fontUnits;
    // Equal units mean every control's geometry is already right, so nothing is reapplied.
    if (fitted == view.units)
        return;
    view.units = fitted;
    // Every control is reapplied from its stored rect, with children offset by their parent's rect
    // in the new units.
    for (auto& [number, control] : view.controls)
        applyGeometry(view, control);
}

void QtScreen::fillChildArea(WindowView& child) {
    if (!child.sub)
        return;
    // Lifts the fixed size placeWindow set on the client, which would otherwise keep the
    // sub-window from growing.
    child.client->setMinimumSize(0, 0);
    child.client->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    if (!child.sub->windowFlags().testFlag(Qt::FramelessWindowHint)) {
        child.sub->showMaximized();
        return;
    }
    // Filled by hand: a frameless sub-window never shows a title bar or the frame's corner
    // buttons.
    WindowView* frame = find(child.data.parent);
    if (!frame || !frame->area)
        return;
    // Covers the visible viewport of the frame's area, then refits units using the frame's
    // shortOfRoom flag.
    child.sub->setGeometry(frame->area->viewport()->rect());
    fitUnits(child, child.sub->size(), frame->shortOfRoom);
}

void QtScreen::closeWindow(WindowId window) {
    auto it = m_windows.find(window);
    if (it == m_windows.end())
        return;
    ApplyingChange applying(m_applying);
    WindowView& view = *it->second;
    if (view.data.kind == WindowKind::Frame) {
        // The runtime closes children first; any left go with the frame's area.
        for (auto child = m_windows.begin(); child != m_windows.end();) {
            if (child->second->data.kind == WindowKind::Child &&
                child->second->data.parent == window) {
                delete child->second->sub.data();
                // erase returns the next entry, so the loop continues without stepping a removed
                // iterator.
                child = m_windows.erase(child);
            } else {
                ++child;
            }
        }
        it = m_windows.find(window);
    }
    // A child is removed through its sub-window, any other window through its top widget.
    if (it->second->data.kind == WindowKind::Child && it->second->sub) {
        QMdiSubWindow* sub = it->second->sub;
        // Taken out of its area's list before it is deleted.
        if (QMdiArea* area = sub->mdiArea())
            area->removeSubWindow(sub);
        delete sub;
    } else if (it->second->top) {
        delete it->second->top.data();
    }
    m_windows.erase(it);
    // Closing the active window leaves no window active (0).
    if (m_active == window)
        m_active = 0;
}

void QtScreen::setWindowTitle(WindowId window, const std::string& title) {
    // Only a window with a top widget records the new title.
    if (WindowView* view = find(window); view && view->top) {
        view->data.title = title;
        view->top->setWindowTitle(qtText(title));
    }
}

void QtScreen::setWindowRect(WindowId window, const toolkit::Rect& rect) {
    WindowView* view = find(window);
    // An unchanged rect does nothing; a changed rect means the window no longer keeps a default
    // position.
    if (!view || view->data.rect == rect)
        return;
    ApplyingChange applying(m_applying);
    view->data.rect = rect;
    view->data.defaultPosition = false;
    placeWindow(*view);
}

void QtScreen::setWindowMaximized(WindowId window, bool maximized) {
    WindowView* view = find(window);
    if (!view || !view->top)
        return;
    ApplyingChange applying(m_applying);
    // Recorded before placing, because placeWindow and fillChildArea read it.
    view->data.maximized = maximized;
    if (view->data.kind == WindowKind::Child) {
        if (maximized)
            fillChildArea(*view);
        else {
            // A frameless sub-window was sized by hand, never maximized by Qt, so only a framed
            // one is restored before it is placed again.
            if (!view->sub->windowFlags().testFlag(Qt::FramelessWindowHint))
                view->sub->showNormal();
            placeWindow(*view);
        }
    } else if (maximized) {
        view->top->showMaximized();
    } else {
        view->top->showNormal();
    }
}

void QtScreen::setWindowEnabled(WindowId window, bool enabled) {
    if (WindowView* view = find(window); view && view->top) {
        view->enabled = enabled;
        view->top->setEnabled(enabled);
    }
}

void QtScreen::setWindowIcon(WindowId window, const std::string& icon) {
    if (WindowView* view = find(window); view && view->top) {
        view->data.icon = icon;
        view->top->setWindowIcon(loadIcon(icon));
    }
}

void QtScreen::setProgramIcon(const std::string& icon) {
    // Windows without an icon of their own show the application's; windows that were given
    // the program's icon when they opened take the new one too.
    QIcon loaded = loadIcon(icon);
    QApplication::setWindowIcon(loaded);
    for (auto& [id, view] : m_windows)
        if (view->top && (view->data.icon.empty() || view->data.icon == m_programIcon)) {
            view->data.icon = icon;
            view->top->setWindowIcon(loaded);
        }
    // Stored last, so the loop above compares against the previous program icon.
    m_programIcon = icon;
}

void QtScreen::activateWindow(WindowId window) {
    WindowView* view = find(window);
    if (!view || !view->top)
        return;
    ApplyingChange applying(m_applying);
    m_active = window;
    if (view->data.kind == WindowKind::Child) {
        // A child is activated inside its frame's area and the frame window is raised; with no
        // frame area, only m_active changes.
        if (WindowView* frame = find(view->data.parent); frame && frame->area) {
            frame->area->setActiveSubWindow(view->sub);
            frame->main->raise();
            frame->main->activateWindow();
        }
    } else {
        view->top->raise();
        view->top->activateWindow();
    }
}

void QtScreen::setStatusText(WindowId window, int section, const std::string& text) {
    WindowView* view = find(window);
    // Sections are numbered from 1, so section 2 is status[1]; 0, negatives and numbers past the
    // last section are ignored.
    if (!view || section < 1 || static_cast<std::size_t>(section) > view->status.size())
        return;
    StatusSection& shown = view->status[static_cast<std::size_t>(section) - 1];
    if (shown.label) {
        shown.label->setText(qtText(text));
        fitStatusSection(shown);
    }
}

// --- Controls --------------------------------------------------------------------------------

void QtScreen::addControl(WindowId window, const toolkit::ControlData& control) {
    if (WindowView* view = find(window)) {
        ApplyingChange applying(m_applying);
        createControl(*view, control);
        nameLabelledControls(*view);
    }
}

QWidget* QtScreen::parentFor(WindowView& view, const toolkit::ControlData& control) {
    // A control goes inside its parent's widget only when the parent exists, is an option or group
    // and has a widget; otherwise it goes in the client area.
    if (control.parent != 0)
        if (auto it = view.controls.find(control.parent);
            it != view.controls.end() && isContainer(it->second.data.kind) && it->second.widget)
            return it->second.widget;
    return view.client;
}

void QtScreen::createControl(WindowView& view, const toolkit::ControlData& data) {
    // A number already present is ignored, so a repeated add changes nothing.
    if (view.controls.count(data.number))
        return;
    ControlView& control = view.controls[data.number];
    control.data = data;
    view.order.push_back(data.number);
    if (isMenu(data.kind)) {
        // A menu control keeps its entry even when createMenu makes nothing for it.
        createMenu(view, control);
        return;
    }
    WindowId id = view.data.id;
    int number = data.number;
    QWidget* parent = parentFor(view, data);
    QWidget* widget = data.kind == ControlKind::Region ? m_input.makeRegion(id, number, parent)
                                                       : makeControlWidget(data.kind, parent);
    // A kind without a widget keeps its entry but gets no watching, style or geometry.
    if (!widget)
        return;
    widget->setObjectName(qtText(data.label));
    control.widget = widget;
    m_input.watch(widget, id, number);
    m_input.watchControl(id, control);
    if (data.kind == ControlKind::Entry)
        // What the user types stays aligned on its decimal separator too.
        connect(static_cast<QLineEdit*>(widget), &QLineEdit::textChanged, this, [this, id, number] {
            // The control and window are looked up again on each change, since the lambda holds
            // only ids and either may have closed since.
            ControlView* changed = find(id, number);
            WindowView* owner = find(id);
            if (changed && owner && changed->widget &&
                changed->data.style.justification == toolkit::Justification::Decimal)
                alignDecimal(static_cast<QLineEdit*>(changed->widget.data()),
                             owner->units.toPixels(changed->data.style.offset, 0).width());
        });
    applyStyle(view, control);
    applyText(view, control);
    applyGeometry(view, control);
    showControlState(control);
    // A region is raised above its siblings here and again whenever it moves.
    if (data.kind == ControlKind::Region)
        widget->raise();
}

void QtScreen::createMenu(WindowView& view, ControlView& control) {
    const toolkit::ControlData& data = control.data;
    if (!view.main)
        return; // menus are the frame's
    QMenuBar* bar = view.main->menuBar();
    // An item whose parent is unknown or has no menu goes directly on the bar.
    ControlView* parent = data.parent != 0 ? find(view.data.id, data.parent) : nullptr;
    QMenu* parentMenu = parent ? parent->menu.data() : nullptr;
    switch (data.kind) {
    case ControlKind::MenuBar:
        // The bar itself needs nothing: it is the frame's QMenuBar.
        return;
    case ControlKind::Menu: {
        QMenu* menu =
            parentMenu ? parentMenu->addMenu(qtText(data.text)) : bar->addMenu(qtText(data.text));
        menu->setObjectName(qtText(data.label));
        control.menu = menu;
        // A menu's action is the one that shows it on its parent, so the status tip and state
        // apply to it as to an item.
        control.action = menu->menuAction();
        break;
    }
    case ControlKind::MenuItem: {
        QAction* action = parentMenu ? parentMenu->addAction(qtText(data.text))
                                     : bar->addAction(qtText(data.text));
        action->setObjectName(qtText(data.label));
        control.action = action;
        // Only items are watched, not menus.
        m_input.watchControl(view.data.id, control);
        break;
    }
    default:
        return;
    }
    control.action->setStatusTip(qtText(data.style.statusMessage));
    showControlState(control);
}

void QtScreen::applyGeometry(WindowView& view, ControlView& control) {
    if (!control.widget)
        return;
    QRect pixels = view.units.toPixels(control.data.rect);
    // Children of an option or group lie in its widget; their rectangles are the window's.
    if (control.data.parent != 0 && control.widget->parentWidget() != view.client)
        if (ControlView* parent = find(view.data.id, control.data.parent))
            pixels.translate(-view.units.toPixels(parent->data.rect).topLeft());
    // E.g. at 1.5 pixels a unit, a child at x 20 in a group at x 5 lands at 30 − lround(7.5) = 30
    // − 8 = 22 pixels inside the group's widget.
    control.widget->setGeometry(pixels);
}

void QtScreen::applyText(WindowView& view, ControlView& control) {
    bool changed = showControlText(control, view.units);
    // A prompt's new text can change the name it gives the control it labels, so names are worked
    // out again.
    if (control.data.kind == ControlKind::Prompt && control.widget)
        nameLabelledControls(view);
    // A new result is news to a screen reader, whose user is elsewhere.
    if (changed && control.data.style.readOnly && view.userActed)
        announce(view, static_cast<QLineEdit*>(control.widget.data()));
}

void QtScreen::applyStyle(WindowView& view, ControlView& control) {
    if (!control.widget)
        return;
    // The result is unused; the call fills the cache, which showControlStyle requires.
    m_fonts.measure(control.data.style.font);
    showControlStyle(control, view.units);
}

void QtScreen::setControlText(WindowId window, int number, const std::string& text) {
    WindowView* view = find(window);
    ControlView* control = find(window, number);
    if (!view || !control)
        return;
    ApplyingChange applying(m_applying);
    control->data.text = text;
    applyText(*view, *control);
}

void QtScreen::setControlHidden(WindowId window, int number, bool hidden) {
    if (ControlView* control = find(window, number)) {
        ApplyingChange applying(m_applying);
        control->data.hidden = hidden;
        showControlState(*control);
    }
}

void QtScreen::setControlDisabled(WindowId window, int number, bool disabled) {
    if (ControlView* control = find(window, number)) {
        ApplyingChange applying(m_applying);
        control->data.disabled = disabled;
        showControlState(*control);
    }
}

void QtScreen::setControlChecked(WindowId window, int number, bool checked) {
    if (ControlView* control = find(window, number)) {
        ApplyingChange applying(m_applying);
        control->data.checked = checked;
        showControlState(*control);
    }
}

void QtScreen::setControlRect(WindowId window, int number, const toolkit::Rect& rect) {
    WindowView* view = find(window);
    ControlView* control = find(window, number);
    if (!view || !control)
        return;
    ApplyingChange applying(m_applying);
    control->data.rect = rect;
    applyGeometry(*view, *control);
    // Children keep their place in the window when their option or group moves.
    for (auto& [child, childView] : view->controls)
        if (childView.data.parent == number)
            applyGeometry(*view, childView);
    if (control->data.kind == ControlKind::Region && control->widget)
        control->widget->raise();
}

void QtScreen::setControlStyle(WindowId window, int number, const toolkit::ControlStyle& style) {
    WindowView* view = find(window);
    ControlView* control = find(window, number);
    if (!view || !control)
        return;
    ApplyingChange applying(m_applying);
    control->data.style = style;
    // A menu action takes the new status tip here, since applyStyle does nothing for a control
    // without a widget.
    if (control->action)
        control->action->setStatusTip(qtText(style.statusMessage));
    applyStyle(*view, *control);
}

void QtScreen::setFocus(WindowId window, int number) {
    ControlView* control = find(window, number);
    if (!control || !control->widget)
        return;
    ApplyingChange applying(m_applying);
    if (WindowView* view = find(window))
        view->focus = number;
    // OtherFocusReason marks the move as the program's, not a key or click.
    control->widget->setFocus(Qt::OtherFocusReason);
    // The entry's text is selected, unless the user has begun typing since the move.
    if (auto* entry = qobject_cast<QLineEdit*>(control->widget.data()); entry && !control->edited)
        entry->selectAll();
}

// --- Message boxes ---------------------------------------------------------------------------

void QtScreen::showBox(const toolkit::BoxData& data) {
    // Each box names itself in its answer, so every box on screen takes answers.
    auto box = std::make_unique<MessageBoxDialog>(arrangeBox(data),
                                                  [this, id = data.id](std::int32_t button) {
                                                      // The sink is fetched when the answer comes and may
                                                      // be null, in which case the answer is dropped.
                                                      if (toolkit::InputSink* sink = m_sink())
                                                          sink->userAnswersBox(id, button);
                                                  });
    MessageBoxDialog* shown = box.get();
    // The newest box is last, which is the one box() returns.
    m_boxes.push_back(std::move(box));
    shown->show();
    shown->raise();
    shown->activateWindow();
}

void QtScreen::closeBox(std::uint32_t id) {
    // Destroying the dialog closes it; every box with that id goes, and an unknown id removes
    // nothing.
    std::erase_if(
        m_boxes, [id](const std::unique_ptr<MessageBoxDialog>& box) { return box->boxId() == id; });
}

// --- Lookup ----------------------------------------------------------------------------------

WindowView* QtScreen::find(WindowId window) {
    auto it = m_windows.find(window);
    // An unknown id gives null and, unlike operator[], inserts nothing.
    return it == m_windows.end() ? nullptr : it->second.get();
}

const WindowView* QtScreen::find(WindowId window) const {
    auto it = m_windows.find(window);
    return it == m_windows.end() ? nullptr : it->second.get();
}

ControlView* QtScreen::find(WindowId window, int control) {
    return const_cast<ControlView*>(std::as_const(*this).find(window, control));
}

const ControlView* QtScreen::find(WindowId window, int control) const {
    const WindowView* view = find(window);
    if (!view)
        return nullptr;
    auto it = view->controls.find(control);
    return it == view->controls.end() ? nullptr : &it->second;
}

// This and the accessors below give null when the window or control is not open or its widget or
// action is gone.
QWidget* QtScreen::windowWidget(WindowId window) const {
    const WindowView* view = find(window);
    return view ? view->top.data() : nullptr;
}

QWidget* QtScreen::clientWidget(WindowId window) const {
    const WindowView* view = find(window);
    return view ? view->client.data() : nullptr;
}

QWidget* QtScreen::controlWidget(WindowId window, int number) const {
    const ControlView* control = find(window, number);
    return control ? control->widget.data() : nullptr;
}

QAction* QtScreen::menuAction(WindowId window, int item) const {
    const ControlView* control = find(window, item);
    return control ? control->action.data() : nullptr;
}

QMenu* QtScreen::menu(WindowId window, int number) const {
    const ControlView* control = find(window, number);
    return control ? control->menu.data() : nullptr;
}

DialogUnits QtScreen::units(WindowId window) const {
    const WindowView* view = find(window);
    // An unknown window gets the default units, 1.5 by 1.625.
    return view ? view->units : DialogUnits{};
}

MessageBoxDialog* QtScreen::box() const {
    // The most recently shown box still open, or null when none is.
    return m_boxes.empty() ? nullptr : m_boxes.back().get();
}

std::vector<MessageBoxDialog*> QtScreen::boxes() const {
    std::vector<MessageBoxDialog*> result;
    for (const auto& box : m_boxes)
        result.push_back(box.get());
    return result;
}

std::vector<WindowId> QtScreen::windows() const {
    std::vector<WindowId> result;
    for (const auto& [id, view] : m_windows)
        result.push_back(id);
    return result;
}

} // namespace tamberlo::qt
