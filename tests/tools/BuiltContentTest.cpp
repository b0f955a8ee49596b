/*
 * Checks the content that the build produced by loading it through the engine's own loaders. The
 * fixture points the application at the build folder, registers the engine's types and captures
 * the log; the tests then open bundles, sprites, sounds, fonts, configuration and web icons. Tests
 * that load engine assets also require a log without errors, so a problem that is only logged
 * still fails them. Where no content was built, the tests are skipped.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "engine/assets/AssetBundle.h"
#include "engine/assets/AssetBundleManifest.h"
#include "engine/assets/AssetFormats.h"
#include "engine/assets/ImageCodec.h"
#include "engine/assets/Resources.h"
#include "engine/assets/Template.h"
#include "engine/assets/TextAsset.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Application.h"
#include "engine/host/EngineTypes.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Font.h"
#include "support/LogCapture.h"

namespace {

using Engine::AssetBundle;

// The content of the build tree, as the game reads it.
class BuiltContent : public ::testing::Test {
protected:
    void SetUp() override {
        if (!std::filesystem::exists(std::string(FACETS_BUILD_DIR) + "/StreamingAssets/Linux")) {
            // GTEST_SKIP returns from SetUp, and the test body does not run. TearDown still does,
            // so it must cope with a setup that stopped here.
            GTEST_SKIP() << "this build makes no content (FACETS_BUILD_CONTENT is off)";
        }
        Engine::Application::Settings settings;
        settings.contentPath = FACETS_BUILD_DIR;
        Engine::Application::Configure(settings);
        // Cleared here and again in TearDown, so that resources cached under one content path are
        // not served under another.
        Engine::Resources::ClearCache();
        Engine::RegisterEngineTypes();
    }
    void TearDown() override {
        Engine::Application::Configure({});
        Engine::Resources::ClearCache();
    }
    // As a member of the fixture it exists before SetUp runs, so errors logged during the setup
    // are captured as well.
    Testing::LogCapture log;
};

TEST_F(BuiltContent, EveryBundleOfTheManifestOpens) {
    auto manifestBundle = AssetBundle::LoadFromStreamingAssets("Linux");
    ASSERT_TRUE(manifestBundle);
    auto manifest = manifestBundle->LoadAsset<Engine::AssetBundleManifest>("AssetBundleManifest");
    ASSERT_TRUE(manifest);
    const auto names = manifest->GetAllAssetBundles();
    // These names are checked one by one because the loop below would pass on an empty manifest.
    for (const char* needed : {"toolsassets", "tris", "level", "audio"}) {
        EXPECT_NE(std::find(names.begin(), names.end(), needed), names.end()) << needed;
    }
    for (const std::string& name : names) {
        auto bundle = AssetBundle::LoadFromStreamingAssets(name);
        // EXPECT rather than ASSERT, so one run names each bundle that fails to open.
        EXPECT_TRUE(bundle) << name;
    }
    EXPECT_TRUE(AssetBundle::LoadFromStreamingAssets("toolsassets")
                    ->LoadAsset<Engine::Template>("_uimaskpanel"));
    // The message is evaluated only when the check fails, so front() is not called on an empty
    // list.
    EXPECT_TRUE(log.errors().empty()) << log.errors().front();
}

TEST_F(BuiltContent, EveryCellSpriteOfTrisHasItsApexPivot) {
    auto tris = AssetBundle::LoadFromStreamingAssets("tris");
    ASSERT_TRUE(tris);
    // 13 ids in two orientations make 26 sprites, named from "0_0" to "12_1".
    for (int id = 0; id <= 12; ++id) {
        for (int orientation = 0; orientation <= 1; ++orientation) {
            const std::string name = std::to_string(id) + "_" + std::to_string(orientation);
            const auto sprite = tris->LoadAsset<Engine::Sprite>(name);
            ASSERT_TRUE(sprite) << name;
            // Pointing up (1) the apex is the top vertex, pointing down (0) the bottom one.
            EXPECT_EQ(sprite->pivot(), (Engine::Vector2{0.5f, orientation == 1 ? 1.0f : 0.0f}))
                << name;
            // Drawn at a density of 1 to 4: 100 pixels a unit or a multiple of that.
            EXPECT_EQ(std::fmod(sprite->pixelsPerUnit(), 100.0f), 0.0f) << name;
            // Width in pixels divided by pixels per unit is the width in the scene: 200 pixels at
            // 200 a unit make one unit, so a denser picture keeps its cell size.
            EXPECT_EQ(sprite->rect().width, sprite->pixelsPerUnit()) << "one unit wide: " << name;
        }
    }
    EXPECT_TRUE(log.errors().empty());
}

TEST_F(BuiltContent, LevelsSoundsFontsAndTheBundleConfigurationRead) {
    auto level = AssetBundle::LoadFromStreamingAssets("level");
    ASSERT_TRUE(level);
    auto first = level->LoadAsset<Engine::TextAsset>("level_1");
    ASSERT_TRUE(first);
    // parse throws on malformed JSON, which also fails the test.
    EXPECT_TRUE(nlohmann::json::parse(first->text()).is_array());

    auto audio = AssetBundle::LoadFromStreamingAssets("audio");
    ASSERT_TRUE(audio);
    for (const char* effect : {"Popping", "click", "place", "reset", "coin"}) {
        auto clip = audio->LoadAsset<Engine::AudioClip>(effect);
        ASSERT_TRUE(clip) << effect;
        // The bounds catch a clip that is practically empty as well as an effect that runs for a
        // second or longer.
        EXPECT_GT(clip->length(), 0.02f) << effect;
        EXPECT_LT(clip->length(), 1.0f) << effect;
    }
    auto music = audio->LoadAsset<Engine::AudioClip>("music");
    ASSERT_TRUE(music);
    EXPECT_GE(music->length(), 4.0f);
    EXPECT_LE(music->length(), 21.0f);

    EXPECT_TRUE(Engine::Resources::Load<Engine::Font>("fonts/DejaVuSans-Bold"));
    EXPECT_TRUE(Engine::Resources::Load<Engine::Font>("fonts/wqy-microhei"));

    auto config = Engine::Resources::Load<Engine::TextAsset>("AbConfig");
    ASSERT_TRUE(config);
    const auto j = nlohmann::json::parse(config->text());
    EXPECT_EQ(j["audioAbName"], "audio");
    const auto abNames = j["abNames"].get<std::vector<std::string>>();
    for (const char* needed : {"level", "tris", "audio"}) {
        EXPECT_NE(std::find(abNames.begin(), abNames.end(), needed), abNames.end()) << needed;
    }
    // The manifest has to list this bundle, as the first test checks, but the configuration must
    // not name it in abNames.
    EXPECT_EQ(std::find(abNames.begin(), abNames.end(), "toolsassets"), abNames.end());
    EXPECT_TRUE(j["cacheAbNames"].is_array());
    EXPECT_TRUE(Engine::Resources::ReadFile("Scenes/PreloadScene.scene.json"));
    EXPECT_TRUE(Engine::Resources::ReadFile("ProjectSettings.json"));
    EXPECT_TRUE(log.errors().empty());
}

// Reads and decodes an icon of the web build. A file that cannot be opened leaves the bytes empty.
// The check here is an EXPECT because ASSERT needs a function returning void, so callers must test
// the result before using it.
std::optional<Engine::ImageCodec::Image> WebIcon(const std::string& name) {
    std::ifstream in(std::string(FACETS_BUILD_DIR) + "/Web/icons/" + name, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    std::string error;
    auto image = Engine::ImageCodec::Decode(bytes.str(), error);
    EXPECT_TRUE(image) << name << ": " << error;
    return image;
}

// How far a pixel's colour is from the background's blue: the mark's cells (green, orange, a
// light grey, sky blue) are far from it.
int MarkColour(const Engine::ImageCodec::Image& image, int x, int y) {
    // Pixels lie row by row, four bytes each: x 1, y 2 in an image 512 wide starts at byte (2 *
    // 512 + 1) * 4 = 4100.
    const std::uint8_t* p = &image.rgba[(static_cast<std::size_t>(y) * image.width + x) * 4];
    // Red and green count by their distance from 18 and 37, blue only by how far it falls below
    // 48, so a brighter blue adds nothing. White gives 237 + 218 + 0 = 455. Alpha is ignored.
    return std::abs(p[0] - 0x12) + std::abs(p[1] - 0x25) + std::max(0, 0x30 - p[2]);
}

TEST_F(BuiltContent, TheAppIconsHaveTheirSizesAndTheMaskableOneKeepsItsMarkInTheSafeCircle) {
    const std::pair<const char*, int> icons[] = {{"icon-192.png", 192},
                                                 {"icon-512.png", 512},
                                                 {"icon-maskable-512.png", 512},
                                                 {"apple-touch-icon.png", 180}};
    for (const auto& [name, side] : icons) {
        // Adds the icon's name to each failure in this round, including those reported inside
        // WebIcon.
        SCOPED_TRACE(name);
        const auto image = WebIcon(name);
        ASSERT_TRUE(image);
        EXPECT_EQ(image->width, side);
        EXPECT_EQ(image->height, side);
        EXPECT_GT(MarkColour(*image, side / 2, side / 2), 120) << "the mark in the middle";
        EXPECT_FALSE(
            std::filesystem::exists(std::string(FACETS_BUILD_DIR) + "/Web/icons/" + name + ".meta"))
            << "an app icon is no sprite";
    }
    // A system may cut a maskable icon down to a circle of 80% of its side: nothing of the mark
    // lies outside it, and the corners are not transparent.
    const auto maskable = WebIcon("icon-maskable-512.png");
    ASSERT_TRUE(maskable);
    int outside = 0;
    for (int y = 0; y < 512; ++y) {
        for (int x = 0; x < 512; ++x) {
            // Adding 0.5 measures from the pixel's centre to the image's centre at 256. The radius
            // is 0.4 * 512 = 204.8: in row 256, column 460 lies about 204.5 away and is inside,
            // column 461 about 205.5 and is outside. The colour limit of 60 is half the one for
            // the middle, so fainter traces of the mark count too, while small shifts in the
            // background do not.
            if (std::hypot(x + 0.5 - 256, y + 0.5 - 256) > 0.4 * 512 &&
                MarkColour(*maskable, x, y) > 60) {
                ++outside;
            }
        }
    }
    EXPECT_EQ(outside, 0);
    // Byte 3 is the alpha of the first pixel, the corner at x 0, y 0; 255 is fully opaque.
    EXPECT_EQ(maskable->rgba[3], 255);
}

}  // namespace
