/*
 * Drives the message window for one display: Prepare stores the request, SetUp opens and fills the
 * window, OnAccepted turns a pressed button into MSGRVAL and ends the loop, and TearDown or the
 * destructor releases the window.
 */
#include "framework/errors/MessagePresenter.h"

#include "framework/errors/MessageWindow.h"
#include "runtime/window/Controls.h"
#include "runtime/window/EventLoop.h"
#include "runtime/window/Properties.h"
#include "runtime/window/Window.h"

namespace tamberlo {

// m_window is set only from SetUp until a successful TearDown, which nulls it after releasing it,
// so the window is never released twice.
MessagePresenter::~MessagePresenter() {
    if (m_window)
        ReleaseWindow(m_window);
}

void MessagePresenter::Prepare(const WindowDescription& window, ErrorReporter* reporter,
                               std::string_view caption, std::int32_t icon, ButtonSet buttons,
                               ButtonSet defaultButton, std::int32_t style) {
    WIN = &window;
    ERR = reporter;
    CAPTION = std::string(caption);
    ICON = icon;
    BUTTONTYPES = buttons;
    MSGRVAL = defaultButton;
    STYLE = style;
}

Severity MessagePresenter::SetUp() {
    Severity result = WindowController::SetUp();
    if (result != SeverityNone)
        return result;
    // Without a description from Prepare there is no window to open, so setup reports
    // SeverityNotice.
    if (!WIN)
        return SeverityNotice;
    if (HISTORYHANDLER)
        AddComponent(*HISTORYHANDLER);
    m_window = DeclareWindow(*WIN, WindowKind::Plain);
    AttachWindow(m_window);
    if (CAPTION.find_first_not_of(' ') != std::string::npos)
        SetProperty(0, PROP::Text, CAPTION);
    MSGBUTTONS = 0;
    // Walks the bits from high to low, so the chosen buttons fill controls 100, 101 and onwards,
    // rightmost first. With bits 0 and 2 set, bit 2 goes on control 100, bit 0 on control 101, and
    // MSGBUTTONS ends at 2.
    for (int n = MessageButtonCount - 1; n >= 0; --n) {
        ButtonSet bit = 1 << n;
        if (!(BUTTONTYPES & bit))
            continue;
        ++MSGBUTTONS;
        MSGBUTTONID[static_cast<std::size_t>(MSGBUTTONS - 1)] = bit;
        int control = FirstMessageButton - 1 + MSGBUTTONS;
        SetProperty(control, PROP::Text, messageWindowLabel(bit));
        // Shown before it takes the focus: a hidden control passes the focus on.
        ShowControls(control);
        if (bit == MSGRVAL) {
            SetProperty(control, PROP::Default, 1);
            SelectControl(control);
        }
    }
    ApplyIcon();
    return SeverityNone;
}

Severity MessagePresenter::TearDown() {
    Severity result = WindowController::TearDown();
    if (result == SeverityNone) {
        CAPTION.clear();
        if (m_window)
            ReleaseWindow(m_window);
        m_window = nullptr;
        MYWINDOW = nullptr;
        OPENED = 0;
    }
    return result;
}

Severity MessagePresenter::OnAccepted() {
    Severity result = WindowController::OnAccepted();
    if (result != SeverityNone)
        return result;
    int control = AcceptedControl();
    // Only controls that SetUp filled count; MSGBUTTONID turns control 101 back into index 1, the
    // second-highest chosen bit.
    if (control >= FirstMessageButton && control < FirstMessageButton + MSGBUTTONS) {
        MSGRVAL = MSGBUTTONID[static_cast<std::size_t>(control - FirstMessageButton)];
        return SeverityStop;
    }
    return SeverityNone;
}

void MessagePresenter::ApplyIcon() {
    SetProperty(MessageImageControl, PROP::Text,
                ICON == 0 ? std::string(IconWarning) : std::to_string(ICON));
}

} // namespace tamberlo
