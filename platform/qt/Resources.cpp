#include "platform/qt/Resources.h"

#include <QFile>
#include <QGuiApplication>

namespace tamberlo::qt {

namespace {

QString bareName(std::string_view name) {
    if (!name.empty() && name.front() == '~')
        name.remove_prefix(1);
    return QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size()));
}

} // namespace

QString resourcePath(std::string_view name) {
    QString bare = bareName(name);
    if (bare.isEmpty())
        return {};
    QString resource = QStringLiteral(":/tamberlo/") + bare;
    if (QFile::exists(resource))
        return resource;
    if (!bare.startsWith(QLatin1Char(':')) && QFile::exists(bare))
        return bare;
    return {};
}

namespace {

// "NAME@2x.EXT" beside "NAME.EXT": the same picture drawn at twice the size.
QString twiceAsSharp(const QString& path) {
    qsizetype dot = path.lastIndexOf(QLatin1Char('.'));
    qsizetype slash = path.lastIndexOf(QLatin1Char('/'));
    if (dot <= slash + 1)
        dot = path.size();
    return path.left(dot) + QStringLiteral("@2x") + path.mid(dot);
}

} // namespace

QPixmap loadPicture(std::string_view name) {
    QString path = resourcePath(name);
    if (path.isEmpty())
        return {};
    // A screen of more device pixels than pixels gets the drawing made for it, where there is
    // one; shown at the same size, it stays sharp.
    if (qApp && qApp->devicePixelRatio() > 1)
        if (QString sharp = twiceAsSharp(path); QFile::exists(sharp))
            if (QPixmap picture(sharp); !picture.isNull()) {
                picture.setDevicePixelRatio(2);
                return picture;
            }
    return QPixmap(path);
}

QIcon loadIcon(std::string_view name) {
    QString path = resourcePath(name);
    if (path.isEmpty() || QPixmap(path).isNull())
        return {};
    // Both sizes, whatever this screen is: the icon also goes to the window manager.
    QIcon icon(path);
    if (QString sharp = twiceAsSharp(path); QFile::exists(sharp))
        icon.addFile(sharp);
    return icon;
}

QCursor loadCursor(std::string_view name) {
    QString bare = bareName(name);
    if (bare.isEmpty())
        return QCursor(Qt::ArrowCursor);
    if (bare.compare(QStringLiteral("hand.cur"), Qt::CaseInsensitive) == 0)
        return QCursor(Qt::PointingHandCursor);
    QPixmap picture = loadPicture(name);
    return picture.isNull() ? QCursor(Qt::ArrowCursor) : QCursor(picture);
}

} // namespace tamberlo::qt
