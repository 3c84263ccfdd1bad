// The calculator window's description: the numbers its controls take, and what adding a control
// asks of the variable list.

#include "app/CalculatorWindow.h"
#include "runtime/decimal/RuntimeFault.h"
#include "runtime/window/Inspection.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <utility>
#include <vector>

namespace tamberlo::app {
namespace {

struct FaultRaised {
    std::string reason;
};

[[noreturn]] void throwFault(const char* reason) {
    throw FaultRaised{reason};
}

// The reason of the runtime fault that declaring the window raises; empty when it declares.
std::string declarationFault(const WindowDescription& description,
                             const std::vector<VariableBinding>& variables) {
    RuntimeFaultHandler previous = setRuntimeFaultHandler(throwFault);
    std::string reason;
    try {
        ReleaseWindow(DeclareWindow(description, WindowKind::Child, variables));
    } catch (const FaultRaised& fault) {
        reason = fault.reason;
    }
    setRuntimeFaultHandler(previous);
    return reason;
}

TEST(CalculatorWindow, ControlsAreNumberedOneToNineteenInDescriptionOrder) {
    Window* window = DeclareWindow(calculatorWindowDescription(), WindowKind::Child);
    const std::uint32_t id = windowHandle(window);
    const char* const labels[] = {
        "?SALES_AMOUNT:PROMPT",
        "?G:VALUTABETEGNELSE",
        "?SALES_AMOUNT",
        "?COMMISSION_TYPE",
        "?COMMISSION_TYPE:RADIO1",
        "?COMMISSION_TYPE:RADIO2",
        "?COMMISSION_RATE:PROMPT",
        "?COMMISSION_RATE",
        "?PROMPT5",
        "?EXPENSES:PROMPT",
        "?GROUP1",
        "?PROMPT6",
        "?IMAGE1",
        "?EXPENSES",
        "?G:VALUTABETEGNELSE:2",
        "?BUTTON1",
        "?COMMISSION:PROMPT",
        "?ZELSTRING",
        "?COMMISSION",
    };
    for (int number = 1; number <= 19; ++number)
        EXPECT_EQ(number, controlNumber(id, labels[number - 1])) << labels[number - 1];
    ReleaseWindow(window);

    CommissionVariables variables;
    EXPECT_EQ("", declarationFault(calculatorWindowDescription(), calculatorVariables(variables)));
}

// Adding a control takes its place in the description, a named constant and, as it shows a
// variable, a line in the variable list; forgetting that line stops the declaration with a
// message naming the control, and the controls the procedure names keep their numbers.
TEST(CalculatorWindow, AControlAddedWithoutItsVariableIsNamedWhenTheWindowIsDeclared) {
    constexpr int bonus = 20; // the new control's named constant
    WindowDescription description = calculatorWindowDescription();
    description.controls.insert(
        description.controls.begin() + 3,
        numbered(bonus, control(ControlType::Entry, "?BONUS", "n-15.2", 72, 160, 81, 15)));
    CommissionVariables variables;
    std::vector<VariableBinding> bound = calculatorVariables(variables);
    EXPECT_EQ("DeclareWindow: window \"MainWindow\": control 20 ?BONUS is given no variable",
              declarationFault(description, bound));

    std::array<unsigned char, amountBytes> bonusAmount{};
    bound.push_back({bonus, {VariableType::Decimal, bonusAmount.data(), amountBytes, moneyPlaces}});
    Window* window = DeclareWindow(description, WindowKind::Child, bound);
    const std::uint32_t id = windowHandle(window);
    EXPECT_EQ(bonus, controlNumber(id, "?BONUS"));
    for (auto [label, number] : {std::pair{"?SALES_AMOUNT", calculator::salesAmount},
                                 std::pair{"?COMMISSION_TYPE", calculator::commissionType},
                                 std::pair{"?BUTTON1", calculator::calculateButton},
                                 std::pair{"?COMMISSION", calculator::commission}})
        EXPECT_EQ(number, controlNumber(id, label)) << label;
    ReleaseWindow(window);
}

} // namespace
} // namespace tamberlo::app
