#pragma once

#include "platform/toolkit/ToolkitTypes.h"

#include <array>
#include <map>
#include <mutex>
#include <string>
#include <string_view>
#include <tuple>

class QFont;

namespace tamberlo::qt {

// The Qt font a described font stands for: "MS Sans Serif" and an empty face are the desktop's
// default sans-serif face; 0 points is 8 points; the weight is the CSS-like 1..1000 scale that
// both sides use. GUI thread only.
QFont qtFont(const toolkit::Font& font);

// What the toolkit needs of a font away from the GUI thread: the average character width (of
// the letters A-Z and a-z, in pixels), the line height and the advance of every printable ASCII
// character.
struct FontMetrics {
    double averageWidth = 0;
    double height = 0;
    std::array<double, 95> advances{};

    // Dialog units: a quarter of the average character width across, an eighth of a line down.
    double horizontalUnit() const { return averageWidth / 4; }
    double verticalUnit() const { return height / 8; }
    // The width of a line of text; characters outside printable ASCII count as average ones.
    double textWidth(std::string_view text) const;
};

// Font metrics measured on the GUI thread and read from any thread. Measuring needs Qt's font
// machinery, which belongs to the GUI thread, so runtime threads read what was measured: every
// font of a window or control is measured when it reaches the GUI thread, and the default face
// at the usual sizes is measured up front. A font not measured yet is estimated from the default
// face at the nearest size, scaled, and measured for next time.
class FontMetricsCache {
public:
    // GUI thread: measures the default face at 6 to 36 points, normal and bold, upright and
    // italic.
    void measureDefaults();
    // GUI thread: measures the font unless it is known.
    const FontMetrics& measure(const toolkit::Font& font);

    // Any thread. `known` tells whether the answer was measured (false: estimated).
    FontMetrics metrics(const toolkit::Font& font, bool* known = nullptr) const;

private:
    using Key = std::tuple<std::string, int, bool, bool>; // face (folded), points, bold, italic
    static Key keyOf(const toolkit::Font& font);

    mutable std::mutex m_mutex;
    std::map<Key, FontMetrics> m_fonts;
};

} // namespace tamberlo::qt
