#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/backend/MixerOutput.h"
#include "support/LogCapture.h"

namespace {

void Put(std::string& bytes, std::uint32_t value, int size) {
    for (int i = 0; i < size; ++i) {
        bytes += static_cast<char>(value >> (8 * i));
    }
}

// A WAV file of 64-bit float samples: its headers read as a sound, but the mixer plays no such
// samples.
std::string Float64Wav() {
    const std::uint32_t frames = 800;
    std::string wav = "RIFF";
    Put(wav, 36 + frames * 8, 4);
    wav += "WAVEfmt ";
    Put(wav, 16, 4);
    Put(wav, 3, 2);  // IEEE float
    Put(wav, 1, 2);
    Put(wav, 8000, 4);
    Put(wav, 8000 * 8, 4);
    Put(wav, 8, 2);
    Put(wav, 64, 2);
    wav += "data";
    Put(wav, frames * 8, 4);
    wav += std::string(frames * 8, '\0');
    return wav;
}

}  // namespace

// On SDL's dummy sound device: a clip the mixer cannot decode is one error line, and silence
// without a word at every later play.
TEST(MixerOutput, AClipTheMixerCannotDecodeIsReportedOnce) {
    Testing::LogCapture log;
    const std::unique_ptr<Engine::MixerOutput> output = Engine::MixerOutput::Open();
    ASSERT_TRUE(output) << "SDL's dummy sound device opens";
    std::string error;
    const auto clip = Engine::AudioClip::Decode("float64", Float64Wav(), error);
    ASSERT_TRUE(clip) << error;
    for (int voice = 1; voice <= 3; ++voice) {
        EXPECT_LT(output->Start(voice, clip, false, 1.0f), 0);
    }
    ASSERT_EQ(log.errors().size(), 1u);
    EXPECT_EQ(log.errors()[0].rfind("Sound \"float64\" cannot be decoded: ", 0), 0u)
        << log.errors()[0];
}
