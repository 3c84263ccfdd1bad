/*
 * Converts between a window's dialog units and pixels by multiplying by, or dividing by, the
 * per-axis unit size. A rectangle is converted edge by edge, so each edge's rounding depends only
 * on where that edge lies.
 */
#include "platform/qt/DialogUnits.h"

#include <algorithm>
#include <cmath>

namespace tamberlo::qt {

namespace {

int pixels(double units, double unit) {
    return static_cast<int>(std::lround(std::clamp(units * unit, -1e6, 1e6)));
}

} // namespace

QRect DialogUnits::toPixels(const toolkit::Rect& rect) const {
    double x = rect.x;
    double y = rect.y;
    int left = pixels(x, horizontal);
    int top = pixels(y, vertical);
    int right = pixels(x + rect.width, horizontal);
    // Each edge is rounded on its own: x 1 and width 1 at 1.5 give left lround(1.5) = 2 and right
    // lround(3.0) = 3, so the width is 1; a negative span becomes 0.
    int bottom = pixels(y + rect.height, vertical);
    return QRect(left, top, std::max(0, right - left), std::max(0, bottom - top));
}

QSize DialogUnits::toPixels(int width, int height) const {
    return toPixels(toolkit::Rect{0, 0, width, height}).size();
}

toolkit::Size DialogUnits::toUnits(QSize size) const {
    return {static_cast<int>(std::lround(size.width() / horizontal)),
            static_cast<int>(std::lround(size.height() / vertical))};
}

QPoint DialogUnits::toUnits(QPoint point) const {
    return {static_cast<int>(std::floor(point.x() / horizontal)),
            static_cast<int>(std::floor(point.y() / vertical))};
}

} // namespace tamberlo::qt
