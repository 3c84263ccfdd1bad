#pragma once

#include "app/AboutWindow.h"
#include "app/CalculatorWindow.h"
#include "app/MainFrame.h"
#include "runtime/window/WindowDescription.h"

#include <string>

// The demo's three windows are the program's own descriptions (the frame, the calculator as a
// maximised child without title bar, the About window as a plain one), so they cannot drift from
// them; the demo overrides only the pictures (`iconPath`, `imagePath`: the program's are
// built-in resources it does not carry) and the link's colour, and adds to the About window a
// button that asks a message box and a left-justified entry.
namespace tamberlo::demo {

WindowDescription frameWindow(const std::string& iconPath);
WindowDescription childWindow(const std::string& imagePath);
WindowDescription plainWindow(const std::string& imagePath);

// Control numbers the demo and its tests use: the program's, and the demo's two additions.
inline constexpr int exitItem = app::exitItem;
inline constexpr int aboutItem = app::aboutItem;
inline constexpr int childImage = app::calculator::donationPicture;
inline constexpr int childLink = app::calculator::productSite;
inline constexpr int plainImage = app::about::donationPicture;
inline constexpr int plainLink = app::about::siteLink;
inline constexpr int plainClose = app::about::closeButton;
inline constexpr int plainAsk = 8;
inline constexpr int plainNote = 9;

} // namespace tamberlo::demo
