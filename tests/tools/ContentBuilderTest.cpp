/*
 * Runs the content builder as a separate process on a small folder of recipes and checks its exit
 * code, its printed counts and the files it leaves. The first test builds one folder several
 * times, so each rebuilt count depends on the stamps and outputs of the build before it and the
 * order of its steps matters. The second test starts from a fresh folder for each broken recipe,
 * overwrites one file and looks for the expected message in the error output.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "engine/assets/AssetBundle.h"
#include "engine/assets/ImageCodec.h"
#include "engine/assets/TextAsset.h"
#include "support/LogCapture.h"
#include "support/Process.h"
#include "support/TempDir.h"

namespace {

const char* kBundles = R"({
  "bundles": [
    {"name": "level", "entries": [{"levels": "levels", "into": "levels"}]},
    {"name": "tris", "dependencies": ["level"], "entries": [{"art": "art.json"}]},
    {"name": "audio", "entries": [{"sounds": "sounds.json"}]}
  ],
  "abConfig": "AbConfig.json",
  "resources": [{"copy": "AbConfig.json"}, {"copy": "extra", "into": "more"}],
  "web": [{"art": "icons.json", "into": "icons"}]
})";

// A small content folder that builds, and a way to break one of its files.
struct SmallContent {
    Testing::TempDir dir;
    // Initialised from dir, so it must stay declared after it.
    std::string out = dir.str() + "/out";
    SmallContent() {
        dir.Write("content/bundles.json", kBundles);
        dir.Write("content/levels/level_1.json", R"([{"id": 1, "shape": [[0, 0, 0], [0, 1, 1]]}])");
        dir.Write("content/art.json", R"({"sprites": [
            {"name": "0_1", "draw": "cell", "orientation": 1, "colour": "#D8DEE9"},
            {"name": "btn", "draw": "button", "width": 200, "height": 100, "colour": "#3D7BD9"}]})");
        dir.Write(
            "content/sounds.json",
            R"({"sounds": [{"name": "tick", "layers": [{"frequency": 900, "duration": 0.05}]}]})");
        dir.Write(
            "content/AbConfig.json",
            R"({"audioAbName": "audio", "abNames": ["level", "audio", "tris"], "cacheAbNames": []})");
        dir.Write("content/extra/a/b.txt", "b");
        dir.Write("content/icons.json", R"({"density": 2, "sprites": [
            {"name": "icon", "draw": "appicon", "size": 48, "top": "#0B1A36", "bottom": "#17305C"}]})");
    }
    // The stamps file lies inside the output folder, so a second call on the same object finds the
    // record of the first one and rebuilds only what differs. A new SmallContent has no stamps and
    // builds everything.
    Testing::ProcessResult Build() const {
        return Testing::RunProcess(
            FACETS_CONTENT_BUILDER,
            {"--content", dir.str() + "/content", "--out", out, "--stamps", out + "/stamps.json"});
    }
};

TEST(ContentBuilder, BuildsBundlesAndResourcesAndRebuildsOnlyWhatChanged) {
    SmallContent c;
    auto r = c.Build();
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(r.out, "content: 7 units, 7 rebuilt\n");
    EXPECT_TRUE(std::filesystem::exists(c.out + "/Resources/more/a/b.txt"));
    // The page's icons: at their size in pixels whatever the recipe's density, with no .meta.
    std::ifstream icon(c.out + "/Web/icons/icon.png", std::ios::binary);
    // The empty braces make the end iterator, so this reads the whole file as bytes.
    const std::string iconBytes{std::istreambuf_iterator<char>(icon), {}};
    std::string sizeError;
    const auto iconSize = Engine::ImageCodec::ReadSize(iconBytes, sizeError);
    ASSERT_TRUE(iconSize) << sizeError;
    // The recipe asks for size 48 at density 2; a width of 96 here would mean that the density had
    // been multiplied in.
    EXPECT_EQ(iconSize->width, 48);
    EXPECT_EQ(iconSize->height, 48);
    EXPECT_FALSE(std::filesystem::exists(c.out + "/Web/icons/icon.png.meta"));
    EXPECT_TRUE(std::filesystem::exists(c.out + "/StreamingAssets/Linux"));
    // Created before the load, so that errors logged while the bundle opens reach the check below.
    Testing::LogCapture log;
    auto level = Engine::AssetBundle::LoadFromFile(c.out + "/StreamingAssets/level");
    ASSERT_TRUE(level);
    // The asset name is the entry's "into" folder followed by the path within the copied folder.
    EXPECT_EQ(level->GetAllAssetNames(), std::vector<std::string>{"levels/level_1.json"});
    EXPECT_TRUE(log.errors().empty());

    r = c.Build();
    EXPECT_EQ(r.out, "content: 7 units, 0 rebuilt\n");
    // The new file changes the level bundle alone. The tris bundle depends on level, yet the
    // expected count is 1: a changed bundle does not cause its dependents to be rebuilt.
    c.dir.Write("content/levels/level_2.json", R"([{"id": 2, "shape": [[1, 1, 0]]}])");
    r = c.Build();
    EXPECT_EQ(r.out, "content: 7 units, 1 rebuilt\n") << r.err;
    // Two separate causes add up to the 2 rebuilt units: the tris output is gone although its
    // sources are unchanged, and the extra folder loses b.txt and gains c.txt, which counts once
    // because the folder is copied as one entry.
    std::filesystem::remove(c.out + "/StreamingAssets/tris");
    std::filesystem::remove(c.dir.path() / "content/extra/a/b.txt");
    c.dir.Write("content/extra/c.txt", "c");
    r = c.Build();
    EXPECT_EQ(r.out, "content: 7 units, 2 rebuilt\n") << r.err;
    EXPECT_TRUE(std::filesystem::exists(c.out + "/StreamingAssets/tris"));
    EXPECT_FALSE(std::filesystem::exists(c.out + "/Resources/more/a/b.txt")) << "stale file left";
    EXPECT_TRUE(std::filesystem::exists(c.out + "/Resources/more/c.txt"));
}

TEST(ContentBuilder, ARecipeErrorNamesTheFileAndTheProblem) {
    struct Case {
        std::string file;
        std::string text;
        std::string message;
    };
    // Each message is only a part of the printed error, so a range is cut off after its lower
    // bound: a button height of 60 fails against 96. In the cells used here the third number is
    // the parity of the first two, so [0,1,0] fails because 0 + 1 is odd and calls for a 1.
    const std::vector<Case> cases = {
        {"bundles.json", "{", "bundles.json: not valid JSON"},
        {"bundles.json", R"({"bundles": [{"name": "../up", "entries": [{"copy": "art.json"}]}]})",
         "bundle \"../up\": a bundle name is a plain file name"},
        {"bundles.json",
         R"({"bundles": [{"name": "a", "dependencies": ["b"], "entries": [{"copy": "art.json"}]}]})",
         "bundle \"a\" depends on \"b\", which is no other bundle"},
        {"bundles.json", R"({"bundles": [{"name": "a", "entries": [{"copy": "nothere"}]}]})",
         "nothere does not exist"},
        {"art.json", R"({"sprites": [{"name": "x", "draw": "blob"}]})",
         "art.json: sprite \"x\": unknown \"draw\" \"blob\""},
        {"art.json",
         R"({"sprites": [{"name": "b", "draw": "button", "height": 60, "colour": "#ffffff"}]})",
         "sprite \"b\": \"height\" must lie between 96"},
        {"art.json",
         R"({"sprites": [{"name": "c", "draw": "cell", "orientation": 1, "colour": "red"}]})",
         "sprite \"c\": \"colour\" must be a colour"},
        {"icons.json",
         R"({"sprites": [{"name": "i", "draw": "appicon", "size": 4000, "top": "#000000", "bottom": "#000000"}]})",
         "icons.json: sprite \"i\": \"size\" must lie between 16"},
        {"art.json", R"({"density": 8, "sprites": []})",
         "art.json: \"density\" must be a whole number from 1 to 4"},
        {"sounds.json",
         R"({"sounds": [{"name": "s", "layers": [{"frequency": 400, "duration": 1, "wave": "saw"}]}]})",
         "sounds.json: sound \"s\": unknown wave \"saw\""},
        {"levels/level_1.json", R"([{"id": 1, "shape": [[0, 1, 0]]}])",
         "level_1.json: piece 1: cell [0,1,0] must have flip 1"},
        {"levels/level_1.json",
         R"([{"id": 1, "shape": [[0, 0, 0]]}, {"id": 2, "shape": [[0, 0, 0]]}])",
         "piece 2: cell [0,0,0] is covered by two real pieces"},
        {"AbConfig.json",
         R"({"audioAbName": "audio", "abNames": ["toolsassets", "level", "audio", "tris"], "cacheAbNames": []})",
         "AbConfig.json: \"abNames\" names \"toolsassets\", which is no bundle"},
        {"AbConfig.json",
         R"({"audioAbName": "audio", "abNames": ["level", "tris"], "cacheAbNames": []})",
         "\"abNames\" must list \"audio\""},
    };
    for (const Case& k : cases) {
        // Made anew in each round, so that the file broken by one case cannot cause the error of
        // the next.
        SmallContent c;
        c.dir.Write("content/" + k.file, k.text);
        const auto r = c.Build();
        EXPECT_EQ(r.exitCode, 1) << k.message;
        EXPECT_NE(r.err.find("content error: "), std::string::npos) << r.err;
        EXPECT_NE(r.err.find(k.message), std::string::npos) << r.err;
    }
}

}  // namespace
