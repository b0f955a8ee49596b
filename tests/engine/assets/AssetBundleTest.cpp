/*
 * Builds zip archives in a temporary content folder and checks how AssetBundle opens them, names
 * their entries and hands out typed assets. Damage to the archive shows when it is opened, while
 * damage to one entry shows when that entry is loaded; both give a null result and one logged
 * error, which LogCapture counts. Later cases open bundles from coroutines, by name or by URL,
 * where a result is read after a runtime step. The last ones check the manifest that orders
 * bundles by their dependencies.
 */
#include <gtest/gtest.h>

#include "engine/assets/AssetBundle.h"
#include "engine/assets/AssetBundleCreateRequest.h"
#include "engine/assets/AssetBundleManifest.h"
#include "engine/assets/AssetBundleWebRequest.h"
#include "engine/assets/AssetFormats.h"
#include "engine/assets/Template.h"
#include "engine/assets/TextAsset.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Application.h"
#include "engine/host/EngineTypes.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Routine.h"
#include "engine/scene/TypeRegistry.h"
#include "engine/ui/Font.h"
#include "support/ContentDir.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"
#include "support/TestRuntime.h"
#include "support/ZipBuilder.h"

namespace {

using Engine::AssetBundle;
using Testing::ZipBuilder;

using Content = Testing::ContentDir;

// An asset kind that keeps what its decoder could read beside it.
class Probe : public Engine::Asset {
public:
    static constexpr const char* kAssetKind = "probe";
    const char* kind() const override { return kAssetKind; }
    std::string companion;
};

void RegisterProbe() {
    Engine::AssetFormats::Register("probe", {".probe"},
                                   [](const Engine::AssetSource& s, std::string&) {
                                       auto p = std::make_shared<Probe>();
                                       p->companion = s.companion(".meta").value_or("<none>");
                                       return std::shared_ptr<Engine::Asset>(p);
                                   });
}

TEST(AssetBundle, ListsAssetsInLowerCaseAndTakesThemOutByNameAndKind) {
    Content content;
    Testing::LogCapture log;
    Engine::RegisterEngineTypes();
    RegisterProbe();
    ZipBuilder zip;
    // Eight entries yield five listed names: the folder entry, the ".meta" companion and the ".md"
    // file, whose extension has no asset kind, are left out. The listing keeps archive order.
    zip.Add("Levels/Level_1.json", "[1]")
        .Add("forms/", "")
        .Add("forms/WinForm.prefab.json", R"({"name": "WinForm"})")
        .Add("cells/0_0.probe", "p")
        .Add("cells/0_0.probe.meta", R"({"pivot": [0.5, 0]})")
        .Add("cells/0_1.probe", "p")
        .Add("notes.md", "not an asset")
        .Add(ZipBuilder::Entry{"sounds/Popping.wav", Testing::MakeWav(0.25), true});
    auto bundle = AssetBundle::LoadFromFile(content.Bundle("mixed", zip));
    ASSERT_TRUE(bundle);
    EXPECT_EQ(bundle->name(), "mixed");
    EXPECT_EQ(
        bundle->GetAllAssetNames(),
        (std::vector<std::string>{"levels/level_1.json", "forms/winform.prefab.json",
                                  "cells/0_0.probe", "cells/0_1.probe", "sounds/popping.wav"}));

    // The lookup key is the file name without folder or extension, compared without regard to
    // case, while name() keeps the spelling in the archive.
    auto level = bundle->LoadAsset<Engine::TextAsset>("level_1");
    ASSERT_TRUE(level);
    EXPECT_EQ(level->text(), "[1]");
    EXPECT_EQ(level->name(), "Level_1");
    EXPECT_EQ(bundle->LoadAsset<Engine::TextAsset>("LEVEL_1"), level) << "same object again";
    EXPECT_FALSE(bundle->LoadAsset<Engine::Template>("level_1")) << "another kind";
    // Asking for the base class accepts whatever kind carries the name. The longer ".prefab.json"
    // ending wins over ".json", so this is a template and not a text asset.
    EXPECT_EQ(bundle->LoadAsset<Engine::Asset>("winform")->kind(), std::string("template"));
    EXPECT_FALSE(bundle->LoadAsset<Engine::TextAsset>("notes"));
    EXPECT_FALSE(bundle->LoadAsset<Engine::Asset>("0_0.probe.meta"));

    EXPECT_EQ(bundle->LoadAsset<Probe>("0_0")->companion, R"({"pivot": [0.5, 0]})");
    EXPECT_EQ(bundle->LoadAsset<Probe>("0_1")->companion, "<none>");
    auto clip = bundle->LoadAsset<Engine::AudioClip>("popping");
    ASSERT_TRUE(clip);
    EXPECT_FLOAT_EQ(clip->length(), 0.25f);
    EXPECT_TRUE(bundle->Contains("Popping"));
    EXPECT_TRUE(log.errors().empty()) << log.errors().front();
}

TEST(AssetBundle, UnloadKeepsOrDestroysTheAssetsTakenOut) {
    Content content;
    Testing::LogCapture log;
    const std::string path = content.Bundle("b", ZipBuilder().Add("a.txt", "A"));
    // Unload(false) leaves the asset undestroyed and Unload(true) marks it destroyed. Either way
    // the shared pointer still gives its text, the bundle lists nothing, and a later load returns
    // null with one error.
    for (const bool all : {false, true}) {
        auto bundle = AssetBundle::LoadFromFile(path);
        auto a = bundle->LoadAsset<Engine::TextAsset>("a");
        bundle->Unload(all);
        EXPECT_TRUE(bundle->unloaded());
        EXPECT_EQ(a->destroyed(), all);
        EXPECT_EQ(a->text(), "A");
        EXPECT_TRUE(bundle->GetAllAssetNames().empty());
        log.Clear();
        EXPECT_FALSE(bundle->LoadAsset<Engine::TextAsset>("a"));
        EXPECT_EQ(log.errors().size(), 1u);
    }
}

// Broken and hostile archives: each gives one error line and an empty result, nothing crashes,
// and nothing outside the archive is read.
TEST(AssetBundle, RefusesBrokenArchivesWithOneLineEach) {
    Content content;
    Testing::LogCapture log;
    const std::string good = ZipBuilder().Add("a.txt", "A").Add("b.txt", "B").Bytes();
    struct Case {
        const char* what;
        std::string bytes;
    };
    // A zip ends in a 22-byte end record when it has no comment. Cutting 30 bytes therefore takes
    // that record and 8 bytes of the directory, and cutting 10 leaves a partial record. The third
    // case removes the 10 directory bytes just before an intact record, so the record promises
    // more directory than there is.
    const std::vector<Case> cases = {
        {"cut in its central directory", good.substr(0, good.size() - 30)},
        {"cut before its end record", good.substr(0, good.size() - 10)},
        {"short of part of its central directory",
         good.substr(0, good.size() - 32) + good.substr(good.size() - 22)},
        {"no zip at all", std::string(200, 'x')},
        {"an empty file", ""},
    };
    for (const Case& c : cases) {
        log.Clear();
        // The same bytes go through the file and the memory route, which must refuse them alike
        // with one error each.
        EXPECT_FALSE(AssetBundle::LoadFromFile(content.Bundle("broken", c.bytes))) << c.what;
        EXPECT_EQ(log.errors().size(), 1u) << c.what;
        log.Clear();
        EXPECT_FALSE(AssetBundle::LoadFromMemory(c.bytes, "broken")) << c.what;
        EXPECT_EQ(log.errors().size(), 1u) << c.what;
    }
    log.Clear();
    EXPECT_FALSE(AssetBundle::LoadFromFile(content.dir().str() + "/StreamingAssets/none"));
    EXPECT_TRUE(log.errors().empty()) << "a missing file is no error of the platform";
}

TEST(AssetBundle, EntriesThatCannotBeReadGiveOneLineAndNone) {
    Content content;
    Testing::LogCapture log;
    Engine::RegisterEngineTypes();
    ZipBuilder zip;
    // huge.txt states a size of 100 MiB for five bytes of content, and lying.txt states 10 for its
    // 20 bytes. The stated size alone is enough for the first to be refused.
    zip.Add(ZipBuilder::Entry{"huge.txt", "small", true, 100u * 1024 * 1024})
        .Add(ZipBuilder::Entry{"lying.txt", "twenty bytes of text", true, 10})
        .Add(ZipBuilder::Entry{"badcrc.txt", "data", false, std::nullopt, 1234})
        .Add("broken.prefab.json", "{not json")
        .Add("noise.wav", "RIFF....WAVEjunk")
        .Add("font.ttf", "<html>")
        .Add("fine.txt", "ok");
    auto bundle = AssetBundle::LoadFromFile(content.Bundle("b", zip));
    ASSERT_TRUE(bundle);
    // Opening reports nothing, because the faults lie inside entries and come to light when those
    // are loaded.
    EXPECT_TRUE(log.errors().empty());
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"huge", "over the limit of 64.0 MiB"}, {"lying", "entry lying.txt"},
        {"badcrc", "entry badcrc.txt"},         {"broken", "not valid JSON"},
        {"noise", "entry noise.wav"},           {"font", "not a TrueType or OpenType font"},
    };
    for (const auto& [name, mention] : cases) {
        log.Clear();
        EXPECT_FALSE(bundle->LoadAsset<Engine::Asset>(name)) << name;
        // Has to be an ASSERT, since the next line reads errors()[0].
        ASSERT_EQ(log.errors().size(), 1u) << name;
        EXPECT_NE(log.errors()[0].find(mention), std::string::npos) << log.errors()[0];
    }
    // Six failed loads leave the bundle usable for its intact entry.
    EXPECT_EQ(bundle->LoadAsset<Engine::TextAsset>("fine")->text(), "ok");
}

TEST(AssetBundle, EntriesWithUnsafePathsAreLeftOutAndReported) {
    Content content;
    Testing::LogCapture log;
    // A file beside the folder that an extracting reader of "../secret.txt" would reach.
    content.dir().Write("secret.txt", "outside");
    ZipBuilder zip;
    // The refused names climb out directly, start at the root, climb out after entering a folder
    // ("a/../../up.txt" ends one level above the top), and use a drive letter with a backslash.
    zip.Add("../secret.txt", "inside")
        .Add("/etc/passwd.txt", "x")
        .Add("a/../../up.txt", "x")
        .Add("C:\\win.txt", "x")
        .Add("good.txt", "g");
    auto bundle = AssetBundle::LoadFromFile(content.Bundle("hostile", zip));
    ASSERT_TRUE(bundle);
    // The four errors come from opening, before a load is tried, and the remaining entry still
    // makes a valid bundle.
    EXPECT_EQ(log.errors().size(), 4u);
    EXPECT_EQ(bundle->GetAllAssetNames(), std::vector<std::string>{"good.txt"});
    EXPECT_FALSE(bundle->LoadAsset<Engine::TextAsset>("secret"));
    EXPECT_FALSE(bundle->LoadAsset<Engine::TextAsset>("passwd"));
    EXPECT_EQ(bundle->LoadAsset<Engine::TextAsset>("good")->text(), "g");
}

TEST(AssetBundle, TwoAssetsOfOneKindAndNameAreReportedAndTheFirstIsUsed) {
    Content content;
    Testing::LogCapture log;
    ZipBuilder zip;
    // ".txt" and ".json" are both text assets and "Same" equals "same" without case, so these two
    // clash. The later entry is dropped from the listing as well as from lookup.
    zip.Add("a/Same.txt", "first").Add("b/same.json", "second").Add("same.prefab.json", "{}");
    auto bundle = AssetBundle::LoadFromFile(content.Bundle("dups", zip));
    ASSERT_TRUE(bundle);
    ASSERT_EQ(log.errors().size(), 1u);
    EXPECT_EQ(log.errors()[0],
              "Asset bundle dups holds two text assets named \"same\" (a/Same.txt and "
              "b/same.json); the first one is used");
    EXPECT_EQ(bundle->LoadAsset<Engine::TextAsset>("same")->text(), "first");
    EXPECT_TRUE(bundle->LoadAsset<Engine::Template>("same")) << "another kind is no duplicate";
    EXPECT_EQ(bundle->GetAllAssetNames(),
              (std::vector<std::string>{"a/same.txt", "same.prefab.json"}));
}

TEST(AssetBundle, BundleNamesStayInsideTheStreamingAssetsFolder) {
    Content content;
    Testing::LogCapture log;
    // A real bundle outside the folder, which a name like "../outside" would reach.
    ZipBuilder().Add("a.txt", "A").WriteTo(content.dir().str() + "/outside");
    // "x..y" is refused although it names no parent folder: two dots anywhere in a name are
    // enough. The empty name is refused too.
    for (const char* name : {"../outside", "..", "a/b", "a\\b", "x..y", ""}) {
        log.Clear();
        EXPECT_FALSE(AssetBundle::StreamingAssetsFile(name)) << name;
        EXPECT_FALSE(AssetBundle::LoadFromStreamingAssets(name)) << name;
        // Two errors, one from each of the two calls above.
        EXPECT_EQ(log.errors().size(), 2u) << name;
    }
    // No bundle called "level" was written here, so an acceptable name gets its path whether or
    // not the file exists.
    EXPECT_EQ(*AssetBundle::StreamingAssetsFile("level"),
              content.dir().str() + "/StreamingAssets/level");
}

class Loader : public Engine::Component {
    ENGINE_COMPONENT(Loader, Engine::Component, "Test.Loader")
public:
    std::shared_ptr<AssetBundle> loaded;
    bool done = false;
    // The name is taken by value so that the coroutine frame owns a copy; a reference to the
    // caller's temporary string could dangle after a suspension. A refused open also resumes the
    // routine, leaving loaded null with done set.
    Engine::Routine Load(std::string name) {
        auto request = AssetBundle::LoadFromStreamingAssetsAsync(name);
        co_await request;
        loaded = request->assetBundle();
        done = true;
    }
};
ENGINE_DEFINE_COMPONENT(Loader)

TEST(AssetBundle, AnAsynchronousOpenIsSeenCompleteInTheNextFrame) {
    Content content;
    Testing::TestRuntime rt;
    Testing::LogCapture log;
    content.Bundle("level", ZipBuilder().Add("level_1.json", "[]"));
    auto loader = Engine::GameObject::Create("loader")->AddComponent<Loader>();
    loader->StartCoroutine(loader->Load("level"));
    // Even a small bundle is not seen complete in the frame that asked for it, so callers can rely
    // on at least one frame passing.
    EXPECT_FALSE(loader->done);
    rt.Step();
    ASSERT_TRUE(loader->done);
    ASSERT_TRUE(loader->loaded);
    EXPECT_TRUE(loader->loaded->Contains("level_1"));

    auto refused = Engine::GameObject::Create("refused")->AddComponent<Loader>();
    refused->StartCoroutine(refused->Load("../level"));
    rt.Step();
    // done tells only that the wait is over; whether the open worked has to be read from loaded.
    EXPECT_TRUE(refused->done);
    EXPECT_FALSE(refused->loaded);
    EXPECT_EQ(log.errors().size(), 1u);
}

class Fetcher : public Engine::Component {
    ENGINE_COMPONENT(Fetcher, Engine::Component, "Test.Fetcher")
public:
    // Kept as a member so that the progress and the bundle can be read after the coroutine has
    // ended.
    std::shared_ptr<Engine::AssetBundleWebRequest> request;
    Engine::Routine Fetch(std::string url) {
        request = Engine::AssetBundleWebRequest::Get(url);
        co_await request;
    }
};
ENGINE_DEFINE_COMPONENT(Fetcher)

TEST(AssetBundleWebRequest, ReadsFileUrlsAndPathsAndRefusesOtherSchemes) {
    Content content;
    Testing::TestRuntime rt;
    Testing::LogCapture log;
    // The space in the name makes the URL case use "%20", which must be decoded to find the file.
    // The bare path and the localhost form carry the space as it is.
    const std::string good = content.Bundle("good bundle", ZipBuilder().Add("a.txt", "A"));
    const std::string junk = content.Bundle("junk", std::string(100, 'j'));
    struct Case {
        std::string url;
        // 1 when the file's bytes were read, even if they are no bundle, as with the junk file; 0
        // when nothing was read, as with a missing file, a folder or a refused scheme.
        float progress;
        bool bundle;
        std::size_t errors;
    };
    const std::string dir = content.dir().str() + "/StreamingAssets/";
    const std::vector<Case> cases = {
        {"file://" + dir + "good%20bundle", 1.0f, true, 0},
        {"file://localhost" + good, 1.0f, true, 0},
        {good, 1.0f, true, 0},
        {"file://" + junk, 1.0f, false, 1},
        {"file://" + dir + "missing", 0.0f, false, 1},
        {"file://" + dir, 0.0f, false, 1},
        {"http://127.0.0.1/good", 0.0f, false, 1},
        {"jar:file://" + good, 0.0f, false, 1},
    };
    for (const Case& c : cases) {
        log.Clear();
        auto fetcher = Engine::GameObject::Create("f")->AddComponent<Fetcher>();
        const auto routine = fetcher->StartCoroutine(fetcher->Fetch(c.url));
        rt.Step();
        // The routine must have ended within the one step, refused URLs included; the checks below
        // read its finished request.
        ASSERT_FALSE(routine.IsRunning()) << c.url;
        EXPECT_EQ(fetcher->request->downloadProgress(), c.progress) << c.url;
        EXPECT_EQ(static_cast<bool>(fetcher->request->assetBundle()), c.bundle) << c.url;
        EXPECT_EQ(log.errors().size(), c.errors) << c.url;
    }
}

TEST(AssetBundleManifest, GivesEveryDependencyOnceWithItsOwnNeedsFirst) {
    std::string error;
    auto manifest = Engine::AssetBundleManifest::Parse(
        R"({"bundles": {"forms": ["ui", "fonts"], "ui": ["fonts", "atlas"], "atlas": [],
            "fonts": [], "loop": ["loop", "forms"], "level": []}})",
        error);
    ASSERT_TRUE(manifest) << error;
    // The names come back sorted, not in the order of the JSON, whereas direct dependencies keep
    // the order they were written in.
    EXPECT_EQ(manifest->GetAllAssetBundles(),
              (std::vector<std::string>{"atlas", "fonts", "forms", "level", "loop", "ui"}));
    EXPECT_EQ(manifest->GetDirectDependencies("forms"), (std::vector<std::string>{"ui", "fonts"}));
    // Depth first: "ui" comes first but needs "fonts" and "atlas", so those two go ahead of it.
    // "fonts" is then already present and is not added again.
    EXPECT_EQ(manifest->GetAllDependencies("forms"),
              (std::vector<std::string>{"fonts", "atlas", "ui"}));
    // "loop" lists itself; that entry is skipped, so the walk ends and the result does not contain
    // the bundle asked about.
    EXPECT_EQ(manifest->GetAllDependencies("loop"),
              (std::vector<std::string>{"fonts", "atlas", "ui", "forms"}));
    EXPECT_TRUE(manifest->GetAllDependencies("level").empty());
    // An unknown bundle gives the same empty list as one without dependencies, so the two cannot
    // be told apart here.
    EXPECT_TRUE(manifest->GetAllDependencies("unknown").empty());

    // Wrong at successive levels: the root is an array, the key is absent, the value is an array,
    // a dependency list is a string, a dependency is a number, and the JSON is cut off.
    for (const char* bad : {"[]", "{}", R"({"bundles": []})", R"({"bundles": {"a": "b"}})",
                            R"({"bundles": {"a": [1]}})", "{"}) {
        EXPECT_FALSE(Engine::AssetBundleManifest::Parse(bad, error)) << bad;
    }
}

TEST(AssetBundleManifest, IsTheManifestEntryOfABundle) {
    Content content;
    Testing::LogCapture log;
    ZipBuilder zip;
    zip.Add("AssetBundleManifest.json", R"({"bundles": {"tris": [], "level": ["tris"]}})");
    auto bundle = AssetBundle::LoadFromFile(content.Bundle("Linux", zip));
    ASSERT_TRUE(bundle);
    auto manifest = bundle->LoadAsset<Engine::AssetBundleManifest>("AssetBundleManifest");
    ASSERT_TRUE(manifest);
    EXPECT_EQ(manifest->GetAllDependencies("level"), std::vector<std::string>{"tris"});
    // Despite its ".json" ending this entry is a manifest and cannot also be taken out as text.
    EXPECT_FALSE(bundle->LoadAsset<Engine::TextAsset>("AssetBundleManifest"));
}

}  // namespace
