// The package stays small without losing anything the player sees or hears: the fonts keep the
// glyph of every character the game's texts use, and the music, compressed, still decodes to its
// whole length.
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_ttf.h>

#include <filesystem>
#include <set>

#include <nlohmann/json.hpp>

#include "engine/assets/AssetBundle.h"
#include "engine/assets/Resources.h"
#include "engine/audio/AudioClip.h"
#include "engine/backend/MixerOutput.h"
#include "engine/core/Application.h"
#include "engine/host/EngineTypes.h"
#include "engine/ui/Font.h"
#include "support/Files.h"
#include "support/LogCapture.h"
#include "support/Process.h"
#include "support/TempDir.h"

namespace {

namespace fs = std::filesystem;

// The whole fonts that the cut ones are measured against. They are read from these fixed system
// paths, so the machine running the tests must have them installed.
constexpr const char* kSystemCjkFont = "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc";
constexpr const char* kSystemLatinFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";

// The code points of a UTF-8 text.
std::set<char32_t> CodePoints(const std::string& text) {
    std::set<char32_t> out;
    for (std::size_t i = 0; i < text.size();) {
        const auto b = static_cast<unsigned char>(text[i]);
        // The lead byte gives the length, and the mask keeps its payload bits. For U+0416, bytes
        // D0 96, n is 2 and the mask 0x1f, leaving 0x10; shifting by 6 and adding 0x16 gives
        // 0x416. The text is taken to be valid UTF-8.
        const int n = b < 0x80 ? 1 : b < 0xe0 ? 2 : b < 0xf0 ? 3 : 4;
        char32_t c = n == 1 ? b : b & (0x7f >> n);
        // The second condition stops a sequence cut short by the end of the text from being read
        // past its last byte.
        for (int k = 1; k < n && i + static_cast<std::size_t>(k) < text.size(); ++k) {
            c = (c << 6) |
                (static_cast<unsigned char>(text[i + static_cast<std::size_t>(k)]) & 0x3f);
        }
        out.insert(c);
        i += static_cast<std::size_t>(n);
    }
    return out;
}

// Walks arrays and objects to any depth. Iterating an object yields its values, so keys are not
// collected, and numbers and booleans add nothing.
void CollectStrings(const nlohmann::json& j, std::set<char32_t>& out) {
    if (j.is_string()) {
        const std::set<char32_t> points = CodePoints(j.get<std::string>());
        out.insert(points.begin(), points.end());
    } else if (j.is_structured()) {
        for (const auto& item : j) {
            CollectStrings(item, out);
        }
    }
}

// Every character of the texts of the content folder: string tables, scenes, templates.
std::set<char32_t> TextCharacters() {
    std::set<char32_t> out;
    // Each string value counts, including names and paths that are never drawn, so the set may be
    // larger than what the player reads but does not miss a text stored in these files.
    for (const char* folder : {"resources", "scenes", "templates"}) {
        for (const auto& item :
             fs::recursive_directory_iterator(fs::path(FACETS_SOURCE_DIR) / "content" / folder)) {
            if (item.path().extension() == ".json") {
                CollectStrings(nlohmann::json::parse(Testing::Files::Read(item.path())), out);
            }
        }
    }
    return out;
}

// A font opened by SDL_ttf, as the game's text rasteriser opens it.
class OpenFont {
public:
    // SDL reads the font from the memory it is given without copying it, so the object keeps its
    // own copy of the bytes for as long as the font is open.
    explicit OpenFont(const std::string& bytes) : bytes_(bytes) {
        if (TTF_WasInit() == 0) {
            TTF_Init();
        }
        // The 1 makes SDL_ttf close the stream itself, even when opening fails. The size of 32 has
        // no bearing on which glyphs exist.
        font_ = TTF_OpenFontRW(SDL_RWFromConstMem(bytes_.data(), static_cast<int>(bytes_.size())),
                               1, 32);
    }
    ~OpenFont() {
        if (font_) {
            TTF_CloseFont(font_);
        }
    }
    // A copy would close the same font twice.
    OpenFont(const OpenFont&) = delete;
    OpenFont& operator=(const OpenFont&) = delete;
    explicit operator bool() const { return font_ != nullptr; }
    // Needs an open font, so the tests assert the object before asking. SDL_ttf answers with a
    // glyph index, and 0 means the font has no such glyph.
    bool Has(char32_t c) const { return TTF_GlyphIsProvided32(font_, c) != 0; }

private:
    std::string bytes_;
    TTF_Font* font_ = nullptr;
};

class Package : public ::testing::Test {
protected:
    void SetUp() override {
        // A skip here also keeps the test body from running. TearDown still runs, and only resets
        // the settings and the cache.
        if (!fs::exists(std::string(FACETS_BUILD_DIR) + "/StreamingAssets/Linux")) {
            GTEST_SKIP() << "this build makes no content (FACETS_BUILD_CONTENT is off)";
        }
        Engine::Application::Settings settings;
        settings.contentPath = FACETS_BUILD_DIR;
        Engine::Application::Configure(settings);
        Engine::Resources::ClearCache();
        // The types must be known before a test loads a font or a clip.
        Engine::RegisterEngineTypes();
    }
    void TearDown() override {
        Engine::Application::Configure({});
        Engine::Resources::ClearCache();
    }
    Testing::LogCapture log;
};

TEST_F(Package, BothFontsHaveTheGlyphOfEveryCharacterTheTextsUseAndLittleElse) {
    struct Shipped {
        const char* resource;
        const char* system;  // the whole font it was cut from
        char32_t unused;     // a character the font has and no text uses
        std::size_t shrink;  // at least this many times smaller
    };
    // The last number is a size limit: at 20, a whole font of 1,000,000 bytes must ship in fewer
    // than 50,000, and at 5 in fewer than 200,000.
    const Shipped fonts[] = {{"fonts/wqy-microhei", kSystemCjkFont, U'\u9f99', 20},
                             {"fonts/DejaVuSans-Bold", kSystemLatinFont, U'\u0416', 5}};
    std::set<char32_t> characters = TextCharacters();
    int chinese = 0;
    for (const char32_t c : characters) {
        // Adds 1 for each code point in the main block of Chinese characters. The check on the
        // total stops the glyph loop from passing merely because no texts were found.
        chinese += c >= 0x4e00 && c <= 0x9fff;
    }
    EXPECT_GT(chinese, 100) << "the texts hold the Chinese strings";
    for (char32_t c = '0'; c <= '9'; ++c) {
        characters.insert(c);  // numbers are formatted into texts at run time
    }
    for (const Shipped& f : fonts) {
        SCOPED_TRACE(f.resource);
        const auto shipped = Engine::Resources::Load<Engine::Font>(f.resource);
        ASSERT_TRUE(shipped);
        const std::string whole = Testing::Files::Read(f.system);
        // Multiplying the small size avoids the rounding that dividing the large one would bring.
        EXPECT_LT(shipped->data().size() * f.shrink, whole.size()) << "the font is not cut down";
        const OpenFont subset(shipped->data());
        const OpenFont original(whole);
        ASSERT_TRUE(subset);
        ASSERT_TRUE(original);
        for (const char32_t c : characters) {
            // Asks of the cut font only what its whole font could give: the Latin font is not
            // blamed for Chinese characters it never had.
            if (original.Has(c)) {
                EXPECT_TRUE(subset.Has(c)) << "U+" << std::hex << static_cast<unsigned>(c);
            }
        }
        // Guards the table above. Once a text uses this character, the cut font rightly keeps it,
        // and another unused one must be chosen.
        ASSERT_EQ(characters.count(f.unused), 0u);
        EXPECT_TRUE(original.Has(f.unused));
        EXPECT_FALSE(subset.Has(f.unused));
    }
}

TEST_F(Package, TheMusicIsOggVorbisAndDecodesToItsWholeLength) {
    const auto audio = Engine::AssetBundle::LoadFromStreamingAssets("audio");
    ASSERT_TRUE(audio);
    const auto music = audio->LoadAsset<Engine::AudioClip>("music");
    ASSERT_TRUE(music);
    EXPECT_EQ(music->encoding(), Engine::AudioClip::Encoding::OggVorbis);
    // Eight bars of four beats at 96 beats a minute.
    EXPECT_EQ(music->samples(), 20u * 22050u);
    // 32 beats at 96 a minute last 20 seconds, which at 22050 samples a second makes 441,000
    // samples.
    EXPECT_FLOAT_EQ(music->length(), 20.0f);
    // As plain 16-bit samples even a single channel would take 882,000 bytes, so this limit holds
    // only for compressed data.
    EXPECT_LT(music->data().size(), 200'000u);

    std::unique_ptr<Engine::MixerOutput> mixer = Engine::MixerOutput::Open();
    // Comes after the checks that need no sound device, so those still run, and can still fail, on
    // a machine without one.
    if (!mixer) {
        GTEST_SKIP() << "no sound device (run with SDL_AUDIODRIVER=dummy)";
    }
    // A negative channel means that the clip could not be started. Stop is given the same first
    // argument and the channel returned here.
    const int channel = mixer->Start(1, music, false, 1.0f);
    EXPECT_GE(channel, 0) << "the mixer cannot decode the music";
    mixer->Stop(1, channel);
    EXPECT_TRUE(log.errors().empty());
}

// The content builder on a small recipe: a font cut to the characters of some texts, and a
// sound written as Ogg Vorbis.
TEST(ContentBuilderPackage, CutsAFontToTheCharactersOfItsTextsAndEncodesOggVorbis) {
    const Testing::TempDir dir;
    // The raw string is broken off to insert the system font's path. The subset names a folder,
    // not a file.
    dir.Write("content/bundles.json", R"({
      "bundles": [{"name": "audio", "entries": [{"sounds": "sounds.json"}]}],
      "resources": [{"font": ")" + std::string(kSystemLatinFont) +
                                          R"(", "into": "fonts", "subset": ["strings"]}]
    })");
    dir.Write("content/strings/a.json", R"({"key": "Жук"})");
    // Lies one folder deeper and holds a bare array, so its character survives only if the builder
    // searches subfolders and reads more than objects.
    dir.Write("content/strings/more/b.json", R"(["ẞ"])");
    dir.Write("content/sounds.json", R"({"sounds": [{"name": "tone", "format": "ogg",
      "quality": 0.1, "layers": [{"frequency": 440, "duration": 1.5}]}]})");
    const std::string out = dir.str() + "/out";
    const auto r = Testing::RunProcess(FACETS_CONTENT_BUILDER,
                                       {"--content", dir.str() + "/content", "--out", out});
    // Fatal, because the files read below exist only if the builder succeeded. Its error output
    // explains a failure.
    ASSERT_EQ(r.exitCode, 0) << r.err;

    const std::string cut = Testing::Files::Read(out + "/Resources/fonts/DejaVuSans-Bold.ttf");
    const std::string whole = Testing::Files::Read(kSystemLatinFont);
    EXPECT_LT(cut.size() * 4, whole.size());
    const OpenFont font(cut);
    ASSERT_TRUE(font);
    // The first four come from the two texts. A, 7 and é are in neither, so the builder has to
    // keep them without being asked.
    for (const char32_t kept : {U'Ж', U'у', U'к', U'ẞ', U'A', U'7', U'é'}) {
        EXPECT_TRUE(font.Has(kept)) << "U+" << std::hex << static_cast<unsigned>(kept);
    }
    // The first of these is Cyrillic like the kept Ж, which shows that the cut goes by character
    // and not by whole script.
    for (const char32_t gone : {U'Д', U'Ω', U'€'}) {
        EXPECT_FALSE(font.Has(gone)) << "U+" << std::hex << static_cast<unsigned>(gone);
    }

    Engine::RegisterEngineTypes();
    Testing::LogCapture log;
    const auto audio = Engine::AssetBundle::LoadFromFile(out + "/StreamingAssets/audio");
    ASSERT_TRUE(audio);
    // The stored name carries the format as its extension, yet the clip is loaded below by its
    // bare name.
    EXPECT_EQ(audio->GetAllAssetNames(), std::vector<std::string>{"tone.ogg"});
    const auto tone = audio->LoadAsset<Engine::AudioClip>("tone");
    ASSERT_TRUE(tone);
    EXPECT_EQ(tone->encoding(), Engine::AudioClip::Encoding::OggVorbis);
    // 1.5 seconds at 22050 samples a second is 33,075, and the encoded sound is expected to hold
    // one more, 33,076.
    EXPECT_EQ(tone->samples(), static_cast<std::uint64_t>(1.5 * 22050) + 1);
    EXPECT_TRUE(log.errors().empty());
}

TEST(ContentBuilderPackage, RecipeErrorsOfSubsetsAndFormatsNameTheProblem) {
    struct Case {
        std::string bundles;
        std::string message;
    };
    // The recipe up to the value of "subset". Each font case appends its own value and the closing
    // brackets.
    const std::string font = std::string(R"({"bundles": [], "resources": [{"font": ")") +
                             kSystemLatinFont + R"(", "subset": )";
    const std::vector<Case> cases = {
        {font + R"("strings"}]})", "\"subset\" is a list of files and folders"},
        {font + R"(["nothere"]}]})", "\"subset\" names \"nothere\", which does not exist"},
        {font + R"(["empty"]}]})", "\"subset\" holds no JSON file"},
        {R"({"bundles": [{"name": "a", "entries": [{"sounds": "flac.json"}]}]})",
         "sound \"s\": unknown \"format\" \"flac\" (wav or ogg)"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.message);
        // Each case gets a fresh folder with the same helper files, so the recipe is the only
        // thing that differs between them.
        const Testing::TempDir dir;
        dir.Write("content/bundles.json", k.bundles);
        // Makes the folder exist while holding no JSON, which separates the "holds no JSON file"
        // error from the "does not exist" one.
        dir.Write("content/empty/readme.txt", "no JSON here");
        dir.Write("content/flac.json", R"({"sounds": [{"name": "s", "format": "flac",
          "layers": [{"frequency": 440, "duration": 0.1}]}]})");
        const auto r =
            Testing::RunProcess(FACETS_CONTENT_BUILDER,
                                {"--content", dir.str() + "/content", "--out", dir.str() + "/o"});
        // Exactly 1, not just any failure, so a crash is not taken for a reported recipe error.
        EXPECT_EQ(r.exitCode, 1);
        EXPECT_NE(r.err.find(k.message), std::string::npos) << r.err;
    }
}

}  // namespace
