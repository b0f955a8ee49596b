#pragma once

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/core/Color.h"
#include "engine/render/PixelMapping.h"
#include "engine/render/RenderCanvas.h"

struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Vertex;

namespace Engine {

// Draws passes onto one SDL renderer (a window's, or a software renderer on a surface): maps
// world units of a camera, or overlay pixels, to the target's pixels and keeps the renderer's
// uploaded copies of the textures it has drawn. A texture drawn at less than half its size is
// drawn from a copy halved as often as that allows (each pixel the mean of four), so that a
// detailed picture shown small is shrunk smoothly instead of losing pixels.
//
// A software renderer's canvas keeps a retained layer (a target texture of its size); an
// accelerated one draws a whole frame faster than it would copy one and keeps none.
//
// Opaque art (a texture without a translucent pixel, drawn with an opaque colour) and opaque
// flat colours are drawn unblended: blending an opaque pixel leaves just that pixel, so the
// picture is the same, and copying is much cheaper than blending.
class SdlCanvas : public RenderCanvas {
public:
    // The renderer stays the caller's; smooth filters textures when they are scaled.
    SdlCanvas(SDL_Renderer* renderer, int width, int height, bool smooth);
    ~SdlCanvas() override;
    SdlCanvas(const SdlCanvas&) = delete;
    SdlCanvas& operator=(const SdlCanvas&) = delete;

    int width() const override { return width_; }
    int height() const override { return height_; }

    void BeginCameraPass(const Camera& camera) override;
    void BeginOverlayPass() override;
    void Clear(Color color) override;

    void DrawTriangles(const Texture2D* texture, const DrawVertex* vertices, int vertexCount,
                       const int* indices, int indexCount) override;
    const Camera* camera() const override { return camera_; }

    // Frees the copies of textures that nothing else holds any more.
    void ReleaseUnusedTextures() override;

    bool HasLayer() const override { return layerAllowed_; }
    void DrawOnLayer(bool onLayer) override;
    void CopyLayer(const PixelArea& area) override;

private:
    struct Upload {
        SDL_Texture* texture = nullptr;
        std::uint64_t version = 0;
        std::weak_ptr<const Texture2D> source;
        // Every pixel is opaque (and so is every pixel of the halved copies).
        bool opaque = false;
        // The halved copies' pixels, RGBA, for the next halving; level 1 first.
        std::vector<std::vector<std::uint8_t>> halves;
        std::vector<SDL_Texture*> halved;
    };
    SDL_Texture* Uploaded(const Texture2D& texture, int level, bool& opaque);
    SDL_Texture* Create(const std::uint8_t* rgba, int width, int height);
    static void Release(Upload& upload);
    // How often the texture can be halved for triangles shown that small: 0 at its size or
    // larger.
    static int LevelFor(const Texture2D& texture, const SDL_Vertex* vertices, const int* indices,
                        int indexCount);

    SDL_Renderer* renderer_;
    int width_;
    int height_;
    bool smooth_;
    const Camera* camera_ = nullptr;
    PixelMapping pass_;
    bool layerAllowed_ = false;
    SDL_Texture* layer_ = nullptr;
    std::unordered_map<std::uint64_t, Upload> uploads_;
    std::vector<SDL_Vertex> vertices_;
};

}  // namespace Engine
