#pragma once

#include "framework/WindowController.h"
#include "framework/errors/ButtonSet.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace tamberlo {

class ErrorReporter;
struct WindowDescription;

// Runs the framework's message window for one display: an icon, the list its history handler
// fills, and the requested buttons, placed from the right edge leftwards in descending bit
// order (the highest bit on control 100). Pressing a button leaves the loop with that button
// in MSGRVAL; closing the window otherwise leaves the default there.
//
// Use: create, Prepare, optionally set HISTORYHANDLER, Execute, read MSGRVAL, dispose. Runs on
// the calling thread and blocks it until the window closes; takes no lock.
class MessagePresenter : public WindowController {
public:
    ButtonSet BUTTONTYPES = 0;
    std::string CAPTION; // empty (or blank) keeps the description's caption
    ErrorReporter* ERR = nullptr;
    std::int32_t ICON = 0; // 0 shows IconWarning; other values go to the image as digits
    WINDOWCOMPONENT* HISTORYHANDLER = nullptr;
    std::int32_t MSGBUTTONS = 0;
    std::array<std::int32_t, 8> MSGBUTTONID{}; // [0] belongs to control 100, [1] to 101 ...
    std::int32_t MSGRVAL = 0;                  // the default on entry, the pressed button on exit
    std::int32_t STYLE = 0;
    const WindowDescription* WIN = nullptr;

    MessagePresenter() = default;
    ~MessagePresenter() override;

    void Prepare(const WindowDescription& window, ErrorReporter* reporter, std::string_view caption,
                 std::int32_t icon, ButtonSet buttons, ButtonSet defaultButton, std::int32_t style);

    // Base SetUp, attaches HISTORYHANDLER, opens the window, sets the caption, shows and labels
    // the buttons (the default one marked and focused), applies the icon.
    Severity SetUp() override;
    // Base TearDown; when that did its work, closes the window and clears OPENED.
    Severity TearDown() override;
    // A shown button sets MSGRVAL and leaves the loop (SeverityStop).
    Severity OnAccepted() override;
    virtual void ApplyIcon();

private:
    Window* m_window = nullptr;
};

} // namespace tamberlo
