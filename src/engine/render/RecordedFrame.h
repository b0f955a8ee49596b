#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Color.h"
#include "engine/render/DrawVertex.h"
#include "engine/render/PixelArea.h"
#include "engine/render/PixelMapping.h"
#include "engine/render/RenderCanvas.h"
#include "engine/render/fwd.h"

namespace Engine {

// A canvas that draws nothing and keeps the frame's commands instead (passes, clears and
// triangles, in their order), so that the frame can be compared with an earlier one and then
// drawn, whole or from any command on, onto a real canvas. Two commands are the same when they
// would put the same pixels on the same canvas: the same pass placement, the same colour, the
// same vertices and indices, the same texture at the same version.
//
// The cameras and textures are drawn from during this frame only: a replay must come before
// anything is destroyed, and an earlier frame is only ever compared with.
//
// Each draw also keeps the canvas pixels it can touch: its vertices placed as a canvas of the
// frame's size places them (a camera pass shows orthographicSize world units above and below
// the camera's centre across the height, the overlay counts pixels from the bottom-left),
// widened by a margin for the rasteriser's rounding.
class RecordedFrame : public RenderCanvas {
public:
    // Forgets the commands (keeping the room they took) for a frame of that many pixels.
    void Restart(int width, int height);

    int width() const override { return width_; }
    int height() const override { return height_; }
    int size() const { return static_cast<int>(commands_.size()); }

    // How many of the leading commands the two frames share (the size matters not).
    int SharedLead(const RecordedFrame& other) const;
    // Whether the frames draw the same picture at the same size.
    bool SameAs(const RecordedFrame& other) const;

    // Draws commands [begin, end) onto the canvas, in the pass that was current at begin.
    void Replay(RenderCanvas& canvas, int begin, int end) const;

    // The pixels where this frame and an earlier one of the same size and command count can
    // differ, when they share the commands before begin and no pass or clear after it differs:
    // the areas of the draws that differ, in both frames, grown until every draw after begin
    // that touches it lies inside it. False when the frames cannot be compared so.
    bool Damage(const RecordedFrame& earlier, int begin, PixelArea& area) const;
    // Draws the commands after begin that touch the area, in order, in their passes.
    void ReplayWithin(RenderCanvas& canvas, int begin, const PixelArea& area) const;

    void BeginCameraPass(const Camera& camera) override;
    void BeginOverlayPass() override;
    void Clear(Color color) override;
    void DrawTriangles(const Texture2D* texture, const DrawVertex* vertices, int vertexCount,
                       const int* indices, int indexCount) override;
    const Camera* camera() const override { return camera_; }
    void ReleaseUnusedTextures() override {}

private:
    enum class Kind : std::uint8_t { CameraPass, OverlayPass, Clear, Triangles };
    struct Command {
        Kind kind;
        // CameraPass: the camera and where it looks from (x, y) with its orthographic size.
        const Camera* camera = nullptr;
        float eyeX = 0.0f;
        float eyeY = 0.0f;
        float size = 0.0f;
        // Clear.
        Color color;
        // Triangles; no texture fills with the vertex colours.
        const Texture2D* texture = nullptr;
        std::uint64_t textureId = 0;
        std::uint64_t textureVersion = 0;
        std::uint32_t vertexBegin = 0;
        std::uint32_t vertexCount = 0;
        std::uint32_t indexBegin = 0;
        std::uint32_t indexCount = 0;
        // Triangles and Clear: the pixels that the command can touch.
        PixelArea area;
    };

    bool Same(const Command& a, const RecordedFrame& other, const Command& b) const;
    void Play(RenderCanvas& canvas, const Command& command) const;

    int width_ = 0;
    int height_ = 0;
    const Camera* camera_ = nullptr;
    PixelMapping pass_;
    std::vector<Command> commands_;
    std::vector<DrawVertex> vertices_;
    std::vector<int> indices_;
};

}  // namespace Engine
