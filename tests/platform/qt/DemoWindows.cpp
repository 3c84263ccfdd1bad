#include "DemoWindows.h"

namespace tamberlo::demo {

namespace {

FontDescription dialogFont() {
    FontDescription font;
    font.face = "MS Sans Serif";
    font.points = 8;
    return font;
}

const char* const donateText = "If you like this free software and want us to keep making tiny "
                               "useful apps,               please consider donating";

} // namespace

WindowDescription frameWindow(const std::string& iconPath) {
    WindowDescription frame;
    frame.label = "Main";
    frame.title = "Calculate Commission.   Powered by the demo";
    frame.width = 361;
    frame.height = 226;
    frame.centred = true;
    frame.font = dialogFont();
    frame.icon = iconPath;
    frame.systemMenu = true;
    frame.minimizeBox = true;
    frame.maximizeBox = true;
    MenuDescription exit{"E&xit", "?EXIT", "Exit this application", closeFrameAction, {}};
    MenuDescription about{"About this program", "?HELPABOUTTHISPROGRAM", "", 0, {}};
    frame.menuBar = {{"&File", "?FILEMENU", "", 0, {exit}}, {"&Help", "?HELPMENU", "", 0, {about}}};
    frame.statusWidths = {-1, 80, 120, 45};
    return frame;
}

WindowDescription childWindow(const std::string& imagePath) {
    WindowDescription child;
    child.label = "Calculator";
    child.width = 362;
    child.height = 232;
    child.font = dialogFont();
    child.maximized = true;

    auto currency =
        control(ControlType::VariableString, "?G:VALUTABETEGNELSE", "s5", 160, 27, 21, 11);
    auto sales = control(ControlType::Entry, "?SALES_AMOUNT", "n-15.2", 72, 24, 81, 15);
    sales.justification = Justification::Right;
    auto option =
        control(ControlType::Option, "?COMMISSION_TYPE", "Commission Type", 196, 24, 106, 58);
    option.boxed = true;
    auto radio1 =
        control(ControlType::Radio, "?COMMISSION_TYPE:RADIO1", "Sales commission", 208, 38);
    radio1.value = "0";
    auto radio2 =
        control(ControlType::Radio, "?COMMISSION_TYPE:RADIO2", "Commission on profit", 208, 62);
    radio2.value = "1";
    option.children = {radio1, radio2};
    auto rate = control(ControlType::Entry, "?COMMISSION_RATE", "n-10.2", 106, 48, 47, 16);
    rate.justification = Justification::Decimal;
    rate.offset = 12;
    auto percent = control(ControlType::Prompt, "?PROMPT5", "%", 156, 52);
    FontDescription bold = dialogFont();
    bold.weight = 700;
    percent.font = bold;
    auto group = control(ControlType::Group, "?GROUP1", "Please Donate", 196, 100, 106, 77);
    group.boxed = true;
    group.children = {control(ControlType::Prompt, "?PROMPT6", donateText, 200, 112, 97, 37),
                      control(ControlType::Image, "?IMAGE1", imagePath, 211, 152, 76, 17)};
    auto expenses = control(ControlType::Entry, "?EXPENSES", "n-15.2", 72, 80, 81, 15);
    expenses.justification = Justification::Decimal;
    expenses.offset = 12;
    auto link = control(ControlType::String, "?ZELSTRING", "www.example.org", 152, 196);
    FontDescription big = dialogFont();
    big.points = 18;
    big.underline = true;
    big.color = 0xFF0000; // blue, red in the low byte
    link.font = big;
    auto result = control(ControlType::Entry, "?COMMISSION", "n-15.2", 72, 136, 81, 15);
    result.justification = Justification::Decimal;
    result.offset = 12;
    result.readOnly = true;

    child.controls = {
        control(ControlType::Prompt, "?SALES_AMOUNT:PROMPT", "Sales Amount:", 8, 28),
        currency,
        sales,
        option,
        control(ControlType::Prompt, "?COMMISSION_RATE:PROMPT", "Commission Rate:", 8, 52),
        rate,
        percent,
        control(ControlType::Prompt, "?EXPENSES:PROMPT", "Expenses:", 8, 84),
        group,
        expenses,
        control(ControlType::VariableString, "?G:VALUTABETEGNELSE:2", "s5", 158, 83, 21, 11),
        control(ControlType::Button, "?BUTTON1", "Calculate Commission", 32, 108, 121, 16),
        control(ControlType::Prompt, "?COMMISSION:PROMPT", "Commission:", 8, 140),
        link,
        result,
    };
    return child;
}

WindowDescription plainWindow(const std::string& imagePath) {
    WindowDescription plain;
    plain.label = "About";
    plain.title = "About this software";
    plain.width = 299;
    plain.height = 149;
    plain.font = dialogFont();
    plain.background = 0xFFFFFF;
    auto group = control(ControlType::Group, "?GROUP1", "Please Donate", 172, 32, 106, 77);
    group.boxed = true;
    group.children = {control(ControlType::Prompt, "?PROMPT6", donateText, 176, 44, 97, 37),
                      control(ControlType::Image, "?IMAGE1", imagePath, 187, 84, 76, 17)};
    auto close = control(ControlType::Button, "?OKBUTTON", "&Close", 256, 128, 35, 14);
    close.defaultButton = true;
    plain.controls = {
        control(ControlType::Prompt, "?PROMPT2", "Tamberlo Version 1.01", 8, 10, 75, 24),
        group,
        control(ControlType::Prompt, "?PROMPTLINK",
                "If you like this tiny App Please visit our site www.example.org", 8, 60, 137, 30),
        control(ControlType::Prompt, "?PROMPT4", "(c) 2026 demo", 8, 128, 76, 14),
        close,
        control(ControlType::Button, "?ASK", "&Ask", 212, 128, 35, 14),
        // Not in the program's About window: a left-justified entry, the one kind missing.
        control(ControlType::Entry, "?NOTE", "n-10.2", 8, 100, 90, 13),
    };
    return plain;
}

} // namespace tamberlo::demo
