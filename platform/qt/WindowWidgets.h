#pragma once

#include "platform/qt/ScreenInput.h"
#include "platform/qt/ScreenViews.h"

#include <QSize>

#include <cstdint>

// The widgets of a window, made from its description: the frame (a main window around the area
// its children open in), a child (a sub-window of that area) and a plain window; their title
// bars, backgrounds, status bars, and their place and size on the screen.

namespace tamberlo::qt {

// Each makes the window's widgets, fills in `view`'s top, client (and main, area, sub,
// status), and has `input` watch them.
void buildFrame(WindowView& view, ScreenInput& input);
void buildChild(WindowView& view, QMdiArea& frameArea, ScreenInput& input);
void buildPlain(WindowView& view, ScreenInput& input);

// `type` (Qt::Window or Qt::SubWindow) with the title bar the window asks for: a close button
// and system menu with `systemMenu`, minimise and maximise buttons with their boxes.
Qt::WindowFlags windowFlags(const toolkit::WindowData& window, Qt::WindowType type);

// The window's background colour (RGB, red in the low byte); none when negative.
void fillBackground(QWidget* widget, std::int32_t rgb);

// The frame's status bar: one sunken section per stated width (negative: stretches).
void addStatusSections(WindowView& frame);
// The stated width is the least; a text wider than that in the font in use widens it.
void fitStatusSection(StatusSection& section);

// The window's rectangle in pixels of the units in use.
QRect placeInPixels(const WindowView& view);
// Sizes and moves a frame or plain window to `pixels` (a frame's menu and status bar come on
// top), within the room its screen leaves (shortOfRoom when that is less); its size.
QSize placeTopLevel(WindowView& view, QRect pixels);
// Units that bring the window's controls within `room`: the font's, made proportionally
// smaller where the controls would run past it, by half at most (pixels still map back to
// units). Whatever lies beyond the edge of a window laid out as described stays there.
DialogUnits unitsFitting(const WindowView& view, QSize room);

// The most a top-level window may take so that it fits the available area of its screen with
// the window manager's frame around it (estimated from the style's title bar).
QSize roomOnScreen(const QWidget& window);

} // namespace tamberlo::qt
