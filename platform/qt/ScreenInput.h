#pragma once

#include "platform/qt/ScreenViews.h"
#include "platform/toolkit/InputSink.h"

#include <QObject>

class QKeyEvent;
class QMdiArea;

namespace tamberlo::qt {

class QtScreen;

// The user's actions on the screen's widgets, told to the runtime's input sink as QtScreen.h
// describes. It reads the screen's windows and controls (it is the screen's friend for that)
// and reports nothing while the screen carries out a call of the runtime's.
class ScreenInput final : public QObject {
public:
    explicit ScreenInput(QtScreen& screen) : m_screen(screen) {}

    // Watches the widget of the window's control (0: the window itself) for the user's actions.
    void watch(QWidget* widget, toolkit::WindowId window, int control);
    // Reports what the control's own signals mean: typing, presses, a chosen menu item.
    void watchControl(toolkit::WindowId window, ControlView& control);
    // A region of the window, reporting the mouse.
    QWidget* makeRegion(toolkit::WindowId window, int control, QWidget* parent);
    // Reports the child window the user activates in the frame's area.
    void watchChildArea(QMdiArea* area);

    // Reports an entry's typed text, if any, before another action of the user.
    void reportTypingOfFocus();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    static bool tagged(QObject* object, toolkit::WindowId& window, int& control);
    toolkit::InputSink* sink() const;

    void reportTyping(toolkit::WindowId window, int control);
    void reportActivation(toolkit::WindowId window);
    void reportResize(WindowView& view, QSize size);
    bool reportFocus(WindowView& view, QObject* watched, int control, Qt::FocusReason reason);
    int previousFocusable(WindowView& view, int from) const;
    bool handleKey(toolkit::WindowId window, int control, QKeyEvent* event);

    QtScreen& m_screen;
};

} // namespace tamberlo::qt
