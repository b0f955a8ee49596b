/*
 * Exercises the asset store against small zip bundles written to a content folder, and pins both
 * the assets it returns and the exact error lines it logs. Most tests build a Store, which
 * supplies the folder, a runtime, a log capture and the store itself. A Caller component starts
 * the asynchronous loads and records what the store's callbacks hand over. Those loads make
 * progress when the runtime is stepped, so a test starts a routine, calls Step and then looks at
 * the result. Errors() empties the log as it reads it, so each check covers what was logged since
 * the last one.
 */
#include <gtest/gtest.h>

#include "engine/assets/AssetBundleManifest.h"
#include "engine/assets/AssetFormats.h"
#include "engine/assets/Template.h"
#include "engine/assets/TextAsset.h"
#include "engine/audio/AudioClip.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Time.h"
#include "engine/scene/TypeRegistry.h"
#include "framework/assets/AssetBoundleManager.h"
#include "framework/assets/CustomAssetUtility.h"
#include "framework/assets/ResourcesManager.h"
#include "support/ContentDir.h"
#include "support/LogCapture.h"
#include "support/TestRuntime.h"

namespace {

using Engine::Asset;
using Engine::AssetBundle;
using Engine::Template;
using Engine::TextAsset;
using Testing::ZipBuilder;
using TOOLS::AssetBoundleManager;

// Wraps a JSON object that maps bundle names to dependency lists: passing {"a": []} gives
// {"bundles": {"a": []}}.
std::string Manifest(const std::string& bundles) {
    return R"({"bundles": )" + bundles + "}";
}

// A run with a content folder and the asset store.
struct Store {
    // Members are built in this order and destroyed in reverse. The content folder is there before
    // the runtime starts, and the store is fetched last, once the runtime and the log capture
    // exist.
    Testing::ContentDir content;
    Testing::TestRuntime rt;
    Testing::LogCapture log;
    Engine::Handle<AssetBoundleManager> store = AssetBoundleManager::GetInstance();

    Store() {
        // Two texts and one template, so tests can tell the types apart. Tests ask for an entry by
        // its bare name, without folder or extension: levels/level_1.json is "level_1".
        content.Bundle("level", ZipBuilder()
                                    .Add("levels/level_1.json", "[1]")
                                    .Add("levels/level_2.json", "[2]")
                                    .Add("notes.prefab.json", R"({"name": "notes"})"));
        // Mixes templates with a text entry, and gives one template a mixed-case name, so the boot
        // test can see which entries are cached and under which names.
        content.Bundle("toolsassets", ZipBuilder()
                                          .Add("forms/WinForm.prefab.json", R"({"name": "Win"})")
                                          .Add("_uimaskpanel.prefab.json", R"({"name": "m"})")
                                          .Add("readme.txt", "text, no template"));
        // Both bundles hold an asset called "same" with different text, so the text shows which
        // bundle a lookup by name alone has used.
        content.Bundle("one", ZipBuilder().Add("same.txt", "from one"));
        content.Bundle("two", ZipBuilder().Add("same.txt", "from two"));
        // The manifest bundle carries the platform's name. Its dependencies form a chain, one to
        // two to level, which lets a test tell direct dependencies from indirect ones.
        content.Bundle("Linux",
                       ZipBuilder().Add("AssetBundleManifest.json",
                                        Manifest(R"({"level": [], "toolsassets": [], "one": ["two"],
                                                 "two": ["level"]})")));
        // 64 bytes that form no zip archive, for the case where a file can be fetched but not
        // opened as a bundle.
        content.Bundle("junk", std::string(64, 'j'));
    }
    // Returns the error lines and clears the log, so a second call in a row gives an empty list.
    // Lines a test expects but does not care about can be dropped by calling this and ignoring the
    // result.
    std::vector<std::string> Errors() {
        auto lines = log.errors();
        log.Clear();
        return lines;
    }
};

// Starts routines on itself and records what the store's callbacks hand it.
class Caller : public Engine::Component {
    ENGINE_COMPONENT(Caller, Engine::Component, "Test.Caller")
public:
    // One entry for each callback, with a null pointer for a failed load. The size therefore
    // counts calls, and a null entry differs from no call at all.
    std::vector<std::shared_ptr<AssetBundle>> handed;
    // Stays -1 until a LoadThenMark routine gets past its wait, then holds the frame number at
    // that moment.
    int frameDone = -1;

    TOOLS::LoadABCompleteDelegate Handler() {
        Engine::Handle<Caller> self(this);
        return [self](std::shared_ptr<AssetBundle> ab) { self->handed.push_back(std::move(ab)); };
    }
    // The name is taken by value because a coroutine copies its parameters into its own frame; a
    // reference could dangle once the routine is suspended.
    Engine::Routine LoadThenMark(std::string name) {
        co_await AssetBoundleManager::GetInstance()->LoadAssetBoundleAsync(name, Handler());
        frameDone = static_cast<int>(Engine::Time::frameCount());
    }
    Engine::Routine Fetch(std::string url, std::string name) {
        co_await AssetBoundleManager::GetInstance()->LoadAssetBundleWebRequest(url, name,
                                                                               Handler());
    }
};
ENGINE_DEFINE_COMPONENT(Caller)

Engine::Handle<Caller> MakeCaller() {
    return Engine::GameObject::Create("caller")->AddComponent<Caller>();
}

TEST(AssetStore, WritesEveryLineOfItsTableWordForWord) {
    Store s;
    auto caller = MakeCaller();
    const std::string junkUrl = "file://" + s.content.streamingAssets() + "/junk";
    struct Case {
        std::string what;
        std::function<void()> run;
        std::vector<std::string> lines;
    };
    // The rows run in order on one store and share its state. InitToolsAsset is never called, so
    // there is no manifest. The "not loaded" rows need "level" to be still unopened, and the
    // "asset absent" row is the one that opens it, so moving rows can change their messages.
    const std::vector<Case> cases = {
        {"dependencies without a manifest",
         [&] { s.store->GetDependencies("level"); },
         {"The assetboundle named level is NULL or EMPTY"}},
        {"empty bundle name",
         [&] { s.store->LoadAssetBoundle(""); },
         {"The name of assetboundle is NULL or EMPTY!"}},
        {"empty bundle name, asynchronous",
         [&] { caller->StartCoroutine(s.store->LoadAssetBoundleAsync("")); },
         {"The name of assetboundle is NULL or EMPTY!"}},
        {"missing bundle file",
         [&] { s.store->LoadAssetBoundle("nothere"); },
         {"The assetboundle named nothere is NULL!"}},
        {"missing bundle file, asynchronous",
         [&] {
             // A missing file is reported after a step, whereas the empty name in the row above is
             // reported as soon as the routine starts and needs none.
             caller->StartCoroutine(s.store->LoadAssetBoundleAsync("gone"));
             s.rt.Step();
         },
         {"The assetboundle named gone is NULL!"}},
        {"fetched file is no bundle",
         [&] {
             // The file exists, so the fetch works and opening it fails. That gives two lines: one
             // from the archive reader with the path, then one from the store with the bundle name
             // and URL.
             caller->StartCoroutine(caller->Fetch(junkUrl, "web"));
             s.rt.Step();
         },
         {"Asset bundle " + s.content.streamingAssets() +
              "/junk is not a readable zip archive: Not a zip archive",
          "The assetboundle named web is NULL! URL = \"" + junkUrl + "\""}},
        {"empty asset name",
         [&] { s.store->LoadAsset<TextAsset>("level", ""); },
         {"AbName or/and AssetName is NULL or EMPTY!"}},
        {"empty bundle name for an asset",
         [&] { s.store->LoadAsset("", "level_1", false); },
         {"AbName or/and AssetName is NULL or EMPTY!"}},
        {"bundle not loaded",
         [&] { s.store->LoadAsset<TextAsset>("level", "level_1"); },
         {"The assetboundle named \"level\" is not loaded!"}},
        {"bundle not loaded for all assets",
         [&] { s.store->LoadAssets<TextAsset>("level"); },
         {"The assetboundle named \"level\" is not loaded!"}},
        {"empty bundle name for all assets",
         [&] { s.store->LoadAssets<TextAsset>(""); },
         {"AbName is NULL or EMPTY!"}},
        {"asset absent",
         [&] {
             // The bundle must be open first, or the lookup would stop at the "not loaded" message
             // and never search for level_9.
             s.store->LoadAssetBoundle("level");
             s.store->LoadAsset<TextAsset>("level", "level_9");
         },
         {"The asset named \"level_9\" is NULL!"}},
        {"name in no table",
         [&] { s.store->LoadAsset<TextAsset>("level_1"); },
         {"The asset named \"level_1\" is not loaded!"}},
        {"resource absent",
         [&] { TOOLS::ResourcesManager::GetInstance()->LoadResource<TextAsset>("no/such", true); },
         {"TOOLS.ResourcesManager/GetInstance()/TResource not found,please check it. "
          "Path=no/such"}},
        {"no instance made",
         [&] { TOOLS::ResourcesManager::GetInstance()->LoadAsset("forms/none", false); },
         {"TOOLS.ResourcesManager/GetInstance()/TResource not found,please check it. "
          "Path=forms/none",
          "TOOLS.ResourcesManager/LoadAsset()/clone asset fail,please check it. Path=forms/none"}},
    };
    for (const Case& c : cases) {
        s.log.Clear();
        c.run();
        // Compares the whole list, so an extra, missing or reordered line fails the row as surely
        // as a wrong word.
        EXPECT_EQ(s.Errors(), c.lines) << c.what;
    }
}

TEST(AssetStore, AManifestBundleThatIsNoArchiveStopsTheBoot) {
    Store s;
    // Replaces the good manifest bundle before the boot reads it. The store already exists here,
    // but it opens the manifest only in InitToolsAsset.
    s.content.Bundle("Linux", std::string(40, 'x'));
    bool continued = false;
    s.store->InitToolsAsset([&] { continued = true; });
    // Several steps leave room for a continuation that would come late, so the check below does
    // not pass just by looking too early.
    s.rt.Step(3);
    EXPECT_FALSE(continued);
    EXPECT_FALSE(s.store->manifest());
    const auto lines = s.Errors();
    // The first line is left unpinned here, as its wording belongs to the archive reader; the
    // second is the store's own.
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[1], "The AssetBundleManifest named Linux is NULL!");
}

TEST(AssetStore, BootLoadsTheManifestAndCachesTheToolTemplates) {
    Store s;
    int continued = 0;
    s.store->InitToolsAsset([&] { ++continued; });
    EXPECT_EQ(continued, 0) << "the manifest is read on the loader thread";
    s.rt.Step();
    EXPECT_EQ(continued, 1);
    EXPECT_TRUE(s.Errors().empty());
    ASSERT_TRUE(s.store->manifest());
    // "one" lists only "two", and "two" lists "level", so the answer has to follow the chain. The
    // expected order is level, then two.
    EXPECT_EQ(*s.store->GetDependencies("one"), (std::vector<std::string>{"level", "two"}));
    EXPECT_FALSE(s.store->IsBundleCached("Linux")) << "the manifest bundle is not kept";
    // Templates only, under their lower-case names.
    EXPECT_TRUE(s.store->LoadAsset<Template>("winform"));
    EXPECT_TRUE(s.store->LoadAsset<Template>("_uimaskpanel"));
    EXPECT_TRUE(s.Errors().empty());
    // The lookup is case-sensitive and the cached key is "winform", so the original spelling
    // misses. "readme" misses because it is a text, not a template. Each miss logs one line, hence
    // the two errors.
    EXPECT_FALSE(s.store->LoadAsset<Template>("WinForm"));
    EXPECT_FALSE(s.store->LoadAsset("readme"));
    EXPECT_EQ(s.Errors().size(), 2u);

    s.store->InitToolsAsset([&] { ++continued; });
    s.rt.Step(2);
    EXPECT_EQ(continued, 1) << "toolsassets is loaded already: the continuation never runs";
}

TEST(AssetStore, ThePlatformNameNamesTheManifestBundle) {
    using P = Engine::RuntimePlatform;
    // Both Windows platforms share one name. The paths hold placeholders because the real folders
    // are known only once each ContentDir has been made inside the loop.
    const std::vector<std::tuple<P, std::string, std::string>> cases = {
        {P::WindowsPlayer, "Windows", "file://{sa}/Windows"},
        {P::WindowsEditor, "Windows", "file://{sa}/Windows"},
        {P::IPhonePlayer, "IPhone", "{data}/IPhone/Raw/"},
        {P::Android, "Android", "jar:file://{data}/Android"},
        {P::LinuxPlayer, "Linux", "file://{sa}/Linux"},
    };
    for (const auto& [platform, name, www] : cases) {
        Testing::ContentDir content(platform);
        std::string expected = www;
        // The replaced length must match the placeholder: 4 characters for {sa} and, below, 6 for
        // {data}. A row without the placeholder is left as it is.
        if (auto at = expected.find("{sa}"); at != std::string::npos) {
            expected.replace(at, 4, content.streamingAssets());
        }
        if (auto at = expected.find("{data}"); at != std::string::npos) {
            expected.replace(at, 6, Engine::Application::persistentDataPath());
        }
        EXPECT_EQ(AssetBoundleManager::GetPlatformName(), name);
        EXPECT_EQ(AssetBoundleManager::GetWWWPath(), expected) << name;
    }
}

TEST(AssetStore, AMissingBundleIsOneLineAndIsCachedAsNone) {
    Store s;
    auto caller = MakeCaller();
    s.store->LoadAssetBoundle("absent", caller->Handler());
    ASSERT_EQ(caller->handed.size(), 1u);
    EXPECT_FALSE(caller->handed[0]);
    EXPECT_EQ(s.Errors(), std::vector<std::string>{"The assetboundle named absent is NULL!"});
    EXPECT_TRUE(s.store->IsBundleCached("absent"));
    // The file now exists, but the name is already cached with no bundle behind it, so neither the
    // direct load nor the routine below reads it or calls the handler.
    s.content.Bundle("absent", ZipBuilder().Add("a.txt", "now there"));
    s.store->LoadAssetBoundle("absent", caller->Handler());
    caller->StartCoroutine(caller->LoadThenMark("absent"));
    s.rt.Step();
    EXPECT_EQ(caller->handed.size(), 1u) << "a cached name is not loaded again";
    EXPECT_TRUE(s.Errors().empty());
    // A name cached without a bundle gives an empty list, not a null one, and logs nothing, unlike
    // a name that was never loaded.
    EXPECT_EQ(*s.store->LoadAssets<TextAsset>("absent"), std::vector<std::shared_ptr<TextAsset>>{});
    EXPECT_TRUE(s.Errors().empty());
}

TEST(AssetStore, ARoutineWaitsForAnAsynchronousLoad) {
    Store s;
    auto caller = MakeCaller();
    // Both routines start in the same frame, so the second finds the load of "level" already under
    // way. One file read serves both, and the handler runs once.
    caller->StartCoroutine(caller->LoadThenMark("level"));
    caller->StartCoroutine(caller->LoadThenMark("level"));
    EXPECT_EQ(caller->frameDone, -1);
    s.rt.Step();
    // The marking happens during the first step, so the frame number is 1.
    EXPECT_EQ(caller->frameDone, 1);
    ASSERT_EQ(caller->handed.size(), 1u) << "the second load waited for the first";
    ASSERT_TRUE(caller->handed[0]);
    EXPECT_EQ(s.store->CachedBundle("level"), caller->handed[0]);
    s.rt.Step(2);
    EXPECT_EQ(caller->handed.size(), 1u);

    // A direct load of a cached name returns without calling its handler, so callers cannot rely
    // on the callback to obtain a bundle that is already there; CachedBundle gives it.
    s.store->LoadAssetBoundle("level", caller->Handler());
    EXPECT_EQ(caller->handed.size(), 1u);
    EXPECT_TRUE(s.Errors().empty());
}

TEST(AssetStore, ALoadWhoseCallerIsGoneIsFinishedByTheLoadWaitingForIt) {
    Store s;
    auto gone = MakeCaller();
    auto waiting = MakeCaller();
    gone->StartCoroutine(gone->LoadThenMark("one"));
    waiting->StartCoroutine(waiting->LoadThenMark("one"));
    // Destroys the first caller while its load is still pending. The waiting routine must then
    // complete the load itself, or it would wait for good and "one" would never be cached.
    Engine::GameObject::DestroyImmediate(Engine::MakeHandle(&gone->gameObject()));
    s.rt.Step();
    ASSERT_EQ(waiting->handed.size(), 1u);
    EXPECT_TRUE(waiting->handed[0]);
    EXPECT_EQ(s.store->CachedBundle("one"), waiting->handed[0]);
    EXPECT_TRUE(s.Errors().empty());
}

TEST(AssetStore, ABundleFetchedByUrlIsHandedOverButNotCached) {
    Store s;
    auto caller = MakeCaller();
    caller->StartCoroutine(caller->Fetch("file://" + s.content.streamingAssets() + "/one", "one"));
    s.rt.Step();
    ASSERT_EQ(caller->handed.size(), 1u);
    // The bundle is usable by whoever received it, though the store does not record its name.
    EXPECT_TRUE(caller->handed[0]->Contains("same"));
    EXPECT_FALSE(s.store->IsBundleCached("one"));

    // Names under .invalid are reserved and never resolve, so the request fails on any machine.
    // The handler is not called, and the count stays at 1.
    caller->StartCoroutine(caller->Fetch("https://example.invalid/one", "one"));
    s.rt.Step();
    EXPECT_EQ(caller->handed.size(), 1u);
    EXPECT_EQ(s.Errors().size(), 1u) << "only the request's own line; progress below 1 is silent";
}

TEST(AssetStore, CachedAssetsAreServedWhateverIsCacheAndKeepTheirType) {
    Store s;
    s.store->LoadAssetBoundle("level");
    // Weak pointers show who owns the asset. The returned shared pointer dies at the end of the
    // statement, so level_1 survives only through the store's cache, and level_2, read without
    // caching, is gone at once.
    std::weak_ptr<TextAsset> cached = s.store->LoadAsset<TextAsset>("level", "level_1", true);
    std::weak_ptr<TextAsset> uncached = s.store->LoadAsset<TextAsset>("level", "level_2", false);
    EXPECT_FALSE(cached.expired()) << "kept by the store";
    EXPECT_TRUE(uncached.expired()) << "nobody keeps an asset read without caching";
    // Once cached, the asset is returned as the same object even when the last argument is false:
    // that flag decides whether to store an asset, not whether to look in the cache.
    EXPECT_EQ(s.store->LoadAsset<TextAsset>("level", "level_1", false), cached.lock());
    EXPECT_EQ(s.store->LoadAsset<TextAsset>("level_1"), cached.lock());
    EXPECT_EQ(s.store->LoadAsset("level", "level_1", false), cached.lock());

    // level_1 is cached as a text, so asking for it as a template gives null without trying the
    // bundle again.
    EXPECT_FALSE(s.store->LoadAsset<Template>("level", "level_1"));
    EXPECT_FALSE(s.store->LoadAsset<Template>("level_1"));
    EXPECT_TRUE(s.Errors().empty()) << "a type mismatch of a cached asset is silent";
}

TEST(AssetStore, TheNameOnlyLookupSearchesBundlesInTheOrderTheyWereFirstNamed) {
    Store s;
    s.store->LoadAssetBoundle("one");
    s.store->LoadAssetBoundle("two");
    // "two" is named first, by an asset operation that caches nothing.
    s.store->LoadAsset<TextAsset>("two", "missing");
    // Drops the expected line about "missing". That failed lookup was made only to put "two" ahead
    // of "one" in the search order, although "one" was loaded first.
    s.Errors();
    s.store->LoadAssets<TextAsset>("one", true);
    s.store->LoadAssets<TextAsset>("two", true);
    EXPECT_EQ(s.store->LoadAsset<TextAsset>("same")->text(), "from two");
    // The search stops at the first table that holds the name. The entry in "two" is a text, so
    // the result is null, and the table of "one" is not tried.
    EXPECT_FALSE(s.store->LoadAsset<Template>("same")) << "the first table decides";
    EXPECT_TRUE(s.Errors().empty());
}

TEST(AssetStore, LoadAssetsGivesOnlyTheTypeAskedForInListingOrder) {
    Store s;
    s.store->LoadAssetBoundle("level");
    const auto texts = s.store->LoadAssets<TextAsset>("level");
    ASSERT_TRUE(texts);
    ASSERT_EQ(texts->size(), 2u);
    // The order is that of the archive entries, so level_1 comes before level_2.
    EXPECT_EQ((*texts)[0]->text(), "[1]");
    EXPECT_EQ((*texts)[1]->text(), "[2]");
    const auto templates = s.store->LoadAssets<Template>("level");
    ASSERT_EQ(templates->size(), 1u);
    EXPECT_EQ((*templates)[0]->name(), "notes");
    // No match gives an empty list, not null. The base type below matches all three entries: two
    // texts and one template.
    EXPECT_TRUE(s.store->LoadAssets<Engine::AudioClip>("level")->empty());
    EXPECT_EQ(s.store->LoadAssets<Asset>("level")->size(), 3u);
    // Nothing was cached: the table exists, but the name-only lookup finds nothing.
    EXPECT_FALSE(s.store->LoadAsset("level_1"));
    EXPECT_EQ(s.Errors().size(), 1u);
}

TEST(AssetStore, UnloadingForgetsTheCachedNamesButNotTheBundleName) {
    Store s;
    s.store->LoadAssetBoundle("level");
    s.store->LoadAssetBoundle("one");
    // Copying the list keeps the assets alive, so their destroyed flag can still be read after the
    // store lets go of them.
    auto levels = *s.store->LoadAssets<TextAsset>("level", true);
    // Covers three states: a bundle with cached assets, one loaded without an asset table, and a
    // name the store has never seen, which is skipped without an error line.
    s.store->UnloadAssets({"level", "one", "never-loaded"}, true, true);
    EXPECT_TRUE(levels[0]->destroyed());
    EXPECT_TRUE(s.store->CachedBundle("level")->unloaded());
    EXPECT_FALSE(s.store->CachedBundle("one")->unloaded()) << "no asset table: not unloaded";
    EXPECT_FALSE(s.store->LoadAsset<TextAsset>("level_1"));
    EXPECT_EQ(s.Errors(), std::vector<std::string>{"The asset named \"level_1\" is not loaded!"});
    // The name is still cached, so this load does nothing and the store keeps the unloaded bundle.
    s.store->LoadAssetBoundle("level");
    EXPECT_TRUE(s.store->CachedBundle("level")->unloaded()) << "not opened again";

    s.store->LoadAssetBoundle("two");
    auto same = s.store->LoadAsset<TextAsset>("two", "same", true);
    // With the default arguments the bundle's assets stay alive, so text held by a caller can
    // still be read.
    s.store->UnloadAsset("two");
    EXPECT_FALSE(same->destroyed());
    EXPECT_EQ(same->text(), "from two");
}

class SettingsProbe : public Asset {
public:
    static constexpr const char* kTypeName = "Test.SettingsProbe";
    // Has to be the same kind string that the test passes to AssetFormats::Register.
    static constexpr const char* kAssetKind = "settingsprobe";
    const char* kind() const override { return kAssetKind; }
    std::string text;
};

TEST(AssetStore, BuiltInResourcesByPathAndSettingsByClassName) {
    Store s;
    // The loader copies the file's bytes unparsed into text, so the check below compares the JSON
    // exactly as written.
    Engine::AssetFormats::Register("settingsprobe", {".settings.json"},
                                   [](const Engine::AssetSource& src, std::string&) {
                                       auto p = std::make_shared<SettingsProbe>();
                                       p->text = src.bytes;
                                       return std::shared_ptr<Asset>(p);
                                   });
    // No file exists yet, so the result is null, and no error is logged. The miss is not
    // remembered: the same call works once the file is there.
    EXPECT_FALSE(TOOLS::CustomAssetUtility::CreateScriptableAsset<SettingsProbe>());
    // The file is named after the class without the "Test." part of its type name.
    s.content.Resource("SettingsProbe.settings.json", "{\"key\": 1}");
    s.content.Resource("forms/hello.prefab.json", R"({"name": "Hello"})");
    s.content.Resource("notes.txt", "n");
    EXPECT_EQ(TOOLS::CustomAssetUtility::CreateScriptableAsset<SettingsProbe>()->text,
              "{\"key\": 1}");

    auto resources = TOOLS::ResourcesManager::GetInstance();
    auto hello = resources->LoadAsset("forms/hello", true);
    ASSERT_TRUE(hello);
    EXPECT_EQ(hello->name(), "Hello");
    EXPECT_NE(resources->LoadAsset("forms/hello", true), hello) << "a new instance each time";
    EXPECT_TRUE(resources->LoadResource<TextAsset>("notes", true));
    // The path was cached as a text by the line above, so asking for a template gives null in
    // silence.
    EXPECT_FALSE(resources->LoadResource<Template>("notes", true)) << "cached as text";
    EXPECT_TRUE(s.Errors().empty());
}

}  // namespace
