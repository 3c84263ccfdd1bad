#include "framework/Uses.h"
#include "platform/qt/QtToolkit.h"
#include <QApplication>
