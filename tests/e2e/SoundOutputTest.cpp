#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <vector>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "support/Files.h"
#include "support/Process.h"
#include "support/TempDir.h"

// What the game really plays, heard through SDL's disk audio driver: a windowed run (on SDL's
// dummy video driver) writes every sample its mixer makes to a file, 16-bit stereo at 44.1 kHz.
// These runs go at the speed of real time, a few seconds each.

namespace {

namespace fs = std::filesystem;

constexpr int kSamplesPerSecond = 44100 * 2;

bool HasContent() {
    return fs::exists(fs::path(FACETS_BUILD_DIR) / "StreamingAssets" / "Linux");
}

class SoundOutput : public ::testing::Test {
protected:
    void SetUp() override {
        if (!HasContent()) {
            GTEST_SKIP() << "this build makes no content";
        }
    }

    // Runs the game in a window for that many frames (the cover plays its music from its first
    // frame on) and returns the samples it played.
    std::vector<std::int16_t> Hear(int frames, const std::string& script = "") {
        const fs::path out = data_.path() / "sound.raw";
        std::vector<std::string> args = {"SDL_VIDEODRIVER=dummy",
                                         "SDL_AUDIODRIVER=disk",
                                         "SDL_DISKAUDIOFILE=" + out.string(),
                                         Testing::FacetsExecutable(),
                                         "--frames",
                                         std::to_string(frames),
                                         "--data",
                                         data_.str()};
        if (!script.empty()) {
            data_.Write("script.jsonl", script);
            args.insert(args.end(), {"--script", data_.str() + "/script.jsonl"});
        }
        const auto r = Testing::RunProcess("/usr/bin/env", args);
        EXPECT_EQ(r.exitCode, 0) << r.err;
        const auto summary = nlohmann::json::parse(r.out, nullptr, false);
        EXPECT_EQ(summary["scene"], "CoverScene") << r.err;
        EXPECT_EQ(summary["errors"], 0) << r.err;
        const std::string bytes = Testing::Files::Read(out);
        std::vector<std::int16_t> samples(bytes.size() / 2);
        std::memcpy(samples.data(), bytes.data(), samples.size() * 2);
        return samples;
    }

    static std::size_t Loud(const std::vector<std::int16_t>& samples, std::size_t from = 0) {
        std::size_t n = 0;
        for (std::size_t i = from; i < samples.size(); ++i) {
            n += samples[i] > 64 || samples[i] < -64 ? 1 : 0;
        }
        return n;
    }

    Testing::TempDir data_;
};

TEST_F(SoundOutput, MusicOnIsHeard) {
    const std::vector<std::int16_t> samples = Hear(180);
    ASSERT_GT(samples.size(), static_cast<std::size_t>(kSamplesPerSecond)) << "three seconds ran";
    EXPECT_GT(Loud(samples), static_cast<std::size_t>(kSamplesPerSecond / 4));
}

TEST_F(SoundOutput, MusicOffIsSilence) {
    data_.Write("gd.json",
                R"({"Coin":100,"MusicEnable":false,"SoundEnable":true,"Level":1,"LoginDate":0,)"
                R"("SignInDays":0,"SignInProgress":0,"HasAds":true,"VideoTime":0})");
    const std::vector<std::int16_t> samples = Hear(180);
    ASSERT_GT(samples.size(), static_cast<std::size_t>(kSamplesPerSecond));
    EXPECT_EQ(Loud(samples), 0u);
}

TEST_F(SoundOutput, TheBackgroundPausesTheMusic) {
    // Music from the cover on, then two and a half seconds in the background: the last second
    // of the file is silent, and nothing of the music was lost before.
    const std::vector<std::int16_t> samples = Hear(240, R"({"frame": 90, "app": "background"})");
    ASSERT_GT(samples.size(), static_cast<std::size_t>(2 * kSamplesPerSecond));
    EXPECT_GT(Loud(samples), static_cast<std::size_t>(kSamplesPerSecond / 8));
    EXPECT_EQ(Loud(samples, samples.size() - kSamplesPerSecond), 0u);
}

}  // namespace
