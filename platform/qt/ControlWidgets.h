#pragma once

#include "platform/qt/ScreenViews.h"

#include <QString>

#include <cstdint>
#include <string>

class QAbstractButton;
class QLineEdit;

// The widget of each kind of control, and how a control's text, style and state show on it.
// These touch only the control's own widget; what concerns the window (labels naming their
// controls, announcements, input) is the screen's.

namespace tamberlo::qt {

inline QString qtText(const std::string& text) {
    return QString::fromStdString(text);
}

// Colours are RGB values in the desktop's usual order: red in the low byte.
QColor colourOf(std::int32_t rgb);

// A new widget for a control of this kind on `parent`, reporting nothing yet. Null for menus
// (they are actions of the frame's menu bar) and regions (made with their reports).
QWidget* makeControlWidget(toolkit::ControlKind kind, QWidget* parent);

// Shows the control's text. True when an entry's text changed.
bool showControlText(ControlView& control, const DialogUnits& units);
// Its font, colour, justification, tip, pointer and the style of its kind (the font must have
// been measured).
void showControlStyle(ControlView& control, const DialogUnits& units);
// Hidden, disabled, checked.
void showControlState(ControlView& control);

// A radio button or check box shows the state the runtime told it.
void showChecked(QAbstractButton* button, bool checked);
// Decimal justification: the decimal separator stands `offset` pixels from the right edge.
void alignDecimal(QLineEdit* entry, int offset);

} // namespace tamberlo::qt
