#include "platform/qt/ScreenInput.h"

#include "platform/qt/ControlWidgets.h"
#include "platform/qt/QtScreen.h"
#include "platform/qt/RegionWidget.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>

#include <algorithm>

namespace tamberlo::qt {

using toolkit::ControlKind;
using toolkit::WindowId;
using toolkit::WindowKind;

namespace {

const char* const windowProperty = "tamberloWindow";
const char* const controlProperty = "tamberloControl";

bool movesFocus(int key) {
    return key == Qt::Key_Tab || key == Qt::Key_Backtab || key == Qt::Key_Up ||
           key == Qt::Key_Down || key == Qt::Key_Left || key == Qt::Key_Right;
}

} // namespace

void ScreenInput::watch(QWidget* widget, WindowId window, int control) {
    widget->setProperty(windowProperty, static_cast<qulonglong>(window));
    widget->setProperty(controlProperty, control);
    widget->installEventFilter(this);
}

bool ScreenInput::tagged(QObject* object, WindowId& window, int& control) {
    QVariant w = object->property(windowProperty);
    if (!w.isValid())
        return false;
    window = static_cast<WindowId>(w.toULongLong());
    control = object->property(controlProperty).toInt();
    return true;
}

toolkit::InputSink* ScreenInput::sink() const {
    return m_screen.m_sink();
}

void ScreenInput::watchControl(WindowId id, ControlView& control) {
    const int number = control.data.number;
    switch (control.data.kind) {
    case ControlKind::MenuItem:
        connect(control.action, &QAction::triggered, this, [this, id, number] {
            reportTypingOfFocus();
            if (toolkit::InputSink* to = sink())
                to->userChoosesMenu(id, number);
        });
        return;
    case ControlKind::Entry:
        connect(static_cast<QLineEdit*>(control.widget.data()), &QLineEdit::textEdited, this,
                [this, id, number] {
                    if (ControlView* edited = m_screen.find(id, number))
                        edited->edited = true;
                });
        return;
    case ControlKind::Button:
    case ControlKind::Radio:
    case ControlKind::Check:
        connect(static_cast<QAbstractButton*>(control.widget.data()), &QAbstractButton::clicked,
                this, [this, id, number] {
                    ControlView* pressed = m_screen.find(id, number);
                    if (!pressed || !pressed->widget)
                        return;
                    // A mark follows the runtime, which sets it once it has carried out the
                    // press.
                    if (pressed->data.kind != ControlKind::Button)
                        showChecked(static_cast<QAbstractButton*>(pressed->widget.data()),
                                    pressed->data.checked);
                    if (toolkit::InputSink* to = sink())
                        to->userPresses(id, number);
                });
        return;
    default:
        return;
    }
}

QWidget* ScreenInput::makeRegion(WindowId id, int number, QWidget* parent) {
    return new RegionWidget(
        parent,
        [this, id, number](toolkit::MouseAction action, QPoint at) {
            WindowView* owner = m_screen.find(id);
            toolkit::InputSink* to = sink();
            if (!owner || !to || m_screen.m_applying)
                return;
            QPoint units = owner->units.toUnits(at);
            to->userMouse(id, number, action, units.x(), units.y());
        },
        [this, id, number] {
            if (toolkit::InputSink* to = sink(); to && !m_screen.m_applying)
                to->userPresses(id, number);
        });
}

void ScreenInput::watchChildArea(QMdiArea* area) {
    connect(area, &QMdiArea::subWindowActivated, this, [this](QMdiSubWindow* sub) {
        if (m_screen.m_applying || !sub)
            return;
        WindowId window = 0;
        int control = 0;
        if (tagged(sub, window, control))
            reportActivation(window);
    });
}

void ScreenInput::reportTyping(WindowId window, int number) {
    ControlView* control = m_screen.find(window, number);
    if (!control || !control->edited || !control->widget)
        return;
    control->edited = false;
    auto* entry = qobject_cast<QLineEdit*>(control->widget.data());
    toolkit::InputSink* to = sink();
    if (entry && to)
        to->userTypes(window, number, entry->text().toStdString());
}

void ScreenInput::reportTypingOfFocus() {
    WindowId window = 0;
    int control = 0;
    if (QWidget* focus = QApplication::focusWidget(); focus && tagged(focus, window, control))
        reportTyping(window, control);
}

void ScreenInput::reportActivation(WindowId window) {
    // Only a change the runtime does not know of yet: an activation it asked for itself is
    // not echoed back, so two windows never take turns.
    if (window == m_screen.m_active)
        return;
    m_screen.m_active = window;
    if (toolkit::InputSink* to = sink())
        to->userActivates(window);
}

void ScreenInput::reportResize(WindowView& view, QSize size) {
    // Maximised children without a title bar follow the frame's area.
    if (view.area)
        for (auto& [id, child] : m_screen.m_windows)
            if (child->data.kind == WindowKind::Child && child->data.parent == view.data.id &&
                child->data.maximized)
                m_screen.fillChildArea(*child);
    bool reported = view.data.resizable || view.data.maximizeBox;
    toolkit::InputSink* to = sink();
    if (view.data.kind == WindowKind::Child || !reported || !to)
        return;
    if (size != view.units.toPixels(view.data.rect).size()) {
        toolkit::Size units = view.units.toUnits(size);
        to->userResizes(view.data.id, units.width, units.height);
    }
}

// Also when the window becomes active and Qt puts the focus back (or, the first time, on the
// first control): the runtime learns of every move it did not ask for itself. Not a button's
// from a mouse press: the click that follows reports a press, which moves the focus itself (a
// second move would undo whatever the first one caused, such as the focus put back into an
// entry whose text was refused).
bool ScreenInput::reportFocus(WindowView& view, QObject* watched, int control,
                              Qt::FocusReason reason) {
    if (reason == Qt::MouseFocusReason && qobject_cast<QAbstractButton*>(watched))
        return false;
    if (control != 0 && control != view.focus && reason != Qt::PopupFocusReason) {
        view.focus = control;
        // Selected now as the runtime will have it selected, so that a context menu opened by
        // the very click that brought the focus offers to copy it.
        if (auto* entry = qobject_cast<QLineEdit*>(watched))
            entry->selectAll();
        if (toolkit::InputSink* to = sink())
            to->userFocuses(view.data.id, control);
    }
    return false;
}

int ScreenInput::previousFocusable(WindowView& view, int from) const {
    auto at = std::find(view.order.begin(), view.order.end(), from);
    std::size_t count = view.order.size();
    std::size_t start =
        at == view.order.end() ? 0 : static_cast<std::size_t>(at - view.order.begin());
    for (std::size_t step = 1; step <= count; ++step) {
        int number = view.order[(start + count - step) % count];
        const ControlView& control = view.controls.at(number);
        QWidget* widget = control.widget;
        if (widget && widget->isVisibleTo(view.top) && widget->isEnabled() &&
            (widget->focusPolicy() & Qt::TabFocus))
            return number;
    }
    return 0;
}

bool ScreenInput::handleKey(WindowId window, int control, QKeyEvent* event) {
    toolkit::InputSink* to = sink();
    if (!to)
        return false;
    Qt::KeyboardModifiers modifiers = event->modifiers() & ~Qt::KeypadModifier;
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (modifiers != Qt::NoModifier)
            return false;
        reportTyping(window, control);
        to->userKey(window, toolkit::Key::Enter);
        return true;
    case Qt::Key_Escape:
        to->userKey(window, toolkit::Key::Escape);
        return true;
    case Qt::Key_Tab:
        if (modifiers != Qt::NoModifier)
            return false;
        reportTyping(window, control);
        to->userKey(window, toolkit::Key::Tab);
        return true;
    case Qt::Key_Backtab: {
        reportTyping(window, control);
        WindowView* view = m_screen.find(window);
        if (int previous = view ? previousFocusable(*view, control) : 0)
            to->userFocuses(window, previous);
        return true;
    }
    default:
        return false;
    }
}

bool ScreenInput::eventFilter(QObject* watched, QEvent* event) {
    WindowId window = 0;
    int control = 0;
    if (m_screen.m_applying || !tagged(watched, window, control))
        return false;
    WindowView* view = m_screen.find(window);
    if (!view)
        return false;
    const bool itself = control == 0 && watched == view->top.data();
    switch (event->type()) {
    case QEvent::Close:
        if (!itself)
            return false;
        event->ignore();
        if (toolkit::InputSink* to = sink())
            to->userCloses(window);
        return true;
    case QEvent::WindowActivate:
        if (itself && view->data.kind != WindowKind::Child) {
            WindowId active = window;
            if (view->area)
                if (QMdiSubWindow* sub = view->area->activeSubWindow())
                    if (WindowId child = 0; tagged(sub, child, control))
                        active = child;
            reportActivation(active);
        }
        return false;
    case QEvent::Resize:
        if (control == 0 && watched == view->client.data())
            reportResize(*view, static_cast<QResizeEvent*>(event)->size());
        return false;
    case QEvent::FocusIn:
        return reportFocus(*view, watched, control, static_cast<QFocusEvent*>(event)->reason());
    case QEvent::FocusOut:
        if (control != 0)
            reportTyping(window, control);
        return false;
    case QEvent::MouseButtonPress:
        view->userActed = true;
        // Focus frames are for those who move with the keyboard, as in Qt's own windows.
        static_cast<QWidget*>(watched)->window()->setAttribute(Qt::WA_KeyboardFocusChange, false);
        return false;
    case QEvent::KeyPress: {
        auto* key = static_cast<QKeyEvent*>(event);
        view->userActed = true;
        // The runtime moves the focus on Tab, not Qt: the style learns here that the move is
        // the keyboard's, and draws its focus frame on the control that gets the focus.
        if (movesFocus(key->key()))
            static_cast<QWidget*>(watched)->window()->setAttribute(Qt::WA_KeyboardFocusChange);
        return handleKey(window, control, key);
    }
    default:
        return false;
    }
}

} // namespace tamberlo::qt
