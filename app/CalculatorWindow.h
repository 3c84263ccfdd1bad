#pragma once

#include "runtime/window/WindowDescription.h"

// The calculator window: sales amount, commission rate, the commission type and the result,
// with the currency symbol beside the amounts and a donation box. A child window of the frame,
// maximised when it opens; it has no close command of its own and closes when the frame shuts
// down. The expenses controls are shown only for a commission on profit.

namespace tamberlo::app {

// Control numbers.
namespace calculator {
inline constexpr int salesAmount = 3;
inline constexpr int commissionType = 4;
inline constexpr int commissionRate = 8;
inline constexpr int expensesPrompt = 10;
inline constexpr int donationPicture = 13;
inline constexpr int expenses = 14;
inline constexpr int expensesCurrency = 15;
inline constexpr int calculateButton = 16;
inline constexpr int productSite = 18;
inline constexpr int commission = 19;
} // namespace calculator

// The text of the donation prompts: 15 blanks stand between "apps," and "please".
inline constexpr const char* donationPrompt =
    "If you like this free software and want us to keep making tiny useful apps,"
    "               please consider donating";

const WindowDescription& calculatorWindowDescription();

// The calculator's window procedure ("MainWindow"), started by the frame on a thread of its
// own; reads the money pictures the frame built before it started.
void MainWindow();

} // namespace tamberlo::app
