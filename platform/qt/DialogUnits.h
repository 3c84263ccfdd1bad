#pragma once

#include "platform/toolkit/ToolkitTypes.h"

#include <QPoint>
#include <QRect>
#include <QSize>

namespace tamberlo::qt {

// Dialog units of one window's font, turned into pixels. Pixels are kept within what a screen
// could hold whatever the model says; a size is measured from the origin, so that rounding
// never makes it depend on the place.
struct DialogUnits {
    double horizontal = 1.5;
    double vertical = 1.625;

    QRect toPixels(const toolkit::Rect& rect) const;
    QSize toPixels(int width, int height) const;
    // Pixels back to dialog units: sizes rounded to the nearest, points down (the unit a
    // pointer is in).
    toolkit::Size toUnits(QSize size) const;
    QPoint toUnits(QPoint point) const;

    friend bool operator==(const DialogUnits&, const DialogUnits&) = default;
};

} // namespace tamberlo::qt
