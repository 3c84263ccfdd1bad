#pragma once

#include "platform/toolkit/Toolkit.h"

namespace tamberlo::toolkit {

// A toolkit that shows nothing: every change is dropped, and sizes are answered in dialog units
// as if every character were an average one (a quarter of a character across is one unit, a
// line is eight). The window runtime uses it while no toolkit is registered; toolkits that
// draw nothing themselves (the headless one) take their sizes from it.
class NullToolkit : public Toolkit {
public:
    void setInputSink(InputSink*) override {}
    void openWindow(const WindowData&, const std::vector<ControlData>&) override {}
    void closeWindow(WindowId) override {}
    void setWindowTitle(WindowId, std::string_view) override {}
    void setWindowRect(WindowId, const Rect&) override {}
    void setWindowMaximized(WindowId, bool) override {}
    void setWindowEnabled(WindowId, bool) override {}
    void setWindowIcon(WindowId, std::string_view) override {}
    void setProgramIcon(std::string_view) override {}
    void activateWindow(WindowId) override {}
    void setStatusText(WindowId, int, std::string_view) override {}
    void addControl(WindowId, const ControlData&) override {}
    void setControlText(WindowId, int, std::string_view) override {}
    void setControlHidden(WindowId, int, bool) override {}
    void setControlDisabled(WindowId, int, bool) override {}
    void setControlChecked(WindowId, int, bool) override {}
    void setControlRect(WindowId, int, const Rect&) override {}
    void setControlStyle(WindowId, int, const ControlStyle&) override {}
    void setFocus(WindowId, int) override {}
    void showBox(const BoxData&) override {}
    void closeBox(std::uint32_t) override {}
    void beep() override {}
    void quit() override {}

    // The text's characters (mnemonic markers take no room) at four units each, scaled up for
    // fonts above 8 points, plus the frame a button, radio button, check box or entry adds.
    Size naturalSize(ControlKind kind, std::string_view text, const Font& font) override;
    // A 640 × 400 screen.
    Rect workArea() override;
    Size cascadeOffset() override;
};

} // namespace tamberlo::toolkit
