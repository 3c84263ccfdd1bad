#include "platform/qt/RegionWidget.h"

#include <QEnterEvent>
#include <QMouseEvent>

namespace tamberlo::qt {

using toolkit::MouseAction;

RegionWidget::RegionWidget(QWidget* parent, Handler handler)
    : QWidget(parent), m_handler(std::move(handler)) {
    setMouseTracking(true);
    setAttribute(Qt::WA_NoSystemBackground);
    setAttribute(Qt::WA_TranslucentBackground);
    setFocusPolicy(Qt::NoFocus);
}

void RegionWidget::enterEvent(QEnterEvent* event) {
    m_handler(MouseAction::In, event->position().toPoint());
}

void RegionWidget::leaveEvent(QEvent*) {
    m_handler(MouseAction::Out, {});
}

void RegionWidget::mouseMoveEvent(QMouseEvent* event) {
    m_handler(MouseAction::Move, event->position().toPoint());
}

void RegionWidget::mousePressEvent(QMouseEvent* event) {
    switch (event->button()) {
    case Qt::LeftButton:
        m_handler(MouseAction::DownLeft, event->position().toPoint());
        break;
    case Qt::RightButton:
        m_handler(MouseAction::DownRight, event->position().toPoint());
        break;
    case Qt::MiddleButton:
        m_handler(MouseAction::DownMiddle, event->position().toPoint());
        break;
    default:
        break;
    }
}

void RegionWidget::mouseReleaseEvent(QMouseEvent* event) {
    switch (event->button()) {
    case Qt::LeftButton:
        m_handler(MouseAction::UpLeft, event->position().toPoint());
        break;
    case Qt::RightButton:
        m_handler(MouseAction::UpRight, event->position().toPoint());
        break;
    case Qt::MiddleButton:
        m_handler(MouseAction::UpMiddle, event->position().toPoint());
        break;
    default:
        break;
    }
}

} // namespace tamberlo::qt
