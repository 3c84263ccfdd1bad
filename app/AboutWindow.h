#pragma once

#include "runtime/window/WindowDescription.h"

// The About window: the product's name and version, a donation box with its picture link, a
// text link to the maker's site, a copyright line and "&Close" as the default button. A plain
// top-level window; every choice of "About this program" opens one more, each on its own
// thread, and the frame's shutdown leaves them to end with the process.

namespace tamberlo::app {

// The numbers of the controls that code refers to, which the description gives them (see the
// calculator's).
namespace about {
inline constexpr int donationPicture = 4;
inline constexpr int siteLink = 5;
inline constexpr int closeButton = 7;
} // namespace about

const WindowDescription& aboutWindowDescription();

// The About window's procedure ("About"); returns when its window has closed.
void About();

} // namespace tamberlo::app
