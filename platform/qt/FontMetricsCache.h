#pragma once

#include "platform/toolkit/ToolkitTypes.h"

#include <algorithm>
#include <array>
#include <map>
#include <mutex>
#include <string>
#include <string_view>
#include <tuple>

class QFont;

namespace tamberlo::qt {

// The Qt font a described font stands for: "MS Sans Serif" and an empty face are the desktop's
// default sans-serif face; 0 points is 8 points and sizes above 200 points are 200; the weight
// is the CSS-like 1..1000 scale that both sides use. Any thread: Qt's font classes are
// reentrant and its font database is thread-safe.
QFont qtFont(const toolkit::Font& font);

// What the toolkit needs of a font away from the GUI thread: the average character width (of
// the letters A-Z and a-z, in pixels), the line height and the advance of every printable ASCII
// character.
struct FontMetrics {
    double averageWidth = 0;
    double height = 0;
    std::array<double, 95> advances{};

    // Dialog units: a quarter of the average character width across, an eighth of a line down;
    // never below a quarter pixel, even for a font that measures nothing.
    double horizontalUnit() const { return std::max(averageWidth / 4, 0.25); }
    double verticalUnit() const { return std::max(height / 8, 0.25); }
    // The width of a line of text; characters outside printable ASCII count as average ones.
    double textWidth(std::string_view text) const;
};

// Font metrics, measured once per font on the thread that first needs them and then read from
// any thread. Only the fonts in use are measured: each takes Qt about a millisecond to load, and
// measuring every size up front made a tenth of a second of the program's start-up.
class FontMetricsCache {
public:
    // Any thread: the font's metrics, measured now unless they are known. Two threads that
    // need a new font at once may both measure it; the first answer is kept.
    const FontMetrics& measure(const toolkit::Font& font);

private:
    using Key = std::tuple<std::string, int, bool, bool>; // face (folded), points, bold, italic
    static Key keyOf(const toolkit::Font& font);

    mutable std::mutex m_mutex;
    std::map<Key, FontMetrics> m_fonts;
};

} // namespace tamberlo::qt
