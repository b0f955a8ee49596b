#pragma once

#include "engine/render/fwd.h"

namespace Engine {

// A canvas over pixels in memory that a camera with a target texture draws into.
class RenderTarget {
public:
    virtual ~RenderTarget() = default;

    // None when the target could not be made.
    virtual RenderCanvas* canvas() = 0;
    // Puts what is drawn so far into the pixels.
    virtual void Flush() = 0;
};

}  // namespace Engine
