/*
 * Builds and drives the link regions: CreateLinkRegions lays each region over its target,
 * describeLinkRegions then names them and sets their tips, and HandleLinkEvent, called with each
 * event on the window's thread, opens the matching address through OpenWebAddress. The targets
 * stay black throughout.
 */
#include "app/WebLinks.h"

#include "base/TrimBlanks.h"
#include "platform/os/Shell.h"
#include "runtime/window/ControlType.h"
#include "runtime/window/Controls.h"
#include "runtime/window/EventLoop.h"
#include "runtime/window/Events.h"
#include "runtime/window/Properties.h"
#include "runtime/window/Window.h"

#include <algorithm>
#include <array>

namespace tamberlo::app {

namespace {

constexpr std::int32_t black = 0;
constexpr std::string_view handPointer = "~hand.cur";
// What the donation picture says.
constexpr std::string_view donationName = "Donate";

void createRegion(int region, int target) {
    CreateControl(region, static_cast<int>(ControlType::Region), 0, -1);
    SetProperty(region, PROP::Imm, 1);
    SetProperty(region, PROP::Use, region);
    // The target's size and place are copied once here, so the target must already be laid out
    // when the region is created.
    for (int property : {PROP::Height, PROP::Width, PROP::Xpos, PROP::Ypos})
        SetProperty(region, property, GetProperty(target, property));
    SetProperty(region, PROP::Hide, 0);
    SetProperty(region, PROP::Cursor, handPointer);
    SetProperty(target, PROP::FontColor, black);
}

} // namespace

void CreateLinkRegions(int textTarget, int pictureTarget) {
    createRegion(textLinkRegion, textTarget);
    createRegion(pictureLinkRegion, pictureTarget);
}

void describeLinkRegions(int textTarget, std::string_view textAddress,
                         std::string_view pictureAddress) {
    SetProperty(textLinkRegion, PROP::Text, GetProperty(textTarget, PROP::Text));
    SetProperty(textLinkRegion, PROP::Tip, textAddress);
    SetProperty(pictureLinkRegion, PROP::Text, donationName);
    SetProperty(pictureLinkRegion, PROP::Tip, pictureAddress);
}

void HandleLinkEvent(Window* window, int textTarget, int pictureTarget,
                     std::string_view textAddress, std::string_view pictureAddress) {
    int control = EventControl();
    int event = CurrentEvent();
    // Events of any other control are left for the caller's own handling.
    if (control != textLinkRegion && control != pictureLinkRegion)
        return;
    bool text = control == textLinkRegion;
    if (event == EVENT::MouseUp)
        OpenWebAddress(window, text ? textAddress : pictureAddress);
    else if (event == EVENT::MouseIn || event == EVENT::MouseOut)
        SetProperty(text ? textTarget : pictureTarget, PROP::FontColor, black);
}

void OpenWebAddress(Window* window, std::string_view address) {
    auto owner = static_cast<std::intptr_t>(windowHandle(window));
    address = base::trimTrailingBlanks(address);
    std::array<char, 256> file{};
    // The address is cut to 255 bytes and the zero-filled array supplies the terminator, since the
    // shell call takes a C string.
    address.copy(file.data(), std::min(address.size(), file.size() - 1));
    os::ShellExecuteA(owner, nullptr, file.data(), nullptr, "", os::SW_SHOWNORMAL);
}

} // namespace tamberlo::app
