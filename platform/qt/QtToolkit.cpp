/*
 * Carries out the toolkit calls by copying each call's arguments into a closure posted to the GUI
 * queue; QtScreen then runs the closures on the GUI thread in posting order. Each string_view
 * argument is copied into an owned string, because the caller's buffer may be gone by the time the
 * closure runs. naturalSize, workArea and cascadeOffset skip the queue. They answer from font
 * metrics and from the work area and cascade step computed once in the constructor. The screen
 * reaches the input sink through sink(), which reads the pointer under the mutex.
 */
#include "platform/qt/QtToolkit.h"

#include <QApplication>
#include <QGuiApplication>
#include <QScreen>
#include <QStyle>

#include <algorithm>
#include <cmath>
#include <string>

namespace tamberlo::qt {

using namespace toolkit;

QtToolkit::QtToolkit() {
    // The screen gets a callback instead of the pointer, so it always sees the sink most recently
    // passed to setInputSink, which may be nullptr.
    m_screen = std::make_unique<QtScreen>(m_fonts, [this] { return sink(); });
    const FontMetrics& base = m_fonts.measure(Font{});
    // Used only when Qt reports no primary screen.
    QRect available(0, 0, 640, 480);
    if (QScreen* screen = QGuiApplication::primaryScreen())
        available = screen->availableGeometry();
    // Pixels become dialog units of the default font. The origin is rounded up so the area starts
    // on the screen, and the size is truncated so it never reaches past it. For example, with hu
    // 1.5 an x of 25 px gives 17, and a width of 1000 px gives 666.
    double hu = base.horizontalUnit();
    double vu = base.verticalUnit();
    m_workArea = {static_cast<int>(std::ceil(available.x() / hu)),
                  static_cast<int>(std::ceil(available.y() / vu)),
                  static_cast<int>(available.width() / hu),
                  static_cast<int>(available.height() / vu)};
    // A window opens one title bar down and right of its owner.
    int title = QApplication::style()->pixelMetric(QStyle::PM_TitleBarHeight);
    // A floor of 16 px keeps the cascade step visible even if the style reports a tiny or zero
    // title bar height.
    title = std::max(title, 16);
    // Rounded to the nearest unit: a 24 px title with hu 1.5 and vu 1.6 gives a step of {16, 15}.
    m_cascade = {static_cast<int>(std::lround(title / hu)),
                 static_cast<int>(std::lround(title / vu))};
}

QtToolkit::~QtToolkit() {
    // The screen is destroyed here, while m_mutex still exists, so any teardown that goes through
    // the sink callback can still lock it. Under declaration order the mutex would be destroyed
    // before the screen.
    m_screen.reset();
}

void QtToolkit::setInputSink(InputSink* sink) {
    std::lock_guard lock(m_mutex);
    m_sink = sink;
}

InputSink* QtToolkit::sink() const {
    std::lock_guard lock(m_mutex);
    return m_sink;
}

void QtToolkit::openWindow(const WindowData& window, const std::vector<ControlData>& controls) {
    // Window and controls are captured by value, since the runtime's objects may change before the
    // GUI thread runs the closure.
    m_queue.post([this, window, controls] { m_screen->openWindow(window, controls); });
}

void QtToolkit::closeWindow(WindowId window) {
    m_queue.post([this, window] { m_screen->closeWindow(window); });
}

void QtToolkit::setWindowTitle(WindowId window, std::string_view title) {
    m_queue.post(
        [this, window, title = std::string(title)] { m_screen->setWindowTitle(window, title); });
}

void QtToolkit::setWindowRect(WindowId window, const Rect& rect) {
    m_queue.post([this, window, rect] { m_screen->setWindowRect(window, rect); });
}

void QtToolkit::setWindowMaximized(WindowId window, bool maximized) {
    m_queue.post([this, window, maximized] { m_screen->setWindowMaximized(window, maximized); });
}

void QtToolkit::setWindowEnabled(WindowId window, bool enabled) {
    m_queue.post([this, window, enabled] { m_screen->setWindowEnabled(window, enabled); });
}

void QtToolkit::setWindowIcon(WindowId window, std::string_view icon) {
    m_queue.post(
        [this, window, icon = std::string(icon)] { m_screen->setWindowIcon(window, icon); });
}

void QtToolkit::setProgramIcon(std::string_view icon) {
    m_queue.post([this, icon = std::string(icon)] { m_screen->setProgramIcon(icon); });
}

void QtToolkit::activateWindow(WindowId window) {
    m_queue.post([this, window] { m_screen->activateWindow(window); });
}

void QtToolkit::setStatusText(WindowId window, int section, std::string_view text) {
    m_queue.post([this, window, section, text = std::string(text)] {
        m_screen->setStatusText(window, section, text);
    });
}

void QtToolkit::addControl(WindowId window, const ControlData& control) {
    m_queue.post([this, window, control] { m_screen->addControl(window, control); });
}

void QtToolkit::setControlText(WindowId window, int control, std::string_view text) {
    m_queue.post([this, window, control, text = std::string(text)] {
        m_screen->setControlText(window, control, text);
    });
}

void QtToolkit::setControlHidden(WindowId window, int control, bool hidden) {
    m_queue.post(
        [this, window, control, hidden] { m_screen->setControlHidden(window, control, hidden); });
}

void QtToolkit::setControlDisabled(WindowId window, int control, bool disabled) {
    m_queue.post([this, window, control, disabled] {
        m_screen->setControlDisabled(window, control, disabled);
    });
}

void QtToolkit::setControlChecked(WindowId window, int control, bool checked) {
    m_queue.post([this, window, control, checked] {
        m_screen->setControlChecked(window, control, checked);
    });
}

void QtToolkit::setControlRect(WindowId window, int control, const Rect& rect) {
    m_queue.post(
        [this, window, control, rect] { m_screen->setControlRect(window, control, rect); });
}

void QtToolkit::setControlStyle(WindowId window, int control, const ControlStyle& style) {
    m_queue.post(
        [this, window, control, style] { m_screen->setControlStyle(window, control, style); });
}

void QtToolkit::setFocus(WindowId window, int control) {
    m_queue.post([this, window, control] { m_screen->setFocus(window, control); });
}

void QtToolkit::showBox(const BoxData& box) {
    m_queue.post([this, box] { m_screen->showBox(box); });
}

void QtToolkit::closeBox(std::uint32_t box) {
    m_queue.post([this, box] { m_screen->closeBox(box); });
}

void QtToolkit::beep() {
    m_queue.post([] { QApplication::beep(); });
}

void QtToolkit::quit() {
    m_queue.post([this] {
        // The flag is set on the GUI thread only when this closure runs. quitRequested therefore
        // turns true only after every call queued before quit has been carried out.
        m_quit = true;
        QCoreApplication::exit(0);
    });
}

Size QtToolkit::naturalSize(ControlKind kind, std::string_view text, const Font& font) {
    // The text is measured in the control's own font but converted with the default font's units,
    // so a larger font yields more dialog units.
    const FontMetrics& metrics = m_fonts.measure(font);
    const FontMetrics& base = m_fonts.measure(Font{});
    // Mnemonic markers take no room; each line is measured on its own.
    double widest = 0;
    int lines = 1;
    std::string line;
    auto measureLine = [&] {
        widest = std::max(widest, metrics.textWidth(line));
        line.clear();
    };
    for (std::size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (c == '\n') {
            measureLine();
            ++lines;
        } else if (c == '&' && i + 1 < text.size() && text[i + 1] != '&') {
            continue;
        } else {
            if (c == '&')
                ++i;
            line += c;
        }
    }
    measureLine();
    // Rounded up so the text is never clipped: 101 px with a horizontal unit of 2 gives 51.
    int width = static_cast<int>(std::ceil(widest / base.horizontalUnit()));
    int height = static_cast<int>(std::ceil(lines * metrics.height / base.verticalUnit()));
    // Each kind adds room for its own parts, and buttons and marks get a minimum height. Example:
    // text of 30 by 8 units gives a button of {42, 14} and a check box of {44, 10}.
    switch (kind) {
    case ControlKind::Button:
        return {width + 12, std::max(height + 6, 14)};
    case ControlKind::Radio:
    case ControlKind::Check:
        return {width + 14, std::max(height + 2, 10)};
    case ControlKind::Entry:
        return {width + 6, height + 5};
    default:
        return {width + 1, height};
    }
}

Rect QtToolkit::workArea() {
    return m_workArea;
}

Size QtToolkit::cascadeOffset() {
    return m_cascade;
}

} // namespace tamberlo::qt
