/*
 * Turns world or overlay geometry into SDL draw calls on a borrowed renderer. A pass must be begun
 * first, since it sets the mapping that DrawTriangles applies to each vertex; DrawTriangles then
 * picks a shrink level with LevelFor, takes the matching copy from Uploaded and chooses whether to
 * blend. Copies are kept by texture id and remade when the texture's version changes. DrawOnLayer
 * sends later drawing to the retained layer, and CopyLayer brings parts of it back. The layer and
 * copies belong to the renderer, so the canvas must be destroyed before it.
 */
#include "engine/backend/SdlCanvas.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/render/Texture2D.h"

namespace Engine {
namespace {

// Rounds to the nearest byte: 0.5 gives 127.5, which becomes 128.
Uint8 ToByte(float v) {
    return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
}

// SDL's software renderer draws a quad that is an upright rectangle as a rectangle, cutting its
// position, and its size apart from its position, down to whole pixels: a corner that the
// world-to-screen arithmetic puts a rounding error below a pixel's edge loses that pixel's row
// or column, and two parts meant to meet there (the slices of a sliced image) leave a seam.
// Geometry whose corners all lie within a rounding error of whole pixels is put on them.
bool NearWholePixel(float p) {
    // The limit is about 0.0039 pixel: 99.998 counts as 100, 99.99 does not.
    return std::fabs(p - std::round(p)) < 1.0f / 256.0f;
}

}  // namespace

SdlCanvas::SdlCanvas(SDL_Renderer* renderer, int width, int height, bool smooth)
    : renderer_(renderer), width_(width), height_(height), smooth_(smooth) {
    SDL_RendererInfo info;
    // The order matters: info is filled only when the call succeeds, so its flags are read after
    // that test.
    layerAllowed_ = SDL_GetRendererInfo(renderer_, &info) == 0 &&
                    (info.flags & SDL_RENDERER_SOFTWARE) != 0 &&
                    (info.flags & SDL_RENDERER_TARGETTEXTURE) != 0;
}

SdlCanvas::~SdlCanvas() {
    if (layer_) {
        SDL_DestroyTexture(layer_);
    }
    for (auto& [id, upload] : uploads_) {
        Release(upload);
    }
}

void SdlCanvas::Release(Upload& upload) {
    if (upload.texture) {
        SDL_DestroyTexture(upload.texture);
    }
    for (SDL_Texture* t : upload.halved) {
        if (t) {
            SDL_DestroyTexture(t);
        }
    }
    // Clears the freed handles and cached pixels, so that the entry can be filled again or
    // released twice without harm.
    upload = {};
}

void SdlCanvas::BeginCameraPass(const Camera& camera) {
    // Only the address is kept, so the camera must live as long as camera() may be asked for it.
    camera_ = &camera;
    pass_ = PixelMapping::ForCamera(camera, width_, height_);
}

void SdlCanvas::BeginOverlayPass() {
    camera_ = nullptr;
    pass_ = PixelMapping::ForOverlay(height_);
}

void SdlCanvas::Clear(Color color) {
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer_, ToByte(color.r), ToByte(color.g), ToByte(color.b),
                           ToByte(color.a));
    SDL_RenderClear(renderer_);
}

namespace {

// The picture halved in each direction: each pixel the mean of four, weighted by their alpha so
// that transparent pixels lend no colour to the edges.
std::vector<std::uint8_t> Halved(const std::uint8_t* rgba, int width, int height) {
    const int w = std::max(1, width / 2);
    const int h = std::max(1, height / 2);
    std::vector<std::uint8_t> out(static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            int sum[4] = {0, 0, 0, 0};
            for (int dy = 0; dy < 2; ++dy) {
                for (int dx = 0; dx < 2; ++dx) {
                    // The clamp matters only for a side of length 1, where the second sample would
                    // fall outside and the same pixel is read twice instead.
                    const int sx = std::min(2 * x + dx, width - 1);
                    const int sy = std::min(2 * y + dy, height - 1);
                    const std::uint8_t* p =
                        rgba + (static_cast<std::size_t>(sy) * static_cast<std::size_t>(width) +
                                static_cast<std::size_t>(sx)) *
                                   4;
                    for (int c = 0; c < 3; ++c) {
                        sum[c] += p[c] * p[3];
                    }
                    sum[3] += p[3];
                }
            }
            std::uint8_t* q =
                out.data() + (static_cast<std::size_t>(y) * static_cast<std::size_t>(w) +
                              static_cast<std::size_t>(x)) *
                                 4;
            for (int c = 0; c < 3; ++c) {
                // One opaque red pixel among three clear ones sums to 65025 red and 255 alpha,
                // giving red 255 and, below, alpha (255 + 2) / 4 = 64. With no alpha at all the
                // colour is 0, which avoids dividing by zero.
                q[c] = static_cast<std::uint8_t>(sum[3] > 0 ? sum[c] / sum[3] : 0);
            }
            q[3] = static_cast<std::uint8_t>((sum[3] + 2) / 4);
        }
    }
    return out;
}

// Four halvings bring a side down to a sixteenth.
constexpr int kMaxHalvings = 4;

}  // namespace

SDL_Texture* SdlCanvas::Create(const std::uint8_t* rgba, int width, int height) {
    SDL_Texture* made = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888,
                                          SDL_TEXTUREACCESS_STATIC, width, height);
    if (!made) {
        Log::Error(std::string("A texture cannot be uploaded: ") + SDL_GetError());
        return nullptr;
    }
    // The software renderer blends fastest between surfaces of its native layout.
    std::vector<std::uint8_t> converted(static_cast<std::size_t>(width) *
                                        static_cast<std::size_t>(height) * 4);
    // RGBA32 names a byte order in memory and ARGB8888 a packed 32-bit value, so SDL does the
    // reordering correctly on either endianness.
    SDL_ConvertPixels(width, height, SDL_PIXELFORMAT_RGBA32, rgba, width * 4,
                      SDL_PIXELFORMAT_ARGB8888, converted.data(), width * 4);
    SDL_UpdateTexture(made, nullptr, converted.data(), width * 4);
    SDL_SetTextureScaleMode(made, smooth_ ? SDL_ScaleModeLinear : SDL_ScaleModeNearest);
    return made;
}

// Returns the copy for a level, 0 being full size, and uploads what is not there yet. The handle
// stays owned by uploads_; it is null for an empty texture or when the full-size upload fails.
SDL_Texture* SdlCanvas::Uploaded(const Texture2D& texture, int level, bool& opaque) {
    Upload& upload = uploads_[texture.id()];
    // An entry just added by the lookup has no texture, so it takes this path too, as does one
    // whose upload failed before.
    if (!upload.texture || upload.version != texture.version()) {
        Release(upload);
        upload.version = texture.version();
        // A weak reference, so that the cache does not keep the texture alive and
        // ReleaseUnusedTextures can tell when it has gone.
        upload.source = texture.weak_from_this();
        if (texture.width() < 1 || texture.height() < 1) {
            return nullptr;
        }
        const std::vector<std::uint8_t>& rgba = texture.pixels();
        upload.texture = Create(rgba.data(), texture.width(), texture.height());
        upload.opaque = true;
        // Steps through the alpha bytes and stops at the first that is not 255.
        for (std::size_t i = 3; i < rgba.size() && upload.opaque; i += 4) {
            upload.opaque = rgba[i] == 255;
        }
    }
    opaque = upload.opaque;
    if (level <= 0 || !upload.texture) {
        return upload.texture;
    }
    int w = texture.width();
    int h = texture.height();
    // Replays the halvings already made to find the last copy's size: 100x40 with two of them
    // gives 25x10.
    for (std::size_t i = 0; i < upload.halves.size(); ++i) {
        w = std::max(1, w / 2);
        h = std::max(1, h / 2);
    }
    // Each missing level is made from the one before it, so its pixels are kept even after they
    // are uploaded.
    while (static_cast<int>(upload.halves.size()) < level) {
        const std::uint8_t* from =
            upload.halves.empty() ? texture.pixels().data() : upload.halves.back().data();
        upload.halves.push_back(Halved(from, w, h));
        w = std::max(1, w / 2);
        h = std::max(1, h / 2);
        upload.halved.push_back(Create(upload.halves.back().data(), w, h));
    }
    SDL_Texture* halved = upload.halved[static_cast<std::size_t>(level - 1)];
    // Level 1 sits at index 0. If a halved copy could not be made, the full-size one is drawn
    // instead.
    return halved ? halved : upload.texture;
}

// Judges by the first triangle alone, comparing its area in texels with its area in pixels. A
// 256x256 texture shown at 60x60 has 65536 / 3600, about 18.2; the root is 4.27 and its log2 about
// 2.1, so level 2, a 64x64 copy, is used.
int SdlCanvas::LevelFor(const Texture2D& texture, const SDL_Vertex* v, const int* indices,
                        int indexCount) {
    if (indexCount < 3) {
        return 0;
    }
    const SDL_Vertex& a = v[indices[0]];
    const SDL_Vertex& b = v[indices[1]];
    const SDL_Vertex& c = v[indices[2]];
    // This is twice the triangle's area, but the factor cancels in the ratio.
    auto area = [](float x0, float y0, float x1, float y1, float x2, float y2) {
        return std::fabs((x1 - x0) * (y2 - y0) - (x2 - x0) * (y1 - y0));
    };
    const float shown =
        area(a.position.x, a.position.y, b.position.x, b.position.y, c.position.x, c.position.y);
    const float tw = static_cast<float>(texture.width());
    const float th = static_cast<float>(texture.height());
    const float texels = area(a.tex_coord.x * tw, a.tex_coord.y * th, b.tex_coord.x * tw,
                              b.tex_coord.y * th, c.tex_coord.x * tw, c.tex_coord.y * th);
    // Written as a negated comparison so that NaN is caught along with flat triangles and those
    // whose corners share one texel.
    if (!(shown > 0.0f) || !(texels > 0.0f)) {
        return 0;
    }
    // Texels per pixel along a side; each halving needs two of them.
    const float perPixel = std::sqrt(texels / shown);
    const int level = static_cast<int>(std::floor(std::log2(perPixel)));
    // Keeps the shorter side at one pixel or more: a 64x8 texture allows at most three halvings.
    // An enlarged texture gives a negative level, which the clamp turns into 0.
    const int smallest = static_cast<int>(std::floor(std::log2(std::max(1.0f, std::min(tw, th)))));
    return std::clamp(level, 0, std::min(kMaxHalvings, smallest));
}

void SdlCanvas::DrawTriangles(const Texture2D* texture, const DrawVertex* vertices, int vertexCount,
                              const int* indices, int indexCount) {
    // The buffer is a member so that its memory is reused from one draw to the next.
    vertices_.resize(static_cast<std::size_t>(vertexCount));
    for (int i = 0; i < vertexCount; ++i) {
        const DrawVertex& v = vertices[i];
        SDL_Vertex& out = vertices_[static_cast<std::size_t>(i)];
        out.position = {pass_.X(v.position.x), pass_.Y(v.position.y)};
        out.color = {ToByte(v.color.r), ToByte(v.color.g), ToByte(v.color.b), ToByte(v.color.a)};
        out.tex_coord = {v.uv.x, v.uv.y};
    }
    // All corners move or none do, since snapping only some would bend the shape.
    const bool pixelAligned =
        std::all_of(vertices_.begin(), vertices_.end(), [](const SDL_Vertex& v) {
            return NearWholePixel(v.position.x) && NearWholePixel(v.position.y);
        });
    if (pixelAligned) {
        for (SDL_Vertex& v : vertices_) {
            v.position = {std::round(v.position.x), std::round(v.position.y)};
        }
    }
    // Tested on the rounded bytes, so an alpha of 0.999 counts as opaque.
    bool opaque = std::all_of(vertices_.begin(), vertices_.end(),
                              [](const SDL_Vertex& v) { return v.color.a == 255; });
    SDL_Texture* sdlTexture = nullptr;
    if (texture) {
        bool opaqueTexture = false;
        // LevelFor needs positions in target pixels, so it can run only after the mapping above.
        sdlTexture = Uploaded(*texture, LevelFor(*texture, vertices_.data(), indices, indexCount),
                              opaqueTexture);
        if (!sdlTexture) {
            return;
        }
        opaque = opaque && opaqueTexture;
        // Set for every draw because the same copy may be drawn solid once and faded the next
        // time.
        SDL_SetTextureBlendMode(sdlTexture, opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    }
    // SDL uses the renderer's own blend mode for geometry without a texture.
    SDL_SetRenderDrawBlendMode(renderer_, opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    SDL_RenderGeometry(renderer_, sdlTexture, vertices_.data(), vertexCount, indices, indexCount);
}

void SdlCanvas::DrawOnLayer(bool onLayer) {
    if (!layerAllowed_) {
        return;
    }
    if (onLayer && !layer_) {
        layer_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET,
                                   width_, height_);
        if (!layer_) {
            Log::Error(std::string("A retained layer cannot be made: ") + SDL_GetError());
            // HasLayer reports false from here on, and drawing stays on the normal target.
            layerAllowed_ = false;
            return;
        }
        // Copied whole, pixel for pixel, alpha and all.
        SDL_SetTextureBlendMode(layer_, SDL_BLENDMODE_NONE);
        SDL_SetTextureScaleMode(layer_, SDL_ScaleModeNearest);
    }
    // A null target returns drawing to the renderer's own surface or window.
    SDL_SetRenderTarget(renderer_, onLayer ? layer_ : nullptr);
}

void SdlCanvas::CopyLayer(const PixelArea& area) {
    if (layer_ && !area.empty()) {
        // x1 and y1 lie just past the area. The copy goes to the current target at the same place,
        // so DrawOnLayer(false) has to come first.
        const SDL_Rect rect{area.x0, area.y0, area.x1 - area.x0, area.y1 - area.y0};
        SDL_RenderCopy(renderer_, layer_, &rect, &rect);
    }
}

void SdlCanvas::ReleaseUnusedTextures() {
    for (auto it = uploads_.begin(); it != uploads_.end();) {
        if (it->second.source.expired()) {
            Release(it->second);
            // Erasing invalidates the iterator, so the loop goes on from the one erase returns.
            it = uploads_.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace Engine
