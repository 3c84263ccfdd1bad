#pragma once

#include "runtime/window/WindowDescription.h"

#include <string>

// The demo's three windows: a frame with menus and a status bar, a maximised child window
// without title bar that holds every control kind, and a plain window with white background, a
// default button and hand-pointer regions. Images are named by `imageDirectory` + file name.
namespace tamberlo::demo {

WindowDescription frameWindow(const std::string& iconPath);
WindowDescription childWindow(const std::string& imagePath);
WindowDescription plainWindow(const std::string& imagePath);

// Control numbers the demo and its tests use.
inline constexpr int exitItem = -3;
inline constexpr int aboutItem = -5;
inline constexpr int childImage = 13;
inline constexpr int childLink = 18;
inline constexpr int plainImage = 4;
inline constexpr int plainLink = 5;
inline constexpr int plainClose = 7;
inline constexpr int plainAsk = 8;
inline constexpr int linkRegion = 100;
inline constexpr int imageRegion = 101;

} // namespace tamberlo::demo
