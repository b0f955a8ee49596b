#pragma once

#include <cstdint>

namespace Engine {

// What the pictures made from files (sprites of bundles and built-in resources) may take once
// decoded, so that a small file can never make the game take gigabytes: a limit for each
// picture, fitted to the screen (four screens' worth of pixels, and never less than
// kMinPixelsPerImage), and a total for all of them at once (four of the largest pictures, and
// never less than kMinTotalBytes). A picture over either is refused before anything is decoded;
// its owner shows a placeholder instead. Any thread may ask.
class ImageBudget {
public:
    static constexpr std::uint64_t kMinPixelsPerImage = 4096ull * 4096ull;
    static constexpr std::uint64_t kMinTotalBytes = 256ull * 1024ull * 1024ull;
    static constexpr std::uint64_t kBytesPerPixel = 4;

    static std::uint64_t MaxPixelsPerImage();
    static std::uint64_t MaxTotalBytes();
    // Takes the bytes out of the total; false, and nothing taken, when they do not fit.
    static bool Reserve(std::uint64_t bytes);
    static void Release(std::uint64_t bytes);
    // What the living pictures hold now.
    static std::uint64_t reserved();
};

}  // namespace Engine
