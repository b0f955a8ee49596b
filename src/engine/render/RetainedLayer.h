#pragma once

#include "engine/render/RecordedFrame.h"
#include "engine/render/fwd.h"

namespace Engine {

// Draws a screen's frames from their recorded commands and remembers the last one drawn, so
// that a frame the same as it need not be drawn at all, and a frame that changed only after
// some leading commands draws those from the canvas's retained layer: the layer holds the
// pixels of the lead the frames share. Where the canvas still shows the last frame, only the
// area where the frames can differ changes: the layer is copied there and the draws after the
// lead that touch it are drawn again, each whole and all inside it. Elsewhere every pixel went
// through the same draws in the same order in both frames. So the pixels are those of the whole
// frame drawn anew. Frames must begin by covering the whole canvas (the screen's frames begin
// with a clear).
class RetainedLayer {
public:
    // The recording of the coming frame, emptied, at that size.
    RecordedFrame& Record(int width, int height);
    // Whether the recorded frame is the last one drawn, at the same size.
    bool Unchanged() const;
    // Draws the recorded frame onto the canvas and remembers it as the last one drawn.
    void Draw(RenderCanvas& canvas);
    // The next frame is drawn whole (a new screen, or a frame that could not be drawn).
    void Forget();

    // Commands of the last drawn frame that its canvas's layer holds; 0 without a layer.
    int layered() const { return layered_; }

private:
    RecordedFrame frames_[2];
    int recording_ = 0;
    bool drawn_ = false;
    const RenderCanvas* canvas_ = nullptr;
    int layered_ = 0;
};

}  // namespace Engine
