/*
 * A transparent overlay that passes the pointer's entry, exit, movement and left, right or middle
 * presses and releases to its handler in widget coordinates. It paints only the style's focus
 * frame, and only while it has the focus. setReportsMouse switches Tab focus on or off.
 * activate(), which Space also triggers, calls the activation callback only while that flag is
 * set.
 */
#include "platform/qt/RegionWidget.h"

#include <QEnterEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QStyleOptionFocusRect>
#include <QStylePainter>

namespace tamberlo::qt {

using toolkit::MouseAction;

namespace {

MouseAction pressOf(Qt::MouseButton button, bool down) {
    switch (button) {
    case Qt::RightButton:
        return down ? MouseAction::DownRight : MouseAction::UpRight;
    case Qt::MiddleButton:
        return down ? MouseAction::DownMiddle : MouseAction::UpMiddle;
    // Any button other than right or middle maps to a left action. reported() keeps the other
    // buttons from getting here.
    default:
        return down ? MouseAction::DownLeft : MouseAction::UpLeft;
    }
}

bool reported(Qt::MouseButton button) {
    return button == Qt::LeftButton || button == Qt::RightButton || button == Qt::MiddleButton;
}

} // namespace

RegionWidget::RegionWidget(QWidget* parent, Handler handler, std::function<void()> activate)
    : QWidget(parent), m_handler(std::move(handler)), m_activate(std::move(activate)) {
    // Tracking delivers move events even with no button held, so hovering reaches the handler.
    setMouseTracking(true);
    // No background is drawn, so the widgets beneath show through.
    setAttribute(Qt::WA_NoSystemBackground);
    setAttribute(Qt::WA_TranslucentBackground);
    setFocusPolicy(Qt::NoFocus);
}

void RegionWidget::setReportsMouse(bool reports) {
    m_reports = reports;
    // Tab focus only: a click on a link opens it without taking the focus from the entry.
    setFocusPolicy(reports ? Qt::TabFocus : Qt::NoFocus);
}

void RegionWidget::activate() {
    if (m_reports && m_activate)
        m_activate();
}

void RegionWidget::paintEvent(QPaintEvent*) {
    // Without the focus nothing is drawn at all.
    if (!hasFocus())
        return;
    QStylePainter painter(this);
    QStyleOptionFocusRect frame;
    frame.initFrom(this);
    painter.drawPrimitive(QStyle::PE_FrameFocusRect, frame);
}

void RegionWidget::enterEvent(QEnterEvent* event) {
    m_handler(MouseAction::In, event->position().toPoint());
}

void RegionWidget::leaveEvent(QEvent*) {
    // Leaving carries no position, so the handler gets a default point.
    m_handler(MouseAction::Out, {});
}

void RegionWidget::mouseMoveEvent(QMouseEvent* event) {
    m_handler(MouseAction::Move, event->position().toPoint());
}

void RegionWidget::mousePressEvent(QMouseEvent* event) {
    if (reported(event->button()))
        m_handler(pressOf(event->button(), true), event->position().toPoint());
}

void RegionWidget::mouseReleaseEvent(QMouseEvent* event) {
    // The pressed widget keeps the mouse until the release, wherever the pointer went.
    QPoint at = event->position().toPoint();
    // A release outside the widget's rect is not reported, so pressing and then dragging away
    // yields a down action with no up.
    if (reported(event->button()) && rect().contains(at))
        m_handler(pressOf(event->button(), false), at);
}

void RegionWidget::keyPressEvent(QKeyEvent* event) {
    // Only a bare Space activates. Other keys go to QWidget's default handling.
    if (event->key() == Qt::Key_Space && event->modifiers() == Qt::NoModifier && m_reports) {
        activate();
        return;
    }
    QWidget::keyPressEvent(event);
}

} // namespace tamberlo::qt
