#include "framework/errors/Reporter.h"
#include "platform/qt/QtToolkit.h"
#include "runtime/window/High.h"
