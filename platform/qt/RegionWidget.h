#pragma once

#include "platform/toolkit/InputSink.h"

#include <QWidget>

#include <functional>

namespace tamberlo::qt {

// A region: invisible, lying on top of what it covers, reporting the mouse. Every press and
// release of the left, right and middle button, the pointer entering and leaving, and its moves
// (in pixels within the region) go to the handler.
class RegionWidget final : public QWidget {
public:
    using Handler = std::function<void(toolkit::MouseAction action, QPoint at)>;

    RegionWidget(QWidget* parent, Handler handler);

protected:
    void paintEvent(QPaintEvent*) override {}
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    Handler m_handler;
};

} // namespace tamberlo::qt
