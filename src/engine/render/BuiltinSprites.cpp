/*
 * Draws two plain white sprites in memory and offers them to Resources under fixed names. Each is
 * made on the first call of its accessor and shared afterwards; Register calls both accessors, so
 * it creates whatever does not exist yet. The triangle's smooth edges come from Coverage, which
 * supplies the alpha of each pixel.
 */
#include "engine/render/BuiltinSprites.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "engine/assets/Resources.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"

namespace Engine {
namespace {

constexpr int kSide = 100;
// The height of an equilateral triangle of side 100: 100 * sqrt(3) / 2.
constexpr float kTriangleHeight = 86.60254f;
constexpr int kSamples = 4;

// The share of a pixel's samples that fall inside the triangle (0,0), (100,0), (50,h).
float Coverage(int px, int py) {
    int inside = 0;
    for (int sy = 0; sy < kSamples; ++sy) {
        for (int sx = 0; sx < kSamples; ++sx) {
            // Samples sit at the centres of a 4 x 4 grid, at offsets 0.125, 0.375, 0.625 and 0.875
            // within the pixel.
            const float x = static_cast<float>(px) + (static_cast<float>(sx) + 0.5f) / kSamples;
            const float y = static_cast<float>(py) + (static_cast<float>(sy) + 0.5f) / kSamples;
            // Half the triangle's width at this height, shrinking from 50 at the base to 0 at the
            // tip.
            const float halfWidth = 0.5f * kSide * (1.0f - y / kTriangleHeight);
            if (y >= 0.0f && y <= kTriangleHeight && std::fabs(x - 0.5f * kSide) <= halfWidth) {
                ++inside;
            }
        }
    }
    return static_cast<float>(inside) / (kSamples * kSamples);
}

std::shared_ptr<Sprite> MakeWhite() {
    auto texture = std::make_shared<Texture2D>(kSide, kSide);
    std::fill(texture->mutablePixels().begin(), texture->mutablePixels().end(), 0xff);
    auto sprite = Sprite::Create(texture, Rect(0, 0, kSide, kSide), {0.5f, 0.5f});
    sprite->SetName("White");
    return sprite;
}

std::shared_ptr<Sprite> MakeTriangle() {
    // Rounded up to 87 rows, so the tip's partly covered row is kept.
    const int height = static_cast<int>(std::ceil(kTriangleHeight));
    auto texture = std::make_shared<Texture2D>(kSide, height);
    // White with the coverage as alpha; pixel rows are stored from the top, y counts from the
    // bottom.
    std::vector<std::uint8_t>& pixels = texture->mutablePixels();
    for (int y = 0; y < height; ++y) {
        // For y = 0 this is the last stored row, 86, which starts at byte 86 * 100 * 4 = 34400.
        std::uint8_t* row = pixels.data() + static_cast<std::size_t>(height - 1 - y) * kSide * 4;
        for (int x = 0; x < kSide; ++x) {
            row[x * 4] = row[x * 4 + 1] = row[x * 4 + 2] = 0xff;
            // With 8 of 16 samples inside, 127.5 rounds to an alpha of 128.
            row[x * 4 + 3] = static_cast<std::uint8_t>(std::lround(Coverage(x, y) * 255.0f));
        }
    }
    auto sprite =
        Sprite::Create(texture, Rect(0, 0, kSide, static_cast<float>(height)), {0.5f, 0.5f});
    sprite->SetName("Triangle");
    return sprite;
}

}  // namespace

std::shared_ptr<Sprite> BuiltinSprites::White() {
    static const std::shared_ptr<Sprite> sprite = MakeWhite();
    return sprite;
}

std::shared_ptr<Sprite> BuiltinSprites::Triangle() {
    static const std::shared_ptr<Sprite> sprite = MakeTriangle();
    return sprite;
}

void BuiltinSprites::Register() {
    Resources::AddBuiltin(Sprite::kAssetKind, "Engine/White", White());
    Resources::AddBuiltin(Sprite::kAssetKind, "Engine/Triangle", Triangle());
}

}  // namespace Engine
