#include <gtest/gtest.h>

#include <string>

#include "engine/render/Texture2D.h"
#include "support/Files.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"

namespace {

// The PNG file of a 4 x 3 picture with a red pixel at the bottom-left and a blue one at the
// top-right, the rest half-transparent green.
std::string PictureFile() {
    Engine::Texture2D t(4, 3);
    for (int y = 0; y < 3; ++y) {
        for (int x = 0; x < 4; ++x) {
            t.SetPixel(x, y, Engine::Color::FromBytes(0, 255, 0, 128));
        }
    }
    t.SetPixel(0, 0, Engine::Color(1, 0, 0));
    t.SetPixel(3, 2, Engine::Color(0, 0, 1));
    const Testing::TempDir dir;
    const std::string path = (dir.path() / "p.png").string();
    std::string error;
    EXPECT_TRUE(t.SavePng(path, error)) << error;
    return Testing::Files::Read(path);
}

TEST(TextureFromFile, HasItsSizeAtOnceAndItsPixelsWhenWanted) {
    Testing::LogCapture log;
    std::string error;
    const auto texture = Engine::Texture2D::Decode(PictureFile(), error);
    ASSERT_TRUE(texture) << error;
    EXPECT_EQ(texture->width(), 4);
    EXPECT_EQ(texture->height(), 3);
    EXPECT_EQ(texture->GetPixel(0, 0), Engine::Color(1, 0, 0));
    EXPECT_EQ(texture->GetPixel(3, 2), Engine::Color(0, 0, 1));
    EXPECT_EQ(texture->GetPixel(1, 1), Engine::Color::FromBytes(0, 255, 0, 128));
    ASSERT_EQ(texture->pixels().size(), 4u * 3u * 4u);
    // Rows from the top: the blue pixel ends the first row.
    EXPECT_EQ(texture->pixels()[12], 0);
    EXPECT_EQ(texture->pixels()[14], 255);
    // Written pixels stay written.
    texture->SetPixel(2, 0, Engine::Color(1, 1, 1));
    texture->Apply();
    EXPECT_EQ(texture->GetPixel(2, 0), Engine::Color(1, 1, 1));
    EXPECT_TRUE(log.errors().empty());
}

TEST(TextureFromFile, ADamagedHeaderIsRefusedAtOnceDamagedPixelsWhenFirstWanted) {
    const std::string good = PictureFile();
    std::string badHeader = good;
    badHeader[20] ^= 0x7f;  // inside the IHDR chunk: its CRC no longer matches
    std::string badPixels = good;
    badPixels[good.size() - 20] ^= 0x7f;  // inside the image data
    Testing::LogCapture log;
    std::string error;
    EXPECT_FALSE(Engine::Texture2D::Decode(badHeader, error));
    EXPECT_NE(error.find("not an image"), std::string::npos) << error;

    error.clear();
    const auto texture = Engine::Texture2D::Decode(badPixels, error);
    ASSERT_TRUE(texture) << error;
    EXPECT_EQ(texture->width(), 4);
    EXPECT_TRUE(log.errors().empty()) << "nothing is decoded before the pixels are wanted";
    EXPECT_EQ(texture->GetPixel(0, 0), Engine::Color::Clear());
    ASSERT_EQ(log.errors().size(), 1u);
    EXPECT_NE(log.errors()[0].find("A picture of 4 x 3 cannot be decoded"), std::string::npos)
        << log.errors()[0];
    EXPECT_EQ(texture->pixels(), std::vector<std::uint8_t>(4 * 3 * 4, 0));
    EXPECT_EQ(log.errors().size(), 1u) << "reported once";
}

}  // namespace
