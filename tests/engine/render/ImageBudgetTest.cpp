/*
 * Checks the limits on decoded pictures: one for the pixels of a single picture, one for the bytes
 * of all living pictures together, and the small placeholder that stands in when either is
 * exceeded. Claiming writes any size into a tiny PNG, and the budget is charged by that claimed
 * size until the texture is gone. Both limits depend on the Screen size, so a test sets it through
 * ScreenOf before decoding.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/AssetSource.h"
#include "engine/core/Screen.h"
#include "engine/render/ImageBudget.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"
#include "support/Files.h"
#include "support/HeapMeter.h"
#include "support/LogCapture.h"
#include "support/StandInArt.h"

namespace {

using Engine::ImageBudget;
using Engine::Texture2D;

// CRC-32 as PNG chunks use it, worked out bit by bit: it starts from all ones and is inverted at
// the end. The range must lie within bytes, since nothing checks it.
std::uint32_t Crc32(const std::string& bytes, std::size_t from, std::size_t count) {
    std::uint32_t crc = 0xFFFFFFFFu;
    for (std::size_t i = from; i < from + count; ++i) {
        crc ^= static_cast<std::uint8_t>(bytes[i]);
        for (int bit = 0; bit < 8; ++bit) {
            // 0u - (crc & 1u) is all ones for a set low bit and 0 otherwise, so the polynomial is
            // mixed in only when a set bit is shifted out.
            crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
        }
    }
    return ~crc;
}

// Overwrites four existing bytes, highest first: 8192 = 0x2000 becomes 00 00 20 00.
void PutBigEndian(std::string& bytes, std::size_t at, std::uint32_t value) {
    for (int i = 0; i < 4; ++i) {
        bytes[at + i] = static_cast<char>(value >> (24 - 8 * i));
    }
}

// A PNG file whose header says width x height (its pixels are a small picture's, so it costs
// nothing until something decodes it): what a small hostile file looks like.
std::string Claiming(int width, int height) {
    std::string bytes = Testing::StandInArt::WhitePng(2, 2);
    PutBigEndian(bytes, 16, static_cast<std::uint32_t>(width));
    PutBigEndian(bytes, 20, static_cast<std::uint32_t>(height));
    // Must come after both size fields, which the checksum covers: 4 bytes of type from offset 12
    // and 13 of data end at 29, where the checksum itself is stored.
    PutBigEndian(bytes, 29, Crc32(bytes, 12, 17));  // the IHDR chunk's type and data
    return bytes;
}

// The screen of the test, and the 720 x 1280 default again afterwards.
struct ScreenOf {
    ScreenOf(int width, int height) { Engine::Screen::SetSize(width, height); }
    ~ScreenOf() { Engine::Screen::SetSize(720, 1280); }
};

}  // namespace

TEST(ImageBudget, APictureLargerThanTheScreenAllowsIsOneErrorLineAndAPlaceholder) {
    ScreenOf screen(720, 1280);
    Testing::LogCapture log;
    std::string error;
    const auto texture = Texture2D::Decode(Claiming(8192, 4096), error, "ui/huge.png");
    ASSERT_TRUE(texture) << error;
    // The longer side becomes 16 and the shape is kept: 8192 / 512 = 16 and 4096 / 512 = 8.
    EXPECT_EQ(texture->width(), 16);
    EXPECT_EQ(texture->height(), 8);
    EXPECT_FLOAT_EQ(texture->placeholderScale(), 16.0f / 8192.0f);
    EXPECT_EQ(texture->GetPixel(3, 3), Engine::Color::FromBytes(128, 128, 128, 255));
    ASSERT_EQ(log.errors().size(), 1u);
    EXPECT_EQ(log.errors()[0],
              "ui/huge.png (8192 x 4096) has more than the 16777216 pixels a picture may have on "
              "this screen; a placeholder is shown instead");
    EXPECT_EQ(ImageBudget::reserved(), 0u) << "a placeholder holds nothing of the budget";

    // A sprite of it keeps its size and its place in the world.
    Engine::AssetSource source;
    source.name = "huge";
    source.path = "ui/huge.png";
    source.bytes = Claiming(8192, 4096);
    source.companion = [](const std::string&) -> std::optional<std::string> {
        return R"({"pivot": [0.5, 0], "pixelsPerUnit": 100, "border": [64, 64, 64, 64]})";
    };
    const auto sprite = Engine::Sprite::Decode(source, error);
    ASSERT_TRUE(sprite) << error;
    // The size comes from the claimed pixels, 8192 / 100 = 81.92 units, not from the 16 of the
    // placeholder. The pivot at the bottom puts y at 0.
    EXPECT_NEAR(sprite->localRect().width, 81.92f, 0.01f);
    EXPECT_NEAR(sprite->localRect().height, 40.96f, 0.01f);
    EXPECT_NEAR(sprite->localRect().y, 0.0f, 0.01f);
}

TEST(ImageBudget, PicturesTogetherStayWithinTheTotalAndAGonePictureGivesItsShareBack) {
    ScreenOf screen(720, 1280);
    Testing::LogCapture log;
    std::string error;
    // Each takes a quarter of the total once decoded.
    std::vector<std::shared_ptr<Texture2D>> kept;
    // 4096 x 4096 is exactly the 16777216 pixels allowed, and at 4 bytes each takes 64 MiB, so
    // four fill the 256 MiB to the last byte.
    for (int i = 0; i < 4; ++i) {
        kept.push_back(Texture2D::Decode(Claiming(4096, 4096), error, "a"));
        EXPECT_EQ(kept.back()->width(), 4096);
    }
    EXPECT_EQ(ImageBudget::reserved(), ImageBudget::MaxTotalBytes());
    const auto over = Texture2D::Decode(Claiming(4096, 4096), error, "the fifth");
    EXPECT_EQ(over->width(), 16);
    ASSERT_EQ(log.errors().size(), 1u);
    EXPECT_EQ(log.errors()[0],
              "the fifth (4096 x 4096) does not fit in the 256 MiB that pictures may take "
              "together; a placeholder is shown instead");
    // Dropping the only handle to the fourth picture frees its 64 MiB, just what the next one
    // needs.
    kept.pop_back();
    EXPECT_EQ(Texture2D::Decode(Claiming(4096, 4096), error, "again")->width(), 4096);
}

TEST(ImageBudget, TheLimitsAreFittedToTheScreen) {
    std::string error;
    {
        ScreenOf phone(1080, 2400);
        // Four times 1080 x 2400 is 10368000 pixels, less than the minimum, so the minimum applies
        // and the 25000000 of a 5000 x 5000 picture are too many.
        EXPECT_EQ(ImageBudget::MaxPixelsPerImage(), ImageBudget::kMinPixelsPerImage);
        EXPECT_EQ(Texture2D::Decode(Claiming(5000, 5000), error)->width(), 16);
    }
    {
        ScreenOf tablet(3840, 2160);
        // Here four times the screen is 33177600 pixels, above the minimum, so the same 5000 x
        // 5000 picture is decoded in full.
        EXPECT_EQ(ImageBudget::MaxPixelsPerImage(), 4ull * 3840 * 2160);
        EXPECT_EQ(ImageBudget::MaxTotalBytes(), 4 * 4ull * 3840 * 2160 * 4);
        Testing::LogCapture log;
        EXPECT_EQ(Texture2D::Decode(Claiming(5000, 5000), error)->width(), 5000);
        EXPECT_TRUE(log.errors().empty());
    }
}

// The UI's pictures replaced by files that claim 8192 x 8192 pixels each: the game takes what
// their placeholders take, not gigabytes.
TEST(ImageBudget, FifteenHugePicturesDrawnCostLittleMemory) {
    ASSERT_TRUE(Testing::HeapMeter::Available());
    ScreenOf screen(1080, 2400);
    Testing::LogCapture log;
    const std::string file = Claiming(8192, 8192);
    std::size_t peak = 0;
    {
        Testing::HeapMeter meter;
        std::vector<std::shared_ptr<Texture2D>> shown;
        for (int i = 0; i < 15; ++i) {
            std::string error;
            shown.push_back(Texture2D::Decode(file, error, "ui/bg.png"));
            // What drawing it asks of it.
            EXPECT_FALSE(shown.back()->pixels().empty());
        }
        // Read while the vector still holds all fifteen pictures, so the peak covers them
        // together.
        peak = meter.PeakBytes();
    }
    // A single picture decoded in full would take 8192 x 8192 x 4 bytes = 256 MiB, far over this 1
    // MiB.
    EXPECT_LT(peak, 1u << 20) << peak << " bytes";
    EXPECT_GT(peak, 0u) << "the meter sees the placeholders";
    EXPECT_EQ(log.errors().size(), 15u) << "one line each";
}
