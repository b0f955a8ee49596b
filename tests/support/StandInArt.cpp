/*
 * Draws a white texture, saves it as a PNG in a temporary folder and keeps the file's bytes in a
 * map by size.
 */
#include "support/StandInArt.h"

#include <map>
#include <stdexcept>
#include <utility>

#include "engine/core/Color.h"
#include "engine/render/Texture2D.h"
#include "support/Files.h"
#include "support/TempDir.h"

namespace Testing {

const std::string& StandInArt::WhitePng(int width, int height) {
    static std::map<std::pair<int, int>, std::string> made;
    // A new size gets an empty string here, which means not made yet; if saving throws, the next
    // call tries again.
    std::string& bytes = made[{width, height}];
    if (bytes.empty()) {
        TempDir dir;
        Engine::Texture2D texture(width, height);
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; ++x) {
                texture.SetPixel(x, y, Engine::Color::White());
            }
        }
        const std::string path = dir.str() + "/white.png";
        std::string error;
        if (!texture.SavePng(path, error)) {
            throw std::runtime_error("a stand-in picture cannot be written: " + error);
        }
        bytes = Files::Read(path);
    }
    return bytes;
}

}  // namespace Testing
