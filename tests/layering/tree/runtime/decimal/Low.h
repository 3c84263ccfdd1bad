#pragma once

#include "runtime/window/High.h"
#include <QWidget>
