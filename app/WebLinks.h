#pragma once

#include <string_view>

// Web links: an invisible region laid exactly over a text or a picture that shows the hand
// pointer and, when a mouse button is released over it, opens a web address in the user's
// default browser. Each window that has links keeps region 100 over its text link and region
// 101 over its donation picture. Everything here runs on the thread of the window that holds
// the links.

namespace tamberlo {
class Window;
}

namespace tamberlo::app {

// The product's web site: its host name is what the calculator's text link shows.
inline constexpr std::string_view ProductSiteHost = "www.tamberlo.example";
inline constexpr std::string_view ProductSiteAddress = "http://www.tamberlo.example/";
// The maker's web site, which the About window's text link opens.
inline constexpr std::string_view MakerSiteAddress = "http://www.quorvane.example/";
// The maker's donation page.
inline constexpr std::string_view DonationAddress =
    "https://www.paypal.com/cgi-bin/webscr?cmd=_s-xclick&hosted_button_id=QRVTAMB7D0N8";

inline constexpr int textLinkRegion = 100;
inline constexpr int pictureLinkRegion = 101;

// In the calling thread's current window: creates region 100 over `textTarget` and region 101
// over `pictureTarget`, each reporting mouse events, showing the hand pointer and covering its
// target exactly; the targets' font colour is set to black.
void CreateLinkRegions(int textTarget, int pictureTarget);

// For those who reach the links with the keyboard or a screen reader: region 100 is named by
// the text of `textTarget` and region 101 "Donate" (a region's text), and each carries its
// address as its tip, shown beside the pointer and read as the link's description. Call after
// CreateLinkRegions with the addresses HandleLinkEvent opens.
void describeLinkRegions(int textTarget, std::string_view textAddress,
                         std::string_view pictureAddress);

// Acts on the event in hand: a mouse button released over region 100 opens `textAddress`, over
// region 101 `pictureAddress`; the pointer entering or leaving a region keeps the target's
// colour as it was set at creation, so only the pointer marks a link. Other events are left
// alone.
void HandleLinkEvent(Window* window, int textTarget, int pictureTarget,
                     std::string_view textAddress, std::string_view pictureAddress);

// Hands the address, without trailing blanks and cut to 255 characters, to the desktop's
// shell on behalf of the window; returns without waiting. Nothing is reported when nothing
// opens.
void OpenWebAddress(Window* window, std::string_view address);

} // namespace tamberlo::app
