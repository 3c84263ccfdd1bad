/*
 * Describes the calculator window and runs it as a child of the frame. The commission variables
 * live in the procedure's locals, and calculatorVariables binds each one by pointer to the control
 * that shows it. On OpenWindow the controller replaces the entries' pictures with the frame's
 * regional money pictures and maximises the window. Accepting Calculate runs calculateCommission
 * on the bound variables and redisplays them. Accepting the commission type shows or hides the
 * expenses controls. Field events first go to the link handler for the product site and the
 * donation picture.
 */
#include "app/CalculatorWindow.h"

#include "app/Commission.h"
#include "app/RegionalMoney.h"
#include "app/WebLinks.h"
#include "base/StartupTrace.h"
#include "framework/ToolbarDispatcher.h"
#include "framework/WindowController.h"
#include "framework/WindowProcedure.h"
#include "runtime/decimal/DecimalStack.h"
#include "runtime/window/Controls.h"
#include "runtime/window/EventLoop.h"
#include "runtime/window/Events.h"
#include "runtime/window/Properties.h"
#include "runtime/window/Window.h"

namespace tamberlo::app {

namespace {

// Entry control with a number picture. Offset defaults to 0; the decimal-justified entries pass
// 12.
ControlDescription entry(std::string label, std::string picture, int x, int y, int width,
                         int height, Justification justification, int offset = 0) {
    ControlDescription c =
        control(ControlType::Entry, std::move(label), std::move(picture), x, y, width, height);
    c.justification = justification;
    c.offset = offset;
    return c;
}

// The radio's value is the text stored in the option's variable when it is chosen. Here "0" and
// "1" match salesCommission and profitCommission.
ControlDescription radio(std::string label, std::string text, std::string value, int x, int y) {
    ControlDescription c = control(ControlType::Radio, std::move(label), std::move(text), x, y);
    c.value = std::move(value);
    return c;
}

WindowDescription describeCalculator() {
    using CT = ControlType;
    using namespace calculator;
    WindowDescription d;
    d.label = "MainWindow";
    d.width = 362;
    d.height = 232;
    d.font = {"MS Sans Serif", 8, 400, false, false, -1};

    // The option is bound to the one-byte COMMISSION_TYPE. Only its radios' values 0 and 1 are
    // types that calculateCommission computes.
    ControlDescription type =
        numbered(commissionType,
                 control(CT::Option, "?COMMISSION_TYPE", "Commission Type", 196, 24, 106, 58));
    type.boxed = true;
    type.children = {numbered(salesCommissionRadio,
                              radio("?COMMISSION_TYPE:RADIO1", "Sales commission", "0", 208, 38)),
                     numbered(profitCommissionRadio, radio("?COMMISSION_TYPE:RADIO2",
                                                           "Commission on profit", "1", 208, 62))};

    ControlDescription percent = control(CT::Prompt, "?PROMPT5", "%", 156, 52);
    percent.font = FontDescription{"", 0, 700, false, false, -1};

    ControlDescription donation = control(CT::Group, "?GROUP1", "Please Donate", 196, 100, 106, 77);
    donation.boxed = true;
    donation.children = {
        control(CT::Prompt, "?PROMPT6", donationPrompt, 200, 112, 97, 37),
        numbered(donationPicture, control(CT::Image, "?IMAGE1", "donate.jpg", 211, 152, 76, 17))};

    ControlDescription site = numbered(
        productSite, control(CT::String, "?ZELSTRING", std::string(ProductSiteHost), 152, 196));
    site.font = FontDescription{"", 18, 400, false, true, -1};

    // Read-only because the result is written only by calculateCommission. The n-15.2 picture is
    // replaced by CurrencyAmountPicture when the window opens.
    ControlDescription result = numbered(
        commission, entry("?COMMISSION", "n-15.2", 72, 136, 81, 15, Justification::Decimal, 12));
    result.readOnly = true;

    // Counting each group's children right after the group, the order gives the free numbers as
    // follows: the Sales Amount prompt gets 1, the Commission Rate prompt 7, the percent sign 9,
    // the donation group 11, its prompt 12 and the Commission prompt 17. Reordering these controls
    // changes which unnumbered control gets which number.
    d.controls = {
        control(CT::Prompt, "?SALES_AMOUNT:PROMPT", "Sales Amount:", 8, 28),
        numbered(currency,
                 control(CT::VariableString, "?G:VALUTABETEGNELSE", "s5", 160, 27, 21, 11)),
        numbered(salesAmount,
                 entry("?SALES_AMOUNT", "n-15.2", 72, 24, 81, 15, Justification::Right)),
        type,
        control(CT::Prompt, "?COMMISSION_RATE:PROMPT", "Commission Rate:", 8, 52),
        numbered(commissionRate,
                 entry("?COMMISSION_RATE", "n-10.2", 106, 48, 47, 16, Justification::Decimal, 12)),
        percent,
        numbered(expensesPrompt, control(CT::Prompt, "?EXPENSES:PROMPT", "Expenses:", 8, 84)),
        donation,
        numbered(expenses,
                 entry("?EXPENSES", "n-15.2", 72, 80, 81, 15, Justification::Decimal, 12)),
        numbered(expensesCurrency,
                 control(CT::VariableString, "?G:VALUTABETEGNELSE:2", "s5", 158, 83, 21, 11)),
        numbered(calculateButton,
                 control(CT::Button, "?BUTTON1", "Calculate Commission", 32, 108, 121, 16)),
        control(CT::Prompt, "?COMMISSION:PROMPT", "Commission:", 8, 140),
        site,
        result,
    };
    return d;
}

// calculatorVariables stores pointers into variables. These locals live on MainWindow's stack, so
// they outlive the window that uses those pointers.
struct CalculatorLocals {
    Window* window = nullptr;
    ToolbarDispatcher toolbar;
    CommissionVariables variables;
};

class CalculatorController final : public ProcedureController<CalculatorLocals> {
public:
    using ProcedureController::ProcedureController;

    // showExpensesForType runs before the window shows. COMMISSION_TYPE starts at salesCommission,
    // so the expenses controls start hidden.
    Severity SetUp() override {
        if (Severity result = SetUpProcedure("MainWindow", &ProcedureLocals->toolbar);
            result != SeverityNone)
            return result;
        AttachWindow(ProcedureLocals->window);
        CreateLinkRegions(calculator::productSite, calculator::donationPicture);
        describeLinkRegions(calculator::productSite, ProductSiteAddress, DonationAddress);
        showExpensesForType();
        InstallAlerts();
        base::startupPhase("calculator: window open");
        return SeverityNone;
    }

    Severity TearDown() override { return TearDownProcedure(); }

    // The pictures are applied only on OpenWindow, after the base handler. By then the frame has
    // built them, because it builds them before it starts this procedure.
    Severity OnWindowEvent() override {
        Severity result = WindowController::OnWindowEvent();
        if (CurrentEvent() == EVENT::OpenWindow) {
            applyMoneyPictures();
            SetProperty(0, PROP::Maximize, 1);
        }
        return result;
    }

    // The accepted control is read once, before the base handler. Calculate is handled before the
    // base handler, and Redisplay(0) then shows the new COMMISSION. The type change is handled
    // after it, so showExpensesForType reads COMMISSION_TYPE once the base handler has run.
    Severity OnAccepted() override {
        int accepted = AcceptedControl();
        if (accepted == calculator::calculateButton) {
            calculateCommission(ProcedureLocals->variables);
            Redisplay(0);
        }
        Severity result = WindowController::OnAccepted();
        if (accepted == calculator::commissionType) {
            showExpensesForType();
            Refresh(0);
        }
        return result;
    }

    Severity OnFieldEvent() override {
        HandleLinkEvent(ProcedureLocals->window, calculator::productSite,
                        calculator::donationPicture, ProductSiteAddress, DonationAddress);
        return WindowController::OnFieldEvent();
    }

private:
    // The expenses entry, its prompt and its currency label are shown only for a commission on
    // profit; EXPENSES keeps its value while they are hidden.
    void showExpensesForType() {
        // Compares the type with 0 on the decimal stack. A result of 0 means equal, that is a
        // sales commission, so the controls are hidden. Type 1, or any other value, shows them.
        pushText("0");
        pushLong(ProcedureLocals->variables.COMMISSION_TYPE);
        bool sales = compareDecimalsReversed() == 0;
        for (int c :
             {calculator::expenses, calculator::expensesPrompt, calculator::expensesCurrency}) {
            if (sales)
                HideControls(c);
            else
                ShowControls(c);
        }
    }

    // Static, since it only sets properties by control number. It overrides the pictures given in
    // the description with the regional ones.
    static void applyMoneyPictures() {
        SetProperty(calculator::salesAmount, PROP::Text, AmountPicture);
        SetProperty(calculator::commissionRate, PROP::Text, RatePicture);
        SetProperty(calculator::expenses, PROP::Text, AmountPicture);
        SetProperty(calculator::commission, PROP::Text, CurrencyAmountPicture);
    }
};

} // namespace

const WindowDescription& calculatorWindowDescription() {
    static const WindowDescription description = describeCalculator();
    return description;
}

// Each binding gives the type, the address inside v, the byte size and the places, matching
// CommissionVariables' array sizes. Both currency labels share G_VALUTABETEGNELSE.
std::vector<VariableBinding> calculatorVariables(CommissionVariables& v) {
    using namespace calculator;
    return {
        {currency, G_VALUTABETEGNELSE.use()},
        {salesAmount, {VariableType::Decimal, v.SALES_AMOUNT.data(), amountBytes, moneyPlaces}},
        {commissionType, {VariableType::Byte, &v.COMMISSION_TYPE, 1, 0}},
        {commissionRate, {VariableType::Decimal, v.COMMISSION_RATE.data(), rateBytes, moneyPlaces}},
        {expenses, {VariableType::Decimal, v.EXPENSES.data(), amountBytes, moneyPlaces}},
        {expensesCurrency, G_VALUTABETEGNELSE.use()},
        {commission, {VariableType::Decimal, v.COMMISSION.data(), commissionBytes, moneyPlaces}},
    };
}

// Unlike About, this procedure does not call makeThreadIndependent. The window is declared with
// the variable bindings, so the bound controls show the locals' values.
void MainWindow() {
    CalculatorLocals locals;
    locals.window = DeclareWindow(calculatorWindowDescription(), WindowKind::Child,
                                  calculatorVariables(locals.variables));
    executeWindowProcedure(std::make_unique<CalculatorController>(&locals), locals.window);
}

} // namespace tamberlo::app
