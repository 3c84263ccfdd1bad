#pragma once

#include "platform/qt/FontMetricsCache.h"
#include "platform/qt/GuiQueue.h"
#include "platform/qt/QtScreen.h"
#include "platform/toolkit/Toolkit.h"

#include <atomic>
#include <memory>
#include <mutex>

namespace tamberlo::qt {

// The toolkit that shows the runtime's windows with Qt Widgets.
//
// Threads: it is created, used for tests and destroyed on the GUI thread (the thread of the
// application object, the process's main thread). The runtime calls it from its own threads;
// every call copies what it needs and queues it for the GUI thread, in call order, and returns
// at once: it never waits for the GUI thread and never calls back into the runtime. The user's
// actions reach the runtime from the GUI thread through the input sink, which queues them for
// the window's own thread.
//
// naturalSize, workArea and cascadeOffset answer at once from what was measured on the GUI
// thread: the font metrics (see FontMetricsCache) and the screen's work area, in dialog units
// of the default font ("MS Sans Serif" 8, the desktop's sans-serif face at 8 points).
class QtToolkit final : public toolkit::Toolkit {
public:
    // On the GUI thread, once the QApplication exists.
    QtToolkit();
    ~QtToolkit() override;

    void setInputSink(toolkit::InputSink* sink) override;

    void openWindow(const toolkit::WindowData& window,
                    const std::vector<toolkit::ControlData>& controls) override;
    void closeWindow(toolkit::WindowId window) override;
    void setWindowTitle(toolkit::WindowId window, std::string_view title) override;
    void setWindowRect(toolkit::WindowId window, const toolkit::Rect& rect) override;
    void setWindowMaximized(toolkit::WindowId window, bool maximized) override;
    void setWindowEnabled(toolkit::WindowId window, bool enabled) override;
    void setWindowIcon(toolkit::WindowId window, std::string_view icon) override;
    void setProgramIcon(std::string_view icon) override;
    void activateWindow(toolkit::WindowId window) override;
    void setStatusText(toolkit::WindowId window, int section, std::string_view text) override;

    void addControl(toolkit::WindowId window, const toolkit::ControlData& control) override;
    void setControlText(toolkit::WindowId window, int control, std::string_view text) override;
    void setControlHidden(toolkit::WindowId window, int control, bool hidden) override;
    void setControlDisabled(toolkit::WindowId window, int control, bool disabled) override;
    void setControlChecked(toolkit::WindowId window, int control, bool checked) override;
    void setControlRect(toolkit::WindowId window, int control, const toolkit::Rect& rect) override;
    void setControlStyle(toolkit::WindowId window, int control,
                         const toolkit::ControlStyle& style) override;
    void setFocus(toolkit::WindowId window, int control) override;

    void showBox(const toolkit::BoxData& box) override;
    void closeBox(std::uint32_t box) override;
    void beep() override;
    // Ends the GUI thread's event loop (QCoreApplication::exit) once the calls before it ran.
    void quit() override;

    // The text's width and lines in the control's font plus the control's own parts (a button's
    // border, a radio button's mark), in dialog units of the default font.
    toolkit::Size naturalSize(toolkit::ControlKind kind, std::string_view text,
                              const toolkit::Font& font) override;
    toolkit::Rect workArea() override;
    toolkit::Size cascadeOffset() override;

    // --- GUI thread -----------------------------------------------------------------------
    QtScreen& screen() { return *m_screen; }
    // Runs the calls queued so far (tests; the event loop does it by itself).
    void runPending() { m_queue.runPending(); }
    // No call is waiting for the GUI thread.
    bool idle() const { return m_queue.idle(); }
    // quit() has been carried out.
    bool quitRequested() const { return m_quit.load(); }

private:
    toolkit::InputSink* sink() const;

    FontMetricsCache m_fonts;
    GuiQueue m_queue;
    std::unique_ptr<QtScreen> m_screen;
    mutable std::mutex m_mutex; // guards the sink and the screen measures below
    toolkit::InputSink* m_sink = nullptr;
    toolkit::Rect m_workArea;
    toolkit::Size m_cascade;
    std::atomic<bool> m_quit{false};
};

} // namespace tamberlo::qt
