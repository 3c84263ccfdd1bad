/*
 * Builds the About window's description once and runs it as a plain window on whichever thread
 * calls About, which first detaches that thread with makeThreadIndependent. AboutController's
 * set-up attaches the declared window, then turns the site link prompt and the donation picture
 * into link regions and describes them, and installs alerts. Field events go to HandleLinkEvent
 * before the base handler, so a click on either region opens its address. Accepting the close
 * button stores the controls' values and posts CloseWindow, and that ends the procedure.
 */
#include "app/AboutWindow.h"

#include "app/CalculatorWindow.h"
#include "app/WebLinks.h"
#include "framework/ToolbarDispatcher.h"
#include "framework/WindowController.h"
#include "framework/WindowProcedure.h"
#include "runtime/window/EventLoop.h"
#include "runtime/window/Events.h"
#include "runtime/window/Threads.h"
#include "runtime/window/Window.h"

namespace tamberlo::app {

namespace {

constexpr std::int32_t white = 0xFFFFFF;

// Called once, by aboutWindowDescription. Controls wrapped in numbered() get the fixed numbers in
// about::, which the controller's code relies on; the rest take the numbers left free, in
// description order.
WindowDescription describeAbout() {
    using CT = ControlType;
    WindowDescription d;
    d.label = "About";
    d.title = "About this software";
    d.width = 299;
    d.height = 149;
    d.font = {"MS Sans Serif", 8, 400, false, false, -1};
    d.background = white;

    ControlDescription donation = control(CT::Group, "?GROUP1", "Please Donate", 172, 32, 106, 77);
    donation.boxed = true;
    // The picture is a child of the donation group, and its number, about::donationPicture, is one
    // of the two link regions that SetUp creates.
    donation.children = {control(CT::Prompt, "?PROMPT6", donationPrompt, 176, 44, 97, 37),
                         numbered(about::donationPicture,
                                  control(CT::Image, "?IMAGE1", "donate.jpg", 187, 84, 76, 17))};

    ControlDescription close =
        numbered(about::closeButton, control(CT::Button, "?OKBUTTON", "&Close", 256, 128, 35, 14));
    close.defaultButton = true;

    // Adding an unnumbered control here shifts only the free numbers, never 4, 5 or 7.
    d.controls = {
        control(CT::Prompt, "?PROMPT2", "Tamberlo Version 1.01", 8, 10, 75, 24),
        donation,
        numbered(about::siteLink, control(CT::Prompt, "?PROMPTLINK",
                                          "If you like this tiny App Please visit our site " +
                                              std::string(ProductSiteHost),
                                          8, 60, 137, 30)),
        control(CT::Prompt, "?PROMPT4", "(C) 2026 Quorvane", 8, 128, 76, 14),
        close,
    };
    return d;
}

// Lives on About's stack and is reached by the controller through ProcedureLocals, so it stays
// valid until executeWindowProcedure returns.
struct AboutLocals {
    Window* window = nullptr;
    ToolbarDispatcher toolbar;
};

class AboutController final : public ProcedureController<AboutLocals> {
public:
    using ProcedureController::ProcedureController;

    // Any severity other than SeverityNone from SetUpProcedure is returned as it is, and the
    // window is then never attached. The regions must be created before they are described.
    Severity SetUp() override {
        if (Severity result = SetUpProcedure("About", &ProcedureLocals->toolbar);
            result != SeverityNone)
            return result;
        AttachWindow(ProcedureLocals->window);
        CreateLinkRegions(about::siteLink, about::donationPicture);
        describeLinkRegions(about::siteLink, MakerSiteAddress, DonationAddress);
        InstallAlerts();
        return SeverityNone;
    }

    Severity TearDown() override { return TearDownProcedure(); }

    // The base handler always runs first, and its result is returned whatever control was
    // accepted. For the close button, UpdateComponents runs before the CloseWindow event is
    // posted.
    Severity OnAccepted() override {
        Severity result = WindowController::OnAccepted();
        if (AcceptedControl() == about::closeButton) {
            UpdateComponents();
            PostEvent(EVENT::CloseWindow, 0, 0);
        }
        return result;
    }

    // The text names the product's site; the link opens the maker's.
    Severity OnFieldEvent() override {
        HandleLinkEvent(ProcedureLocals->window, about::siteLink, about::donationPicture,
                        MakerSiteAddress, DonationAddress);
        return WindowController::OnFieldEvent();
    }
};

} // namespace

// A function-local static, so its initialisation runs once and is thread-safe even when several
// About threads start together.
const WindowDescription& aboutWindowDescription() {
    static const WindowDescription description = describeAbout();
    return description;
}

// The locals live on this thread's stack for the whole window procedure, which is what keeps the
// controller's pointer valid.
void About() {
    makeThreadIndependent();
    AboutLocals locals;
    locals.window = DeclareWindow(aboutWindowDescription(), WindowKind::Plain);
    executeWindowProcedure(std::make_unique<AboutController>(&locals), locals.window);
}

} // namespace tamberlo::app
