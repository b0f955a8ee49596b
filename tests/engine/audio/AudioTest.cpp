/*
 * Checks sound from file bytes to playback. WAV and hand-built Ogg bytes go through
 * AudioClip::Decode, and clips are given to sources on game objects whose runtime is stepped by
 * hand, so playback is measured in game time. Without a sound device a voice lasts for its clip's
 * length in that time; with one attached the device's channel decides, which the last test shows
 * with a fake device. Each playback test makes its TestRuntime before the objects that play in it.
 */
#include <gtest/gtest.h>

#include <map>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioOutput.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/scene/GameObject.h"
#include "support/TestRuntime.h"
#include "support/ZipBuilder.h"

namespace {

using Engine::AudioClip;
using Engine::AudioSource;

// Decodes a generated WAV under the given name. A failed decode is reported with its reason, but
// EXPECT does not stop the test, so the caller then gets a null clip.
std::shared_ptr<AudioClip> Clip(const std::string& name, double seconds) {
    std::string error;
    auto clip = AudioClip::Decode(name, Testing::MakeWav(seconds), error);
    EXPECT_TRUE(clip) << error;
    return clip;
}

// Writes v at offset at, lowest byte first, as WAV and Ogg headers store numbers: 44100 (0xAC44)
// becomes 44 AC 00 00. It overwrites, so s must already hold at + 4 bytes.
void Put32(std::string& s, std::size_t at, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) {
        s[at + i] = static_cast<char>((v >> (8 * i)) & 0xff);
    }
}

// One Ogg page: header, one segment per 255 bytes of the packet.
std::string OggPage(std::uint64_t granule, std::uint32_t serial, const std::string& packet) {
    std::string page = "OggS";
    page += '\0';
    page += '\0';
    for (int i = 0; i < 8; ++i) {
        page += static_cast<char>((granule >> (8 * i)) & 0xff);
    }
    // Room for the serial (offsets 14 to 17), the page number and the checksum. Put32 then fills
    // in the serial; the other two stay zero.
    page.append(12, '\0');
    Put32(page, 14, serial);
    // One segment, whose size is a single byte, so the packet must stay under 255 bytes: a size of
    // 255 would mean that the packet goes on.
    page += static_cast<char>(1);
    page += static_cast<char>(packet.size());
    return page + packet;
}

TEST(AudioClip, ReadsFormatAndLengthFromTheHeaders) {
    std::string error;
    auto stereo = AudioClip::Decode("s", Testing::MakeWav(1.5, 22050, 2), error);
    ASSERT_TRUE(stereo) << error;
    EXPECT_EQ(stereo->channels(), 2);
    EXPECT_EQ(stereo->frequency(), 22050);
    // Samples are counted per channel: 1.5 s x 22050 = 33075, not doubled for stereo.
    EXPECT_EQ(stereo->samples(), 33075u);
    EXPECT_FLOAT_EQ(stereo->length(), 1.5f);

    // A Vorbis identification header of 30 bytes: a 7-byte mark, 4 of version, the channel count
    // at offset 11 and the rate at 12. The last 14 bytes are bit rates, block sizes and the
    // framing bit, left zero here.
    std::string vorbis("\x01vorbis", 7);
    vorbis.append(4, '\0');
    vorbis += static_cast<char>(2);
    vorbis.append(4, '\0');
    Put32(vorbis, 12, 44100);
    vorbis.append(14, '\0');
    // The length comes from the last page with a real granule position: 88200 / 44100 Hz = 2 s. A
    // granule of all ones means that no packet ends on the page, so the tail page must not count.
    const std::string ogg = OggPage(0, 7, vorbis) + OggPage(~0ull, 7, "mid") +
                            OggPage(88200, 7, "audio") + OggPage(~0ull, 7, "tail");
    auto music = AudioClip::Decode("m", ogg, error);
    ASSERT_TRUE(music) << error;
    EXPECT_EQ(music->encoding(), AudioClip::Encoding::OggVorbis);
    EXPECT_FLOAT_EQ(music->length(), 2.0f);

    const std::string wav = Testing::MakeWav(0.1);
    // Offset 34 holds the bits per sample, and the first 36 bytes of a plain WAV end just before
    // its data chunk.
    std::string twelveBits = wav;
    twelveBits[34] = 12;
    std::string cutData = wav.substr(0, wav.size() - 10);
    std::string noData = wav.substr(0, 36);
    for (const std::string& bad :
         {twelveBits, cutData, noData, std::string("RIFF"), std::string("OggS"),
          OggPage(0, 1, "\x01opus-ish"), std::string("ID3 mp3")}) {
        // Emptied each round, or the message of the previous bad input would hide a refusal that
        // gives no reason.
        error.clear();
        EXPECT_FALSE(AudioClip::Decode("bad", bad, error));
        EXPECT_FALSE(error.empty());
    }
}

TEST(AudioSource, PlaysForTheClipsLengthInGameTime) {
    Testing::TestRuntime rt;
    auto source = Engine::GameObject::Create("s")->AddComponent<AudioSource>();
    source->SetClip(Clip("beep", 0.5));
    EXPECT_FALSE(source->isPlaying());
    source->Play();
    EXPECT_TRUE(source->isPlaying());
    rt.StepSeconds(0.45);
    EXPECT_TRUE(source->isPlaying());
    EXPECT_NEAR(source->time(), 0.45, 0.02);
    rt.StepSeconds(0.1);
    EXPECT_FALSE(source->isPlaying());

    source->SetLoop(true);
    source->Play();
    // 3.1 s is six full rounds of 0.5 s and 0.1 s of the seventh.
    rt.StepSeconds(3.1);
    EXPECT_TRUE(source->isPlaying());
    EXPECT_NEAR(source->time(), 0.1, 0.02) << "a looping clip starts over";
    source->Stop();
    EXPECT_FALSE(source->isPlaying());

    source->SetLoop(false);
    source->Play();
    rt.StepSeconds(0.3);
    // 0.3 s + 0.3 s is past the clip's 0.5 s, so the source can still be playing at the end only
    // if this second Play put the time back to zero.
    source->Play();
    EXPECT_NEAR(source->time(), 0.0, 1e-6) << "Play restarts from the beginning";
    rt.StepSeconds(0.3);
    EXPECT_TRUE(source->isPlaying());

    source->SetClip(nullptr);
    source->Play();
    EXPECT_FALSE(source->isPlaying()) << "no clip: silent";
}

TEST(AudioSource, StopsWhenDisabledOrDestroyedAndClampsItsVolume) {
    Testing::TestRuntime rt;
    auto& audio = rt.runtime().Service<Engine::AudioSystem>();
    EXPECT_FALSE(audio.hasSoundDevice());
    auto object = Engine::GameObject::Create("s");
    auto source = object->AddComponent<AudioSource>();
    source->SetClip(Clip("music", 5.0));
    source->SetLoop(true);
    source->Play();
    source->SetVolume(1.5f);
    EXPECT_EQ(source->volume(), 1.0f);
    source->SetVolume(-2.0f);
    EXPECT_EQ(source->volume(), 0.0f);
    ASSERT_EQ(audio.Playing().size(), 1u);
    EXPECT_EQ(audio.Playing()[0].clip, "music");
    EXPECT_EQ(audio.Playing()[0].volume, 0.0f) << "muted still plays";

    source->SetEnabled(false);
    EXPECT_FALSE(source->isPlaying());
    // Set while the source is disabled, so the clip starts at SetEnabled(true), not at this call.
    source->SetPlayOnAwake(true);
    source->SetEnabled(true);
    EXPECT_TRUE(source->isPlaying()) << "play on awake starts the clip when enabled";

    Engine::GameObject::Destroy(object);
    rt.Step();
    EXPECT_TRUE(audio.Playing().empty());
}

TEST(AudioSource, PlayClipAtPointRemovesItsObjectAfterTheClip) {
    Testing::TestRuntime rt;
    AudioSource::PlayClipAtPoint(Clip("coin", 0.2), {1, 2, 0});
    auto shot = Engine::GameObject::Find("One shot audio");
    ASSERT_TRUE(shot);
    EXPECT_EQ(shot->transform().position().x, 1.0f);
    EXPECT_TRUE(shot->GetComponent<AudioSource>()->isPlaying());
    rt.StepSeconds(0.25);
    // The handle itself turns false once its object is destroyed; 0.25 s is just past the clip's
    // 0.2 s.
    EXPECT_FALSE(shot);
}

// A sound device whose channels the test ends and watches.
class FakeDevice : public Engine::AudioOutput {
public:
    // Kept outside the device because the audio system takes ownership of the device, while the
    // test still has to end its channels and read the flag.
    struct State {
        std::map<int, bool> playing;  // by channel
        bool paused = false;
    };
    explicit FakeDevice(State& state) : state_(state) {}
    int Start(int, const std::shared_ptr<AudioClip>&, bool, float) override {
        // Entries are never erased, so the map's size is a fresh number: the first sound gets
        // channel 0, the next one 1.
        const int channel = static_cast<int>(state_.playing.size());
        state_.playing[channel] = true;
        return channel;
    }
    void Stop(int, int channel) override { state_.playing[channel] = false; }
    void SetVolume(int, int, float) override {}
    // A channel without an entry makes at() throw, so a wrong number shows up instead of passing
    // for a silent channel.
    bool IsPlaying(int, int channel) const override { return state_.playing.at(channel); }
    void SetPaused(bool paused) override { state_.paused = paused; }

private:
    State& state_;
};

TEST(AudioSystem, WithADeviceAVoicePlaysAsLongAsItsChannelAndTheBackgroundPausesIt) {
    FakeDevice::State device;  // outlives the run, whose audio system holds the device
    Testing::TestRuntime rt;
    Engine::AudioSystem& audio = rt.runtime().Service<Engine::AudioSystem>();
    audio.AttachSoundDevice(std::make_unique<FakeDevice>(device));
    auto source = Engine::GameObject::Create("s")->AddComponent<AudioSource>();
    source->SetClip(Clip("beep", 10.0));
    source->Play();
    rt.Step();
    EXPECT_TRUE(source->isPlaying());
    // A long frame: the mixer is done with the clip while little game time has passed.
    device.playing[0] = false;
    EXPECT_FALSE(source->isPlaying()) << "the channel, not game time, tells";
    EXPECT_TRUE(audio.Playing().empty());

    source->Play();
    // Pausing sets the device's flag and leaves the channel entries alone, so the sound started
    // just above still counts as playing.
    rt.runtime().SetApplicationPaused(true);
    EXPECT_TRUE(device.paused);
    EXPECT_TRUE(source->isPlaying()) << "a paused channel still holds its sound";
    rt.runtime().SetApplicationPaused(false);
    EXPECT_FALSE(device.paused);
}

}  // namespace
