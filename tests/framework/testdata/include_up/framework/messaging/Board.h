#pragma once

// A theme that includes a header of the game: the check must refuse it.

#include "board/Board.h"
