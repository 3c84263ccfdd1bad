#include "platform/qt/FontMetricsCache.h"

#include <QFont>
#include <QFontDatabase>
#include <QFontMetricsF>
#include <QStringList>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>

namespace tamberlo::qt {

namespace {

constexpr int defaultPoints = 8;

std::string folded(std::string_view face) {
    std::string result(face);
    for (char& c : result)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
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
        sans.setFamilies(QStringList{result.family(), sans.defaultFamily()});
        result = sans;
    } else {
        result.setFamilies(QStringList{QString::fromStdString(font.face)});
        result.setStyleHint(QFont::SansSerif);
    }
    result.setPointSize(font.points > 0 ? font.points : defaultPoints);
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
    return {folded(font.face), font.points > 0 ? font.points : defaultPoints, font.weight >= 600,
            font.italic};
}

void FontMetricsCache::measureDefaults() {
    for (int points = 6; points <= 36; ++points)
        for (int weight : {400, 700})
            for (bool italic : {false, true}) {
                toolkit::Font font;
                font.points = points;
                font.weight = weight;
                font.italic = italic;
                measure(font);
            }
}

const FontMetrics& FontMetricsCache::measure(const toolkit::Font& font) {
    Key key = keyOf(font);
    {
        std::lock_guard lock(m_mutex);
        if (auto it = m_fonts.find(key); it != m_fonts.end())
            return it->second;
    }
    // Bold stands for every weight from 600 on; measure the one the key names.
    toolkit::Font plain = font;
    plain.weight = std::get<2>(key) ? 700 : 400;
    plain.underline = false;
    FontMetrics metrics = measureFont(qtFont(plain));
    std::lock_guard lock(m_mutex);
    // Entries are never erased, so the reference stays valid.
    return m_fonts.emplace(key, metrics).first->second;
}

FontMetrics FontMetricsCache::metrics(const toolkit::Font& font, bool* known) const {
    Key key = keyOf(font);
    std::lock_guard lock(m_mutex);
    if (auto it = m_fonts.find(key); it != m_fonts.end()) {
        if (known)
            *known = true;
        return it->second;
    }
    if (known)
        *known = false;
    // The default face at the nearest measured size with the same weight and slant, scaled.
    const FontMetrics* nearest = nullptr;
    int nearestPoints = 0;
    int points = std::get<1>(key);
    for (const auto& [other, metrics] : m_fonts) {
        if (!std::get<0>(other).empty() || std::get<2>(other) != std::get<2>(key) ||
            std::get<3>(other) != std::get<3>(key))
            continue;
        if (!nearest || std::abs(std::get<1>(other) - points) < std::abs(nearestPoints - points)) {
            nearest = &metrics;
            nearestPoints = std::get<1>(other);
        }
    }
    if (!nearest) {
        // Nothing measured at all: the proportions of a common 8-point sans-serif face.
        FontMetrics guess;
        guess.averageWidth = 6.0 * points / defaultPoints;
        guess.height = 13.0 * points / defaultPoints;
        guess.advances.fill(guess.averageWidth);
        return guess;
    }
    double scale = static_cast<double>(points) / nearestPoints;
    FontMetrics scaled = *nearest;
    scaled.averageWidth *= scale;
    scaled.height *= scale;
    for (double& advance : scaled.advances)
        advance *= scale;
    return scaled;
}

} // namespace tamberlo::qt
