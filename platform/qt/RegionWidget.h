#pragma once

#include "platform/toolkit/InputSink.h"

#include <QWidget>

#include <functional>

namespace tamberlo::qt {

// A region: invisible, lying on top of what it covers, reporting the mouse. Every press of the
// left, right and middle button, every release over the region (a release after the pointer
// was dragged off it is no release over it, so a click can be taken back), the pointer
// entering and leaving, and its moves (in pixels within the region) go to the handler.
//
// A region that reports the mouse is a link the keyboard reaches too: it takes the focus when
// the runtime gives it (Tab, never a click), then shows the style's focus frame, and Space
// activates it as a click would. Screen readers see it as a link (see Accessibility.h).
class RegionWidget final : public QWidget {
public:
    using Handler = std::function<void(toolkit::MouseAction action, QPoint at)>;

    RegionWidget(QWidget* parent, Handler handler, std::function<void()> activate);

    // Whether the region reports the mouse, and so is a link.
    void setReportsMouse(bool reports);
    bool reportsMouse() const { return m_reports; }
    // What Space does, and what a screen reader's "press" does.
    void activate();

protected:
    void paintEvent(QPaintEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    Handler m_handler;
    std::function<void()> m_activate;
    bool m_reports = false;
};

} // namespace tamberlo::qt
