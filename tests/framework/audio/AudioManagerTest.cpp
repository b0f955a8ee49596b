/*
 * Checks the audio manager, and the components that drive it, by playing short generated sounds
 * and moving the clock forward. The Audio fixture loads a bundle of clips through the asset store
 * and then gives the manager that bundle's name, which it needs before it can find a clip. The
 * tests cover the fixed music and sound players, the numbered pool, the named players and one-shot
 * sounds. StepSeconds lets clips run out, so whether a player counts as idle or busy follows from
 * the clip lengths set in the fixture.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSystem.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "framework/FrameworkTypes.h"
#include "framework/assets/AssetBoundleManager.h"
#include "framework/audio/AudioButtonPlayer.h"
#include "framework/audio/AudioManager.h"
#include "framework/audio/AudioPlayer.h"
#include "support/ContentDir.h"
#include "support/LogCapture.h"
#include "support/TestRuntime.h"

namespace {

using Engine::AudioSource;
using Testing::ZipBuilder;
using TOOLS::AudioManager;

// A run whose audio bundle "audio" is loaded and named on the audio manager.
struct Audio {
    Testing::ContentDir content;
    Testing::TestRuntime rt;
    Testing::LogCapture log;
    Engine::Handle<AudioManager> audio;

    // Passing false leaves the bundle loaded but unnamed on the manager, for the test of the
    // missing name.
    explicit Audio(bool nameTheBundle = true) {
        // The tests lean on these lengths: for example, "short" at 0.1 has ended after a 0.2
        // second step, while "long" at 2.0 is still playing. Changing one can turn an idle player
        // into a busy one. The last entry cannot be decoded.
        content.Bundle("audio", ZipBuilder()
                                    .Add("Popping.wav", Testing::MakeWav(0.3))
                                    .Add("click.wav", Testing::MakeWav(0.2))
                                    .Add("music.wav", Testing::MakeWav(4.0))
                                    .Add("long.wav", Testing::MakeWav(2.0))
                                    .Add("short.wav", Testing::MakeWav(0.1))
                                    .Add("broken.wav", "RIFF\x10\0\0\0WAVEfmt \x40\0\0\0junk"));
        TOOLS::AssetBoundleManager::GetInstance()->LoadAssetBoundle("audio");
        audio = AudioManager::GetInstance();
        if (nameTheBundle) {
            audio->SetAudioAbName("audio");
        }
    }
    // Gives a readable word when the player has no clip, so tests can compare names without
    // testing for null first.
    std::string ClipOf(const Engine::Handle<AudioSource>& player) const {
        return player->clip() ? player->clip()->name() : "<none>";
    }
    std::vector<std::string> Errors() {
        auto lines = log.errors();
        log.Clear();
        return lines;
    }
};

TEST(AudioManager, MakesItsTwoPlayersUnderTheManagerGroup) {
    Audio a;
    auto group = Engine::GameObject::Find("_ManagerGroup");
    ASSERT_TRUE(group);
    for (const char* name : {"_MusicPlayer", "_SoundPlayer"}) {
        auto child = group->transform().Find(name);
        ASSERT_TRUE(child) << name;
        EXPECT_FALSE(child->gameObject().GetComponent<AudioSource>()->playOnAwake());
    }
    // Compares addresses, to show that the manager hands out the very object found under the group
    // and not a second player of the same kind.
    EXPECT_EQ(&a.audio->MusicPlayer()->gameObject(),
              &group->transform().Find("_MusicPlayer")->gameObject());
}

TEST(AudioManager, ASecondEffectCutsTheFirstAndMusicRestarts) {
    Audio a;
    a.audio->PlaySound("Popping");
    // "Popping" lasts 0.3, so it still has about 0.2 seconds to run when "click" starts. Had it
    // not been cut off, two sounds would be playing.
    a.rt.StepSeconds(0.1);
    a.audio->PlaySound("click");
    EXPECT_EQ(a.ClipOf(a.audio->SoundPlayer()), "click");
    EXPECT_TRUE(a.audio->SoundPlayer()->isPlaying());
    const auto playing = a.rt.runtime().Service<Engine::AudioSystem>().Playing();
    ASSERT_EQ(playing.size(), 1u) << "effects do not overlap on the sound player";
    EXPECT_EQ(playing[0].clip, "click");
    // Longer than the 0.2 seconds of "click", which does not loop, so the player falls silent.
    a.rt.StepSeconds(0.25);
    EXPECT_FALSE(a.audio->SoundPlayer()->isPlaying());

    a.audio->PlayMusic("music");
    EXPECT_TRUE(a.audio->MusicPlayer()->loop());
    a.rt.StepSeconds(1.0);
    EXPECT_NEAR(a.audio->MusicPlayer()->time(), 1.0f, 0.02f);
    a.audio->PlayMusic("music");
    EXPECT_NEAR(a.audio->MusicPlayer()->time(), 0.0f, 1e-6f) << "the same clip starts over";
    // Ten seconds is well past the 4 second clip, so only looping keeps the music going.
    a.rt.StepSeconds(10.0);
    EXPECT_TRUE(a.audio->MusicPlayer()->isPlaying());
    EXPECT_TRUE(a.Errors().empty());
}

TEST(AudioManager, MusicGoesOnAcrossASceneLoad) {
    Audio a;
    a.rt.AddScene("Next", R"({"objects": [{"name": "Thing"}]})");
    a.audio->PlayMusic("music");
    a.rt.runtime().scenes().LoadScene("Next");
    a.rt.Step(3);
    // Finding the new scene's object proves that the load took place; without it, music still
    // playing would show nothing.
    ASSERT_TRUE(Engine::GameObject::Find("Thing"));
    EXPECT_TRUE(a.audio->MusicPlayer()->isPlaying());
}

TEST(AudioManager, VolumesClampOnTheFixedPlayersOnly) {
    Audio a;
    // A player from outside the fixed pair, set to 0.5 so that any change made by the two volume
    // calls would show.
    auto pooled = a.audio->CreateAudioPlayer();
    pooled->SetVolume(0.5f);
    // Values are held to the range 0 to 1: 1.5 becomes 1, -2 becomes 0 and 0.25 stays. NaN, which
    // a plain comparison would not catch, ends up as 1.
    const std::vector<std::pair<float, float>> cases = {
        {1.5f, 1.0f}, {-2.0f, 0.0f}, {0.25f, 0.25f}, {NAN, 1.0f}, {0.0f, 0.0f}};
    for (const auto& [given, set] : cases) {
        a.audio->SetMusicVolume(given);
        a.audio->SetSoundVolume(given);
        EXPECT_EQ(a.audio->MusicPlayer()->volume(), set) << given;
        EXPECT_EQ(a.audio->SoundPlayer()->volume(), set) << given;
    }
    EXPECT_EQ(pooled->volume(), 0.5f);

    a.audio->SetMusicVolume(0.0f);
    a.audio->PlayMusic("music");
    EXPECT_TRUE(a.audio->MusicPlayer()->isPlaying()) << "muted music still runs";
}

TEST(AudioManager, TheNumberedPoolReusesIdlePlayersInListOrder) {
    Audio a;
    a.audio->PlayMultipleClip("short");
    a.audio->PlayMultipleClip("long");
    // A reference to the manager's own list, so its size and entries follow the later calls
    // without being fetched again.
    auto& players = a.audio->GetMultipleAudioPlayers();
    ASSERT_EQ(players.size(), 2u);
    // "short" has ended and "long" has not, so the first player is idle and the second busy. The
    // next clip takes the first; the one after finds both busy and adds a third, numbered 2
    // because counting starts at 0.
    a.rt.StepSeconds(0.2);
    a.audio->PlayMultipleClip("long");
    ASSERT_EQ(players.size(), 2u) << "the idle first player was reused";
    EXPECT_EQ(a.ClipOf(players[0]), "long");
    a.audio->PlayMultipleClip("long");
    ASSERT_EQ(players.size(), 3u);
    EXPECT_EQ(players[2]->gameObject().name(), "_AudioClipPlayer_2");
    EXPECT_TRUE(players[2]->gameObject().transform().parent());

    // The clip is missing, so no player is added for it, although all three are busy.
    a.audio->PlayMultipleClip("no such clip");
    EXPECT_EQ(players.size(), 3u);
    EXPECT_EQ(a.Errors(), std::vector<std::string>{"The asset named \"no such clip\" is NULL!"});

    a.audio->ClearMultipleAudioPlayer();
    EXPECT_TRUE(players.empty());
    // The list is emptied at once. The step lets the old players go before new ones are counted,
    // so the check at the end finds one sound playing, and numbering starts again at 0.
    a.rt.Step();
    a.audio->PlayMultipleClip("short");
    ASSERT_EQ(players.size(), 1u);
    EXPECT_EQ(players[0]->gameObject().name(), "_AudioClipPlayer_0");
    EXPECT_EQ(a.rt.runtime().Service<Engine::AudioSystem>().Playing().size(), 1u);
}

TEST(AudioManager, NamedPlayersAreKeptAndRemovedByName) {
    Audio a;
    a.audio->PlaySpecialClip("voice", "long");
    auto first = a.audio->GetSpecialAudioPlayer("voice");
    ASSERT_TRUE(first);
    EXPECT_EQ(first->gameObject().name(), "voice");
    a.rt.StepSeconds(0.5);
    a.audio->PlaySpecialClip("voice", "long", false, true);
    // The same name gives the same player, so the second call restarts it half a second into the
    // clip instead of adding another.
    EXPECT_EQ(a.audio->GetSpecialAudioPlayer("voice"), first);
    EXPECT_NEAR(first->time(), 0.0f, 1e-6f) << "restarted";
    EXPECT_TRUE(first->loop());

    a.audio->RemoveSpecialAudioPlayer("voice");
    EXPECT_FALSE(a.audio->GetSpecialAudioPlayer("voice"));
    // The name is forgotten at once, but the handle is checked after a step, when the object
    // itself is gone. Playing under the same name then makes a new player.
    a.rt.Step();
    EXPECT_FALSE(first);
    a.audio->PlaySpecialClip("voice", "short");
    auto second = a.audio->GetSpecialAudioPlayer("voice");
    EXPECT_TRUE(second);
    EXPECT_NE(second, first);

    a.audio->PlaySpecialClip("", "short");
    EXPECT_EQ(a.audio->GetMultipleAudioPlayers().size(), 1u) << "no name: a numbered player";
    a.audio->PlaySpecialClip("other", "short");
    a.audio->ClearALlSpecialAudioPlayers();
    EXPECT_FALSE(a.audio->GetSpecialAudioPlayer("voice"));
    EXPECT_FALSE(a.audio->GetSpecialAudioPlayer("other"));
    EXPECT_TRUE(a.Errors().empty());
}

TEST(AudioManager, MissingBundleNameOrClipLeavesThePlayerSilent) {
    Audio a(false);
    a.audio->PlayMusic("music");
    // The manager reports its missing bundle name and still asks the store, which adds its own
    // line about the empty name.
    EXPECT_EQ(a.Errors(), (std::vector<std::string>{"AudioAbName Is Null Or Empty!",
                                                    "AbName or/and AssetName is NULL or EMPTY!"}));
    EXPECT_FALSE(a.audio->MusicPlayer()->isPlaying());
    a.audio->PlayMultipleClip("short");
    a.audio->PlayClipAtPoint("short", {0, 0, 0});
    // Without a clip, neither the pool nor the one-shot call leaves an object behind.
    EXPECT_TRUE(a.audio->GetMultipleAudioPlayers().empty());
    EXPECT_FALSE(Engine::GameObject::Find("One shot audio"));

    a.audio->SetAudioAbName("audio");
    a.audio->PlaySound("click");
    // The failed lookup still takes effect on the player: "click" is stopped and its clip removed,
    // so a missing sound does not leave the previous one running.
    a.audio->PlaySound("nothing");
    EXPECT_FALSE(a.audio->SoundPlayer()->isPlaying()) << "stopped, and left without a clip";
    EXPECT_EQ(a.ClipOf(a.audio->SoundPlayer()), "<none>");
    a.audio->PlayClipAtPoint("short", {3, 0, 0});
    EXPECT_TRUE(Engine::GameObject::Find("One shot audio"));
}

// A sound whose file is broken (or missing from the open bundle) is reported the first time it
// is asked for, and is silence without a word at every later play.
TEST(AudioManager, ABrokenOrMissingSoundIsReportedOnceNotAtEveryPlay) {
    Audio a;
    // Four rounds of three calls make twelve plays, but only three lines are expected.
    for (int play = 0; play < 4; ++play) {
        a.audio->PlaySound("broken");
        a.audio->PlayMultipleClip("broken");
        a.audio->PlaySound("nothing");
    }
    const std::vector<std::string> errors = a.Errors();
    // "broken" gives two lines, one from decoding and one from the store, and "nothing" gives one.
    // The pool's request for "broken" adds none, because the sound player has already asked for
    // it.
    ASSERT_EQ(errors.size(), 3u);
    EXPECT_NE(errors[0].find("entry broken.wav cannot be decoded"), std::string::npos) << errors[0];
    EXPECT_EQ(errors[1], "The asset named \"broken\" is NULL!");
    EXPECT_EQ(errors[2], "The asset named \"nothing\" is NULL!");
    EXPECT_FALSE(a.audio->SoundPlayer()->isPlaying());
    a.audio->PlaySound("click");
    EXPECT_TRUE(a.audio->SoundPlayer()->isPlaying()) << "the other sounds play on";
}

TEST(AudioPlayers, PlayOnStartAndOnClickUnlessTheirClipNameIsEmpty) {
    Audio a;
    // The scene below names its components by type, so the framework's types must be registered
    // before it is loaded.
    TOOLS::RegisterFrameworkTypes();
    // "Quiet" has an empty clip name and "Mute" gives none at all; both must stay silent and log
    // nothing. "Theme" sets no loop flag, which matters for the last loop check.
    a.rt.AddScene("Sounds", R"({"objects": [
        {"name": "Intro", "components": [{"type": "TOOLS.AudioPlayer",
            "audioClipName": "music", "musicOrNot": true, "isLoop": true}]},
        {"name": "Quiet", "components": [{"type": "TOOLS.AudioPlayer", "audioClipName": ""}]},
        {"name": "Coin", "components": [{"type": "Engine.Button"},
            {"type": "TOOLS.AudioButtonPlayer", "audioClipName": "Popping"}]},
        {"name": "Theme", "components": [{"type": "Engine.Button"},
            {"type": "TOOLS.AudioButtonPlayer", "audioClipName": "long", "musicOrNot": true}]},
        {"name": "Mute", "components": [{"type": "Engine.Button"},
            {"type": "TOOLS.AudioButtonPlayer"}]}
    ]})");
    a.rt.runtime().scenes().LoadScene("Sounds");
    a.rt.Step();
    EXPECT_EQ(a.ClipOf(a.audio->MusicPlayer()), "music");
    EXPECT_TRUE(a.audio->MusicPlayer()->loop());
    // The only sound that starts with the scene is on the music player, so the sound player stays
    // free for the clicks.
    EXPECT_FALSE(a.audio->SoundPlayer()->isPlaying());

    auto click = [](const char* name) {
        Engine::GameObject::Find(name)->GetComponent<Engine::Button>()->Click();
    };
    click("Mute");
    EXPECT_FALSE(a.audio->SoundPlayer()->isPlaying());
    click("Coin");
    EXPECT_EQ(a.ClipOf(a.audio->SoundPlayer()), "Popping");
    EXPECT_FALSE(a.audio->SoundPlayer()->loop());
    // Button music goes to the same music player and replaces the clip that "Intro" started.
    click("Theme");
    EXPECT_EQ(a.ClipOf(a.audio->MusicPlayer()), "long");
    EXPECT_TRUE(a.audio->MusicPlayer()->loop()) << "button music always loops";
    EXPECT_TRUE(a.Errors().empty());
}

}  // namespace
