#include "platform/qt/QtToolkit.h"
