#pragma once

#include "engine/render/Texture2D.h"

namespace Testing {

// The 8 x 8 pixel blocks whose mean colour differs by more than 32/255 in a channel between two
// pictures of the same size: another FreeType's antialiasing passes, a moved button, a wrong
// label or colour does not.
int DifferingBlocks(const Engine::Texture2D& a, const Engine::Texture2D& b);

}  // namespace Testing
