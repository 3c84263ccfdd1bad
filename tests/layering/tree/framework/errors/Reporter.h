#pragma once

#include "framework/Uses.h"
