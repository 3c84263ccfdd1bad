#include "platform/qt/Resources.h"

#include <QFile>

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

QPixmap loadPicture(std::string_view name) {
    QString path = resourcePath(name);
    return path.isEmpty() ? QPixmap() : QPixmap(path);
}

QIcon loadIcon(std::string_view name) {
    QPixmap picture = loadPicture(name);
    return picture.isNull() ? QIcon() : QIcon(picture);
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
