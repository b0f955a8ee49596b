/*
 * Checks that opaque things drawn without blending leave the same pixels as blending them would.
 * Each case is drawn over the same noisy backdrop on two fresh Pads, once so that the canvas need
 * not blend and once so that blending takes place, and the two pixel buffers must then be equal.
 * SDL's software renderer writes into plain memory, so the results can be read directly and no
 * window is needed. The noise matters: over a single flat colour a wrongly blended pixel could go
 * unnoticed.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/backend/SdlCanvas.h"
#include "engine/render/DrawVertex.h"
#include "engine/render/Texture2D.h"

namespace {

using Engine::Color;
using Engine::DrawVertex;
using Engine::Texture2D;

// Side of the square canvas in pixels. The cases below place their corners for this size, some of
// them past its edge on purpose.
constexpr int kSize = 160;

// SDL's software renderer on pixels in memory, with a canvas over it.
class Pad {
public:
    Pad() : pixels_(kSize * kSize, 0) {
        // SDL draws straight into the vector's memory without copying it, so pixels_ must not be
        // resized while the surface lives. A row is 160 pixels x 4 bytes = 640 bytes.
        surface_ = SDL_CreateRGBSurfaceWithFormatFrom(pixels_.data(), kSize, kSize, 32, kSize * 4,
                                                      SDL_PIXELFORMAT_ARGB8888);
        renderer_ = SDL_CreateSoftwareRenderer(surface_);
        canvas_ = std::make_unique<Engine::SdlCanvas>(renderer_, kSize, kSize, false);
        canvas_->BeginOverlayPass();
    }
    ~Pad() {
        // The order matters: the canvas uses the renderer and the renderer draws on the surface,
        // so each goes before what it stands on. The pixels go last, as a member, after this body.
        canvas_.reset();
        SDL_DestroyRenderer(renderer_);
        SDL_FreeSurface(surface_);
    }
    // A copy would hold the same raw SDL pointers and free them a second time.
    Pad(const Pad&) = delete;
    Pad& operator=(const Pad&) = delete;

    Engine::SdlCanvas& canvas() { return *canvas_; }
    SDL_Renderer* renderer() { return renderer_; }
    const std::vector<std::uint32_t>& pixels() {
        // SDL queues draw commands, so without the flush the buffer could still lack the latest
        // ones.
        SDL_RenderFlush(renderer_);
        return pixels_;
    }

private:
    std::vector<std::uint32_t> pixels_;
    SDL_Surface* surface_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    std::unique_ptr<Engine::SdlCanvas> canvas_;
};

// Something to draw over: every pixel different, some of them translucent.
void Backdrop(Pad& pad, const std::shared_ptr<Texture2D>& noise) {
    pad.canvas().Clear(Color::Black());
    const DrawVertex v[4] = {{{0, kSize}, Color::White(), {0, 0}},
                             {{kSize, kSize}, Color::White(), {1, 0}},
                             {{kSize, 0}, Color::White(), {1, 1}},
                             {{0, 0}, Color::White(), {0, 1}}};
    // Two triangles that share the diagonal from corner 0 to corner 2.
    static constexpr int kQuad[6] = {0, 1, 2, 0, 2, 3};
    pad.canvas().DrawTriangles(noise.get(), v, 4, kQuad, 6);
}

// Makes a picture of pseudo-random pixels. The seed is fixed, so every run and both Pads of a case
// see the same picture.
std::shared_ptr<Texture2D> Noise(int size, bool translucent) {
    auto texture = std::make_shared<Texture2D>(size, size);
    std::uint32_t seed = 12345;
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            // Unsigned arithmetic wraps at 32 bits by definition, so the sequence is the same on
            // every platform.
            seed = seed * 1664525u + 1013904223u;
            // Reads eight bits of the current seed without advancing it, so the order in which the
            // four arguments are evaluated makes no difference.
            auto byte = [&seed](int shift) { return static_cast<int>((seed >> shift) & 0xFF); };
            texture->SetPixel(
                x, y, Color::FromBytes(byte(8), byte(16), byte(24), translucent ? byte(4) : 255));
        }
    }
    return texture;
}

TEST(SdlCanvas, OpaqueArtDrawnUnblendedHasThePixelsOfBlendedDrawing) {
    // The same opaque picture twice: once alone, drawn unblended, once in a texture with a
    // translucent pixel far from the part drawn, which makes the canvas blend it.
    constexpr int kArt = 128;
    const auto backdrop = Noise(64, true);
    const auto art = Noise(kArt, false);
    // Twice as wide as the art: the left half holds the copy, and the translucent pixel at x 168
    // lies in the right half, which is never drawn.
    auto blended = std::make_shared<Texture2D>(kArt * 2, kArt);
    for (int y = 0; y < kArt; ++y) {
        for (int x = 0; x < kArt; ++x) {
            blended->SetPixel(x, y, art->GetPixel(x, y));
        }
    }
    blended->SetPixel(kArt + 40, 40, Color(1, 1, 1, 0.5f));

    struct Case {
        const char* drawn;
        float x0, y0, x1, y1;  // corners on the canvas, overlay pixels
        bool turned;           // a quarter turn: triangles, not a rectangle
        Color tint;
    };
    // The cases vary scale, position and shape, since each can take another path through sampling
    // and clipping: "enlarged" stretches 128 texels over 154 x 145 pixels, and the shrunk one
    // squeezes them into 31 x 30.
    const Case cases[] = {
        {"at its size", 10, 10, 138, 138, false, Color::White()},
        {"enlarged", 3, 5, 157, 150, false, Color::White()},
        {"shrunk from a halved copy", 20, 30, 51, 60, false, Color::White()},
        {"at a fraction of a pixel", 10.3f, 12.6f, 90.7f, 100.2f, false, Color::White()},
        {"partly off the canvas", -30, 100, 120, 200, false, Color::White()},
        {"turned", 15, 20, 140, 130, true, Color::White()},
        {"tinted", 10, 10, 100, 120, false, Color(0.5f, 0.8f, 0.25f)},
        {"tinted and turned", 25, 15, 130, 150, true, Color(0.9f, 0.3f, 1)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.drawn);
        auto draw = [&c](Pad& pad, const Texture2D& texture, float uRight) {
            const Engine::Vector2 corners[4] = {
                {c.x0, c.y1}, {c.x1, c.y1}, {c.x1, c.y0}, {c.x0, c.y0}};
            const Engine::Vector2 uvs[4] = {{0, 0}, {uRight, 0}, {uRight, 1}, {0, 1}};
            DrawVertex v[4];
            for (int i = 0; i < 4; ++i) {
                // Turning moves every texture coordinate on by one corner while the positions
                // stay, so the picture is rotated but its outline is not.
                v[i] = {corners[i], c.tint, uvs[c.turned ? (i + 1) % 4 : i]};
            }
            static constexpr int kQuad[6] = {0, 1, 2, 0, 2, 3};
            pad.canvas().DrawTriangles(&texture, v, 4, kQuad, 6);
        };
        Pad unblended;
        Backdrop(unblended, backdrop);
        draw(unblended, *art, 1.0f);
        Pad reference;
        Backdrop(reference, backdrop);
        // The right edge at u 0.5 is texel 128 of 256, so exactly the copied half is drawn, at the
        // same scale as the art alone.
        draw(reference, *blended, 0.5f);
        // Compares all 25,600 pixels without tolerance, so a stray pixel outside the shape fails
        // the case too.
        EXPECT_TRUE(unblended.pixels() == reference.pixels());
    }
}

TEST(SdlCanvas, OpaqueFlatColoursDrawnUnblendedHaveThePixelsOfBlendedDrawing) {
    const auto backdrop = Noise(64, true);
    struct Case {
        const char* drawn;
        std::vector<DrawVertex> vertices;
        std::vector<int> indices;
    };
    const Color red(1, 0, 0);
    const Color teal(0.1f, 0.6f, 0.55f);
    const Case cases[] = {
        {"a rectangle",
         {{{10, 10}, teal, {}}, {{90, 10}, teal, {}}, {{90, 70}, teal, {}}, {{10, 70}, teal, {}}},
         {0, 1, 2, 0, 2, 3}},
        {"a triangle", {{{5, 5}, red, {}}, {{150, 40}, red, {}}, {{60, 155}, red, {}}}, {0, 1, 2}},
        {"a triangle of three colours",
         {{{5, 5}, red, {}}, {{150, 40}, teal, {}}, {{60, 155}, Color(0, 0, 1), {}}},
         {0, 1, 2}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.drawn);
        Pad unblended;
        Backdrop(unblended, backdrop);
        unblended.canvas().DrawTriangles(nullptr, c.vertices.data(),
                                         static_cast<int>(c.vertices.size()), c.indices.data(),
                                         static_cast<int>(c.indices.size()));
        // The same triangles handed to SDL with blending, as the canvas places them (overlay
        // pixels from the bottom-left).
        Pad reference;
        Backdrop(reference, backdrop);
        std::vector<SDL_Vertex> sdl;
        for (const DrawVertex& v : c.vertices) {
            // Rounds to the nearest byte: 0.55 gives 140.25 + 0.5, cut to 140.
            auto byte = [](float f) { return static_cast<Uint8>(f * 255.0f + 0.5f); };
            // SDL counts y from the top, so y 10 from the bottom becomes 150. Alpha is 255, and
            // blending an opaque colour should simply replace what is below.
            sdl.push_back({{v.position.x, kSize - v.position.y},
                           {byte(v.color.r), byte(v.color.g), byte(v.color.b), 255},
                           {0, 0}});
        }
        // Without a texture, SDL_RenderGeometry takes its blend mode from the renderer, so it has
        // to be set here.
        SDL_SetRenderDrawBlendMode(reference.renderer(), SDL_BLENDMODE_BLEND);
        SDL_RenderGeometry(reference.renderer(), nullptr, sdl.data(), static_cast<int>(sdl.size()),
                           c.indices.data(), static_cast<int>(c.indices.size()));
        EXPECT_TRUE(unblended.pixels() == reference.pixels());
    }
}

}  // namespace
