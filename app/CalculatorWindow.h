#pragma once

#include "app/Commission.h"
#include "runtime/window/Window.h"
#include "runtime/window/WindowDescription.h"

#include <vector>

// The calculator window: sales amount, commission rate, the commission type and the result,
// with the currency symbol beside the amounts and a donation box. A child window of the frame,
// maximised when it opens; it has no close command of its own and closes when the frame shuts
// down. The expenses controls are shown only for a commission on profit.

namespace tamberlo::app {

// The numbers of the controls that code refers to. The description gives them to these controls
// (numbered()), so a control added anywhere moves none of them; the others take the numbers left
// free in description order (here 1, 7, 9, 11, 12 and 17). A new control that code refers to
// gets a constant here, its place in the description and, when it shows a variable, its line
// in calculatorVariables.
namespace calculator {
inline constexpr int currency = 2;
inline constexpr int salesAmount = 3;
inline constexpr int commissionType = 4;
inline constexpr int salesCommissionRadio = 5;
inline constexpr int profitCommissionRadio = 6;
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

// The procedure's variables, each with the control that shows it, as MainWindow declares its
// window with them.
std::vector<VariableBinding> calculatorVariables(CommissionVariables& variables);

// The calculator's window procedure ("MainWindow"), started by the frame on a thread of its
// own; reads the money pictures the frame built before it started.
void MainWindow();

} // namespace tamberlo::app
