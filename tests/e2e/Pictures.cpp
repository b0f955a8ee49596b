/*
 * Compares two pictures by the mean colour of each block, so that noise in single pixels averages
 * out.
 */
#include "Pictures.h"

#include <cmath>

#include "engine/core/Color.h"

namespace Testing {

// The loops take their bounds from the first picture. Leftover pixels are not compared: a width of
// 1170 gives 146 blocks, or 1168 pixels.
int DifferingBlocks(const Engine::Texture2D& a, const Engine::Texture2D& b) {
    constexpr int kBlock = 8;
    auto block = [](const Engine::Texture2D& t, int bx, int by) {
        float r = 0, g = 0, bl = 0;
        for (int y = by * kBlock; y < (by + 1) * kBlock; ++y) {
            for (int x = bx * kBlock; x < (bx + 1) * kBlock; ++x) {
                const Engine::Color c = t.GetPixel(x, y);
                r += c.r;
                g += c.g;
                bl += c.b;
            }
        }
        constexpr float n = kBlock * kBlock;
        return Engine::Color(r / n, g / n, bl / n, 1.0f);
    };
    int differing = 0;
    for (int by = 0; by < a.height() / kBlock; ++by) {
        for (int bx = 0; bx < a.width() / kBlock; ++bx) {
            const Engine::Color p = block(a, bx, by);
            const Engine::Color q = block(b, bx, by);
            // A channel fully off in 8 of 64 pixels shifts the mean by 0.125 and passes; in 9 it
            // shifts by 0.141 and counts.
            const float tolerance = 32.0f / 255.0f;
            if (std::fabs(p.r - q.r) > tolerance || std::fabs(p.g - q.g) > tolerance ||
                std::fabs(p.b - q.b) > tolerance) {
                ++differing;
            }
        }
    }
    return differing;
}

}  // namespace Testing
