#pragma once

#include "platform/qt/DialogUnits.h"
#include "platform/qt/FontMetricsCache.h"
#include "platform/qt/ScreenInput.h"
#include "platform/qt/ScreenViews.h"
#include "platform/toolkit/InputSink.h"
#include "platform/toolkit/ToolkitTypes.h"

#include <QObject>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

class QAction;
class QMenu;
class QWidget;

namespace tamberlo::qt {

class MessageBoxDialog;

// The widgets of every open window, on the GUI thread only. It carries out the toolkit calls
// that the GUI queue hands it, and reports the user's actions to the input sink:
//
// - Typing stays in the entry until the entry loses the focus, the user presses Enter or Tab,
//   or chooses a menu item; then the whole text goes to the runtime (userTypes) before the
//   action itself. So clicking a button after typing reports the text, then the press (which
//   moves the focus to the button in the runtime), and the entry is read on its own thread
//   first.
// - Focus moves the user makes (a click into an entry, Shift+Tab) are reported, not a
//   button's focus from a mouse press (its press does that); moves the runtime asks for are
//   not reported back. Tab, Enter and Escape go to the runtime as keys (Enter presses the
//   focused button there). A move made with the keyboard shows the style's focus frame; a
//   mouse press hides the frames again. An entry that gets the focus, or whose text the
//   program replaces while it has the focus, has its text selected.
// - A click on a radio button or check box leaves its mark as the runtime last set it; the
//   runtime sets the new state when it has carried out the press.
// - Closing a window with its close box or the window manager's asks the runtime (userCloses);
//   it closes the window.
// - Screen readers learn names, roles and news as Accessibility.h describes.
// - A top-level window never opens larger than its screen's available area; its controls then
//   move closer together (fitUnits).
//
// The widgets are made in WindowWidgets.h and ControlWidgets.h; ScreenInput.h translates the
// user's actions.
class QtScreen final : public QObject {
public:
    QtScreen(FontMetricsCache& fonts, std::function<toolkit::InputSink*()> sink);
    ~QtScreen() override;

    void openWindow(const toolkit::WindowData& window,
                    const std::vector<toolkit::ControlData>& controls);
    void closeWindow(toolkit::WindowId window);
    void setWindowTitle(toolkit::WindowId window, const std::string& title);
    void setWindowRect(toolkit::WindowId window, const toolkit::Rect& rect);
    void setWindowMaximized(toolkit::WindowId window, bool maximized);
    void setWindowEnabled(toolkit::WindowId window, bool enabled);
    void setWindowIcon(toolkit::WindowId window, const std::string& icon);
    void setProgramIcon(const std::string& icon);
    void activateWindow(toolkit::WindowId window);
    void setStatusText(toolkit::WindowId window, int section, const std::string& text);
    void addControl(toolkit::WindowId window, const toolkit::ControlData& control);
    void setControlText(toolkit::WindowId window, int control, const std::string& text);
    void setControlHidden(toolkit::WindowId window, int control, bool hidden);
    void setControlDisabled(toolkit::WindowId window, int control, bool disabled);
    void setControlChecked(toolkit::WindowId window, int control, bool checked);
    void setControlRect(toolkit::WindowId window, int control, const toolkit::Rect& rect);
    void setControlStyle(toolkit::WindowId window, int control, const toolkit::ControlStyle& style);
    void setFocus(toolkit::WindowId window, int control);
    void showBox(const toolkit::BoxData& box);
    void closeBox(std::uint32_t box);

    // --- For tests and screenshots ------------------------------------------------------
    // The window's own widget: the frame's main window, a child's sub-window, a plain window.
    QWidget* windowWidget(toolkit::WindowId window) const;
    // The widget the controls lie on.
    QWidget* clientWidget(toolkit::WindowId window) const;
    QWidget* controlWidget(toolkit::WindowId window, int control) const;
    QAction* menuAction(toolkit::WindowId window, int item) const;
    QMenu* menu(toolkit::WindowId window, int number) const;
    DialogUnits units(toolkit::WindowId window) const;
    // The message box on screen (the newest), or nullptr.
    MessageBoxDialog* box() const;
    // Every message box on screen, oldest first.
    std::vector<MessageBoxDialog*> boxes() const;
    std::vector<toolkit::WindowId> windows() const;

private:
    friend class ScreenInput; // the other half of the screen: reads and marks its views

    WindowView* find(toolkit::WindowId window);
    const WindowView* find(toolkit::WindowId window) const;
    ControlView* find(toolkit::WindowId window, int control);
    const ControlView* find(toolkit::WindowId window, int control) const;

    void placeWindow(WindowView& view);
    void fillChildArea(WindowView& child);
    // A window the screen gave less room than it asked for (a large scale on a small screen),
    // or a child filling such a frame, lays its controls out in proportionally smaller units
    // where they would run past `room` (down to half the font's), so that every control stays
    // in view; otherwise in the font's.
    void fitUnits(WindowView& view, QSize room, bool shortOfRoom);
    void createControl(WindowView& view, const toolkit::ControlData& control);
    void createMenu(WindowView& view, ControlView& control);
    QWidget* parentFor(WindowView& view, const toolkit::ControlData& control);
    void applyGeometry(WindowView& view, ControlView& control);
    void applyText(WindowView& view, ControlView& control);
    void applyStyle(WindowView& view, ControlView& control);

    FontMetricsCache& m_fonts;
    std::function<toolkit::InputSink*()> m_sink;
    std::map<toolkit::WindowId, std::unique_ptr<WindowView>> m_windows;
    std::vector<std::unique_ptr<MessageBoxDialog>> m_boxes;
    ScreenInput m_input{*this};
    bool m_applying = false; // carrying out a runtime call: the widgets' reactions are not input
    toolkit::WindowId m_active = 0;
    std::string m_programIcon;
};

} // namespace tamberlo::qt
