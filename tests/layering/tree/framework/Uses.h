#include "platform/qt/QtToolkit.h"
#include "runtime/window/High.h"
#include "framework/errors/Reporter.h"
