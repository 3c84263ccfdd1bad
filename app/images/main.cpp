// Draws the program's own pictures at build time: the program icon "moneyNS.ico" (a banknote
// with a coin) and the donation button "donate.jpg" (76 x 17 dialog units of an 8-point font,
// 114 x 28 pixels), built into the program, each also at twice the size ("moneyNS@2x.ico",
// "donate@2x.jpg") for screens of two device pixels per pixel; and the same icon for the
// desktop's icon theme, installed with it: icons/hicolor/NxN/apps/ICON_NAME.png for each SIZE N
// and icons/hicolor/scalable/apps/ICON_NAME.svg.
//
// Usage: tamberlo_draw_images FOLDER ICON_NAME SIZE...
//
// A build tool with a main of its own: it draws with Qt offscreen and needs no display.

#include <QGuiApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <QSvgGenerator>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace {

// The program icon on a 32 x 32 canvas; every size and format is drawn from this one painting.
constexpr int iconCanvas = 32;

void paintIcon(QPainter& p) {
    p.setRenderHint(QPainter::Antialiasing);
    // The banknote, tilted a little.
    p.save();
    p.translate(14, 13);
    p.rotate(-12);
    QLinearGradient paper(0, -8, 0, 8);
    paper.setColorAt(0, QColor(0x9B, 0xD7, 0x8A));
    paper.setColorAt(1, QColor(0x4E, 0x9A, 0x3E));
    p.setPen(QPen(QColor(0x1F, 0x4D, 0x18), 1.2));
    p.setBrush(paper);
    p.drawRoundedRect(QRectF(-13, -8, 26, 16), 2, 2);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(0x2E, 0x6B, 0x25), 1.0));
    p.drawEllipse(QPointF(0, 0), 4.5, 4.5);
    p.drawLine(QPointF(-10, -5), QPointF(-10, 5));
    p.drawLine(QPointF(10, -5), QPointF(10, 5));
    p.restore();

    // The coin in front of it.
    QRadialGradient gold(QPointF(19, 19), 10, QPointF(17, 17));
    gold.setColorAt(0, QColor(0xFF, 0xEB, 0x8A));
    gold.setColorAt(0.7, QColor(0xF2, 0xB8, 0x1D));
    gold.setColorAt(1, QColor(0xB9, 0x7A, 0x09));
    p.setPen(QPen(QColor(0x7A, 0x4E, 0x00), 1.2));
    p.setBrush(gold);
    p.drawEllipse(QPointF(22, 22), 8.5, 8.5);
    p.setPen(QPen(QColor(0x8A, 0x5A, 0x00), 1.4));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(QPointF(22, 22), 5.5, 5.5);
}

QImage drawIcon(int size) {
    QImage image(size, size, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.scale(size / double(iconCanvas), size / double(iconCanvas));
    paintIcon(p);
    p.end();
    return image;
}

QImage drawDonateButton(int scale) {
    constexpr int width = 114;
    constexpr int height = 28;
    QImage image(width * scale, height * scale, QImage::Format_RGB32);
    image.fill(Qt::white); // the group box it sits in
    QPainter p(&image);
    p.scale(scale, scale);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);

    QRectF button(1.5, 1.5, width - 3, height - 3);
    QLinearGradient face(0, 0, 0, height);
    face.setColorAt(0, QColor(0xFF, 0xE9, 0x9E));
    face.setColorAt(0.5, QColor(0xFF, 0xC4, 0x39));
    face.setColorAt(1, QColor(0xF5, 0xA6, 0x23));
    p.setPen(QPen(QColor(0xC2, 0x7C, 0x0E), 1.2));
    p.setBrush(face);
    p.drawRoundedRect(button, height / 2.0 - 2, height / 2.0 - 2);

    // A small heart before the word.
    QPainterPath heart;
    heart.moveTo(20, 19);
    heart.cubicTo(11, 13, 13, 6, 20, 10);
    heart.cubicTo(27, 6, 29, 13, 20, 19);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0xC8, 0x1E, 0x3A));
    p.drawPath(heart);

    QFont font("DejaVu Sans");
    font.setPixelSize(14);
    font.setBold(true);
    p.setFont(font);
    p.setPen(QColor(0x1C, 0x2F, 0x6B));
    p.drawText(QRectF(30, 0, width - 36, height), Qt::AlignVCenter | Qt::AlignHCenter, "Donate");
    p.end();
    return image;
}

bool save(const QImage& image, const std::string& path, const char* format, int quality = -1) {
    if (image.save(QString::fromStdString(path), format, quality))
        return true;
    std::fprintf(stderr, "cannot write %s\n", path.c_str());
    return false;
}

// FOLDER/icons/hicolor/SIZE/apps, created; empty when it cannot be.
std::string themeFolder(const std::string& folder, const std::string& size) {
    std::string apps = folder + "/icons/hicolor/" + size + "/apps";
    std::error_code error;
    std::filesystem::create_directories(apps, error);
    if (!error)
        return apps;
    std::fprintf(stderr, "cannot create %s: %s\n", apps.c_str(), error.message().c_str());
    return {};
}

bool writeProgramPictures(const std::string& folder) {
    bool ok = save(drawIcon(iconCanvas), folder + "/moneyNS.ico", "ICO");
    ok = save(drawDonateButton(1), folder + "/donate.jpg", "JPEG", 92) && ok;
    ok = save(drawIcon(2 * iconCanvas), folder + "/moneyNS@2x.ico", "ICO") && ok;
    return save(drawDonateButton(2), folder + "/donate@2x.jpg", "JPEG", 92) && ok;
}

bool writeThemeIcons(const std::string& folder, const std::string& name,
                     const std::vector<int>& sizes) {
    bool ok = true;
    for (int size : sizes) {
        std::string apps = themeFolder(folder, std::to_string(size) + "x" + std::to_string(size));
        ok = !apps.empty() && save(drawIcon(size), apps + "/" + name + ".png", "PNG") && ok;
    }
    return ok;
}

bool writeScalableIcon(const std::string& folder, const std::string& name) {
    std::string apps = themeFolder(folder, "scalable");
    if (apps.empty())
        return false;
    std::string path = apps + "/" + name + ".svg";
    QSvgGenerator svg;
    svg.setFileName(QString::fromStdString(path));
    svg.setSize(QSize(iconCanvas, iconCanvas));
    svg.setViewBox(QRect(0, 0, iconCanvas, iconCanvas));
    svg.setTitle("Tamberlo");
    QPainter p;
    if (!p.begin(&svg)) {
        std::fprintf(stderr, "cannot write %s\n", path.c_str());
        return false;
    }
    paintIcon(p);
    return p.end();
}

} // namespace

int main(int argc, char** argv) {
    std::vector<int> sizes;
    for (int i = 3; i < argc; ++i) {
        int size = std::atoi(argv[i]);
        if (size < 1 || size > 1024) {
            std::fprintf(stderr, "not an icon size: %s\n", argv[i]);
            return 2;
        }
        sizes.push_back(size);
    }
    if (sizes.empty()) {
        std::fprintf(stderr, "usage: %s FOLDER ICON_NAME SIZE...\n", argv[0]);
        return 2;
    }
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication application(argc, argv);
    std::string folder = argv[1];
    bool ok = writeProgramPictures(folder);
    ok = writeThemeIcons(folder, argv[2], sizes) && ok;
    ok = writeScalableIcon(folder, argv[2]) && ok;
    return ok ? EXIT_SUCCESS : EXIT_FAILURE;
}
