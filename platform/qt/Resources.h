#pragma once

#include <QCursor>
#include <QIcon>
#include <QPixmap>
#include <QString>

#include <string_view>

namespace tamberlo::qt {

// Pictures, icons and pointers named by the runtime ("donate.jpg", "moneyNS.ico", "~hand.cur").
// A leading "~" (stored in the program) is dropped; the name is then looked up as the Qt
// resource ":/tamberlo/NAME" (a program adds its images with qt_add_resources(... PREFIX
// "/tamberlo")), and failing that as a file path. GUI thread only.

// The path that holds the named file; empty when neither a resource nor a file has it.
QString resourcePath(std::string_view name);

// Null when nothing of that name can be read as a picture. Where "NAME@2x.EXT" lies beside
// "NAME.EXT", a screen of two device pixels per pixel or more shows that one instead (a picture
// and an icon alike), at the same size.
QPixmap loadPicture(std::string_view name);
QIcon loadIcon(std::string_view name);

// The pointer: "hand.cur" (with or without "~", any case) is always the desktop's hand pointer;
// another name is its picture when one can be read, else the arrow; empty is the arrow.
QCursor loadCursor(std::string_view name);

} // namespace tamberlo::qt
