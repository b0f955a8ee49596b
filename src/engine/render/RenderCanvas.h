#pragma once

#include "engine/core/Color.h"
#include "engine/render/DrawContext.h"
#include "engine/render/PixelArea.h"
#include "engine/render/fwd.h"

namespace Engine {

// A surface that the render service draws a frame on, pass by pass: the screen's, or the
// pixels of a render texture. The backend module implements it over SDL's renderer.
class RenderCanvas : public DrawContext {
public:
    // The canvas's size in pixels.
    virtual int width() const = 0;
    virtual int height() const = 0;

    // From now on positions are the camera's world units.
    virtual void BeginCameraPass(const Camera& camera) = 0;
    // From now on positions are screen pixels from the bottom-left.
    virtual void BeginOverlayPass() = 0;
    virtual void Clear(Color color) = 0;
    // Frees what the canvas keeps of textures that nothing else holds any more.
    virtual void ReleaseUnusedTextures() = 0;

    // A retained layer: a picture of the canvas's size kept beside it, so that the part of a
    // frame that did not change is drawn once and copied after. A canvas with one also keeps
    // its pixels from one frame to the next, untouched between frames. A canvas without one
    // says so and ignores the calls below.
    virtual bool HasLayer() const { return false; }
    // Whether draws go to the layer (true) or to the canvas from now on.
    virtual void DrawOnLayer(bool) {}
    // Copies that part of the layer onto the canvas, replacing the pixels there.
    virtual void CopyLayer(const PixelArea&) {}
};

}  // namespace Engine
