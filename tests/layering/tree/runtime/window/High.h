#pragma once

#include "runtime/decimal/Low.h"
