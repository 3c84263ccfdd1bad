/*
 * Turns a described font into a QFont and measures it, caching the metrics under a key of folded
 * face, capped point size, bold flag and italic. measure() checks the map under the mutex,
 * measures with the lock released, then inserts under the mutex again. textWidth() sums the cached
 * per-character advances.
 */
#include "platform/qt/FontMetricsCache.h"

#include "base/AsciiCompare.h"

#include <QFont>
#include <QFontDatabase>
#include <QFontMetricsF>
#include <QStringList>

#include <algorithm>
#include <cmath>

namespace tamberlo::qt {

namespace {

constexpr int defaultPoints = 8;
// Larger sizes are drawn at this one: nothing on a screen needs more.
constexpr int largestPoints = 200;

int pointsOf(const toolkit::Font& font) {
    // Zero or negative points fall back to 8, and e.g. 300 becomes 200.
    return font.points > 0 ? std::min(font.points, largestPoints) : defaultPoints;
}

std::string folded(std::string_view face) {
    std::string result = base::asciiLowered(face);
    // After lowering, "MS Sans Serif" in any letter case folds to the empty face, so it shares a
    // key with an unnamed font.
    if (result == "ms sans serif")
        result.clear(); // the default face
    return result;
}

FontMetrics measureFont(const QFont& font) {
    QFontMetricsF fm(font);
    FontMetrics metrics;
    for (int c = 32; c < 127; ++c)
        metrics.advances[static_cast<std::size_t>(c - 32)] = fm.horizontalAdvance(QChar(c));
    metrics.averageWidth = fm.horizontalAdvance(QStringLiteral(
                               "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz")) /
                           52.0;
    metrics.height = fm.height();
    return metrics;
}

} // namespace

QFont qtFont(const toolkit::Font& font) {
    QFont result = QFontDatabase::systemFont(QFontDatabase::GeneralFont);
    std::string face = folded(font.face);
    if (face.empty()) {
        // The desktop's sans-serif face, whatever the general font is.
        QFont sans;
        sans.setStyleHint(QFont::SansSerif);
        // The general font's family comes first, with the default sans-serif family as fallback.
        sans.setFamilies(QStringList{result.family(), sans.defaultFamily()});
        result = sans;
    } else {
        result.setFamilies(QStringList{QString::fromStdString(font.face)});
        result.setStyleHint(QFont::SansSerif);
    }
    result.setPointSize(pointsOf(font));
    // Weights outside the 1..1000 scale are clamped, e.g. 0 becomes 1.
    result.setWeight(static_cast<QFont::Weight>(std::clamp(font.weight, 1, 1000)));
    result.setItalic(font.italic);
    result.setUnderline(font.underline);
    return result;
}

double FontMetrics::textWidth(std::string_view text) const {
    double width = 0;
    for (char c : text) {
        auto code = static_cast<unsigned char>(c);
        width += code >= 32 && code < 127 ? advances[code - 32] : averageWidth;
    }
    return width;
}

FontMetricsCache::Key FontMetricsCache::keyOf(const toolkit::Font& font) {
    return {folded(font.face), pointsOf(font), font.weight >= 600, font.italic};
}

const FontMetrics& FontMetricsCache::measure(const toolkit::Font& font) {
    Key key = keyOf(font);
    {
        std::lock_guard lock(m_mutex);
        // A hit returns with no measuring; on a miss the lock is released first, so other threads
        // are not held while Qt loads the font.
        if (auto it = m_fonts.find(key); it != m_fonts.end())
            return it->second;
    }
    // Bold stands for every weight from 600 on; measure the one the key names.
    toolkit::Font plain = font;
    plain.weight = std::get<2>(key) ? 700 : 400;
    plain.underline = false;
    FontMetrics metrics = measureFont(qtFont(plain));
    // If another thread stored this key meanwhile, emplace keeps its metrics and returns those.
    std::lock_guard lock(m_mutex);
    // Entries are never erased, so the reference stays valid.
    return m_fonts.emplace(key, metrics).first->second;
}

} // namespace tamberlo::qt
