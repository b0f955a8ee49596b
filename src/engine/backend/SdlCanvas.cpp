#include "engine/backend/SdlCanvas.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Transform.h"

namespace Engine {
namespace {

Uint8 ToByte(float v) {
    return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
}

// SDL's software renderer draws a quad that is an upright rectangle as a rectangle, cutting its
// position, and its size apart from its position, down to whole pixels: a corner that the
// world-to-screen arithmetic puts a rounding error below a pixel's edge loses that pixel's row
// or column, and two parts meant to meet there (the slices of a sliced image) leave a seam.
// Geometry whose corners all lie within a rounding error of whole pixels is put on them.
bool NearWholePixel(float p) {
    return std::fabs(p - std::round(p)) < 1.0f / 256.0f;
}

}  // namespace

SdlCanvas::SdlCanvas(SDL_Renderer* renderer, int width, int height, bool smooth)
    : renderer_(renderer), width_(width), height_(height), smooth_(smooth) {}

SdlCanvas::~SdlCanvas() {
    for (auto& [id, upload] : uploads_) {
        SDL_DestroyTexture(upload.texture);
    }
}

void SdlCanvas::BeginCameraPass(const Camera& camera) {
    camera_ = &camera;
    const Vector3 eye = camera.transform().position();
    const float pixelsPerUnit = static_cast<float>(height_) / (2.0f * camera.orthographicSize);
    scaleX_ = pixelsPerUnit;
    scaleY_ = -pixelsPerUnit;
    offsetX_ = 0.5f * static_cast<float>(width_) - eye.x * pixelsPerUnit;
    offsetY_ = 0.5f * static_cast<float>(height_) + eye.y * pixelsPerUnit;
}

void SdlCanvas::BeginOverlayPass() {
    camera_ = nullptr;
    scaleX_ = 1.0f;
    scaleY_ = -1.0f;
    offsetX_ = 0.0f;
    offsetY_ = static_cast<float>(height_);
}

void SdlCanvas::Clear(Color color) {
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer_, ToByte(color.r), ToByte(color.g), ToByte(color.b),
                           ToByte(color.a));
    SDL_RenderClear(renderer_);
}

SDL_Texture* SdlCanvas::Uploaded(const Texture2D& texture) {
    Upload& upload = uploads_[texture.id()];
    if (upload.texture && upload.version == texture.version()) {
        return upload.texture;
    }
    if (upload.texture) {
        SDL_DestroyTexture(upload.texture);
        upload.texture = nullptr;
    }
    upload.version = texture.version();
    upload.source = texture.weak_from_this();
    if (texture.width() < 1 || texture.height() < 1) {
        return nullptr;
    }
    upload.texture = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888,
                                       SDL_TEXTUREACCESS_STATIC, texture.width(), texture.height());
    if (!upload.texture) {
        Log::Error(std::string("A texture cannot be uploaded: ") + SDL_GetError());
        return nullptr;
    }
    // The software renderer blends fastest between surfaces of its native layout.
    std::vector<std::uint8_t> converted(texture.pixels().size());
    SDL_ConvertPixels(texture.width(), texture.height(), SDL_PIXELFORMAT_RGBA32,
                      texture.pixels().data(), texture.width() * 4, SDL_PIXELFORMAT_ARGB8888,
                      converted.data(), texture.width() * 4);
    SDL_UpdateTexture(upload.texture, nullptr, converted.data(), texture.width() * 4);
    SDL_SetTextureBlendMode(upload.texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(upload.texture, smooth_ ? SDL_ScaleModeLinear : SDL_ScaleModeNearest);
    return upload.texture;
}

void SdlCanvas::DrawTriangles(const Texture2D* texture, const DrawVertex* vertices, int vertexCount,
                              const int* indices, int indexCount) {
    SDL_Texture* sdlTexture = nullptr;
    if (texture) {
        sdlTexture = Uploaded(*texture);
        if (!sdlTexture) {
            return;
        }
    }
    vertices_.resize(static_cast<std::size_t>(vertexCount));
    for (int i = 0; i < vertexCount; ++i) {
        const DrawVertex& v = vertices[i];
        SDL_Vertex& out = vertices_[static_cast<std::size_t>(i)];
        out.position = {v.position.x * scaleX_ + offsetX_, v.position.y * scaleY_ + offsetY_};
        out.color = {ToByte(v.color.r), ToByte(v.color.g), ToByte(v.color.b), ToByte(v.color.a)};
        out.tex_coord = {v.uv.x, v.uv.y};
    }
    const bool pixelAligned =
        std::all_of(vertices_.begin(), vertices_.end(), [](const SDL_Vertex& v) {
            return NearWholePixel(v.position.x) && NearWholePixel(v.position.y);
        });
    if (pixelAligned) {
        for (SDL_Vertex& v : vertices_) {
            v.position = {std::round(v.position.x), std::round(v.position.y)};
        }
    }
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    SDL_RenderGeometry(renderer_, sdlTexture, vertices_.data(), vertexCount, indices, indexCount);
}

void SdlCanvas::ReleaseUnusedTextures() {
    for (auto it = uploads_.begin(); it != uploads_.end();) {
        if (it->second.source.expired()) {
            SDL_DestroyTexture(it->second.texture);
            it = uploads_.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace Engine
