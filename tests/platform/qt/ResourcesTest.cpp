/*
 * Checks how a name becomes a resource. A name, with or without a leading tilde, is looked up
 * first among the program's resources under :/tamberlo/, then used as a file path, and otherwise
 * gives an empty path or a null picture. For cursors, hand.cur in any letter case becomes the
 * pointing hand without any resource, a loadable picture becomes a bitmap cursor, and anything
 * else becomes the arrow.
 */
#include "platform/qt/Resources.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace tamberlo::qt {
namespace {

TEST(Resources, ProgramResourcesComeFirstWithOrWithoutTilde) {
    EXPECT_EQ(resourcePath("dot.xpm"), QStringLiteral(":/tamberlo/dot.xpm"));
    EXPECT_EQ(resourcePath("~dot.xpm"), QStringLiteral(":/tamberlo/dot.xpm"));
    QPixmap dot = loadPicture("~dot.xpm");
    ASSERT_FALSE(dot.isNull());
    EXPECT_EQ(dot.size(), QSize(4, 4));
    EXPECT_FALSE(loadIcon("dot.xpm").isNull());
}

TEST(Resources, FilesAreTheFallbackAndMissingNamesGiveNothing) {
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    QString path = folder.path() + QStringLiteral("/picture.png");
    QImage image(3, 2, QImage::Format_RGB32);
    image.fill(Qt::blue);
    ASSERT_TRUE(image.save(path));
    EXPECT_EQ(resourcePath(path.toStdString()), path);
    EXPECT_EQ(loadPicture(path.toStdString()).size(), QSize(3, 2));
    EXPECT_TRUE(resourcePath("no-such-picture.jpg").isEmpty());
    EXPECT_TRUE(loadPicture("no-such-picture.jpg").isNull());
    // An empty name, or a tilde with nothing after it, resolves to an empty path.
    EXPECT_TRUE(resourcePath("").isEmpty());
    EXPECT_TRUE(resourcePath("~").isEmpty());
}

TEST(Resources, HandCursorWithoutAnyResource) {
    EXPECT_EQ(loadCursor("~hand.cur").shape(), Qt::PointingHandCursor);
    EXPECT_EQ(loadCursor("HAND.CUR").shape(), Qt::PointingHandCursor);
    EXPECT_EQ(loadCursor("").shape(), Qt::ArrowCursor);
    EXPECT_EQ(loadCursor("~missing.cur").shape(), Qt::ArrowCursor);
    EXPECT_EQ(loadCursor("dot.xpm").shape(), Qt::BitmapCursor);
}

} // namespace
} // namespace tamberlo::qt
