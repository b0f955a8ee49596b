#pragma once

// A model file that reaches the engine: the model's include check must refuse it.
#include <vector>

#include "board/level/GridCoord.h"
#include "engine/core/Log.h"
