/*
 * Drives audio sources over clips of silence in fixed 20 ms frames and checks two sides of each
 * step: what the source reports (playing, time, volume) and which voices the device holds. The
 * fixture installs a fresh silent device before each test and keeps a plain pointer to it, so a
 * test can read the voices directly. Calls on a source or the listener show up in the voices at
 * once, while playback positions advance only when frames are run.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/SilentAudioDevice.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "tests/support/EngineFixture.h"

using namespace engine;

namespace {

// Frames of 1/50 s: clip lengths below are whole numbers of frames, and each check sits in the
// middle of a frame rather than on an edge.
constexpr double kFrame = 0.02;

class AudioSourceTest : public loglark_test::EngineTest {
protected:
    void SetUp() override {
        loglark_test::EngineTest::SetUp();
        AudioSystem::Reset();
        auto device = std::make_unique<SilentAudioDevice>();
        // The pointer is taken before the move, because the audio system owns the device
        // afterwards.
        silent = device.get();
        AudioSystem::SetDevice(std::move(device));
    }
    // The reverse of SetUp: the base fixture comes down while the device is still installed, and
    // the audio system is reset last.
    void TearDown() override {
        loglark_test::EngineTest::TearDown();
        AudioSystem::Reset();
    }

    // One frame as the frame loop runs it: the game's passes, then sound.
    void Frames(int n) {
        for (int i = 0; i < n; ++i) {
            loglark_test::StepCoreFrame(kFrame);
            AudioSystem::Update();
        }
    }
    // Mono at 1000 samples a second, so a sample is a millisecond and a frame is 20 samples: 0.4 s
    // gives 400 zeros.
    static std::shared_ptr<AudioClip> Clip(const char* name, double seconds) {
        return AudioClip::Create(name, 1000, 1, std::vector<float>(static_cast<std::size_t>(seconds * 1000), 0.0f));
    }
    // Outside a BuildScope the source wakes in AddComponent, before it has its clip, so
    // play-on-awake starts nothing and the test calls Play itself.
    AudioSource* NewSource(std::shared_ptr<AudioClip> clip = nullptr) {
        auto* go = GameObject::Create("speaker");
        auto* s = go->AddComponent<AudioSource>();
        s->SetClip(std::move(clip));
        return s;
    }
    // Volumes in the device's own voice order; the tests compare by position and expect voices in
    // the order they were started.
    std::vector<float> Volumes() const {
        std::vector<float> v;
        for (const auto& voice : silent->voices()) v.push_back(voice.volume);
        return v;
    }

    SilentAudioDevice* silent = nullptr;
};

TEST_F(AudioSourceTest, PlayPauseUnPauseStopFollowTheClipInRealTime) {
    auto* s = NewSource(Clip("tune", 1.0));
    EXPECT_FALSE(s->isPlaying());  // added outside a build: no clip yet when it woke
    s->Play();
    EXPECT_TRUE(s->isPlaying());
    EXPECT_EQ(s->time(), 0.0f);
    Frames(25);
    EXPECT_NEAR(s->time(), 0.5f, 1e-4f);

    s->Pause();
    EXPECT_FALSE(s->isPlaying());
    Frames(30);
    EXPECT_NEAR(s->time(), 0.5f, 1e-4f);
    s->UnPause();
    EXPECT_TRUE(s->isPlaying());

    Time::SetTimeScale(0.0f);  // a paused game does not hold the sound
    Frames(20);
    EXPECT_NEAR(s->time(), 0.9f, 1e-4f);
    EXPECT_TRUE(s->isPlaying());
    // 0.9 s plus six frames is 1.02 s, past the end of the 1 s clip: the voice goes and the time
    // returns to 0.
    Frames(6);
    EXPECT_FALSE(s->isPlaying()) << "played out";
    EXPECT_EQ(s->time(), 0.0f);
    EXPECT_TRUE(silent->voices().empty());

    s->Play();
    Frames(10);
    s->Play();  // from the beginning again, still one voice
    EXPECT_EQ(s->time(), 0.0f);
    EXPECT_EQ(silent->voices().size(), 1u);
    s->SetTime(0.75f);
    EXPECT_NEAR(s->time(), 0.75f, 1e-6f);
    s->Stop();
    EXPECT_FALSE(s->isPlaying());
    EXPECT_TRUE(silent->voices().empty());
    s->UnPause();  // nothing to go on with
    EXPECT_FALSE(s->isPlaying());
}

TEST_F(AudioSourceTest, ALoopingClipWrapsUntilTheLoopIsTurnedOff) {
    auto* s = NewSource(Clip("bgm", 0.4));
    s->SetLoop(true);
    s->Play();
    Frames(45);  // 0.9 s: twice round and 0.1 s into the third
    EXPECT_TRUE(s->isPlaying());
    EXPECT_NEAR(s->time(), 0.1f, 1e-4f);
    s->SetLoop(false);
    // From 0.1 s, 14 frames reach 0.38 s, just short of the 0.4 s end; the next two cross it, and
    // with the loop off the voice ends there.
    Frames(14);
    EXPECT_TRUE(s->isPlaying());
    Frames(2);
    EXPECT_FALSE(s->isPlaying());
}

TEST_F(AudioSourceTest, OneShotsOverlapAndEachEndsOnItsOwn) {
    auto coin = Clip("coin", 0.1);
    auto* s = NewSource(Clip("tune", 1.0));
    s->SetVolume(0.8f);
    s->Play();
    s->PlayOneShot(coin);
    s->PlayOneShot(coin, 0.5f);
    Frames(3);
    // Each one-shot is scaled by the source's volume: 0.8 times 1/3 here, 0.8 times 0.5 for the
    // one before. The coin lasts five frames, so this one, begun three frames later, outlives the
    // first two.
    s->PlayOneShot(coin, 1.0f / 3.0f);
    ASSERT_EQ(silent->voices().size(), 4u);
    const std::vector<float> volumes = Volumes();
    EXPECT_FLOAT_EQ(volumes[0], 0.8f);
    EXPECT_FLOAT_EQ(volumes[1], 0.8f);
    EXPECT_FLOAT_EQ(volumes[2], 0.4f);
    EXPECT_FLOAT_EQ(volumes[3], 0.8f / 3.0f);
    for (const auto& v : silent->voices()) EXPECT_EQ(v.oneShot, v.clip == coin);

    Frames(3);  // the first two one-shots are over
    EXPECT_EQ(silent->voices().size(), 2u);
    EXPECT_NEAR(s->time(), 0.12f, 1e-4f) << "one-shots do not move the clip";

    s->Pause();  // holds the one-shot too
    Frames(10);
    EXPECT_EQ(silent->voices().size(), 2u);
    s->UnPause();
    // The last coin had played 0.06 s before the pause; three frames more take it to 0.12 s, past
    // its 0.1 s, and only the tune is left.
    Frames(3);
    EXPECT_EQ(silent->voices().size(), 1u);

    // Only one-shots: the source plays while any of them does.
    s->Stop();
    s->PlayOneShot(coin);
    EXPECT_TRUE(s->isPlaying());
    // The time is that of the source's own clip, so it stays 0 while only one-shots sound.
    EXPECT_EQ(s->time(), 0.0f);
    Frames(6);
    EXPECT_FALSE(s->isPlaying());

    s->PlayOneShot(coin);
    s->PlayOneShot(coin);
    s->Stop();
    EXPECT_TRUE(silent->voices().empty());
    s->PlayOneShot(nullptr);
    EXPECT_TRUE(silent->voices().empty());
}

TEST_F(AudioSourceTest, VolumeMuteAndTheListenerReachTheDevice) {
    auto* s = NewSource(Clip("tune", 1.0));
    s->Play();
    s->PlayOneShot(Clip("coin", 1.0), 0.5f);
    // A new volume reaches voices already playing, and the one-shot keeps its own scale: 0.6 and
    // 0.6 times 0.5.
    s->SetVolume(0.6f);
    EXPECT_EQ(Volumes(), (std::vector<float>{0.6f, 0.3f}));
    AudioListener::SetVolume(0.5f);
    EXPECT_EQ(Volumes(), (std::vector<float>{0.3f, 0.15f}));

    s->SetMute(true);
    EXPECT_EQ(Volumes(), (std::vector<float>{0.0f, 0.0f}));
    EXPECT_TRUE(s->isPlaying()) << "muted sound keeps its place";
    Frames(10);
    // A one-shot begun while muted still gets a voice, at volume 0, and comes up to 0.6 times the
    // listener's 0.5 once the mute is lifted.
    s->PlayOneShot(Clip("beep", 1.0));
    EXPECT_EQ(Volumes(), (std::vector<float>{0.0f, 0.0f, 0.0f}));
    s->SetMute(false);
    EXPECT_EQ(Volumes(), (std::vector<float>{0.3f, 0.15f, 0.3f}));
    EXPECT_NEAR(s->time(), 0.2f, 1e-4f);

    struct Case {
        float set, expected;
    };
    // Volumes are held to 0 to 1, and NaN becomes 0. The last case leaves the source at 0.25 for
    // the check below.
    for (const Case& c : {Case{2.0f, 1.0f}, Case{-1.0f, 0.0f}, Case{NAN, 0.0f}, Case{0.25f, 0.25f}}) {
        s->SetVolume(c.set);
        EXPECT_EQ(s->volume(), c.expected) << c.set;
    }
    AudioListener::SetVolume(3.0f);
    EXPECT_EQ(AudioListener::volume(), 1.0f);
    // 0.25 times 8 is 2, and the device gets 1: the limit applies to the product, since a scale
    // cut to 1 first would give 0.25.
    s->PlayOneShot(Clip("loud", 1.0), 8.0f);
    EXPECT_EQ(Volumes().back(), 1.0f);
}

TEST_F(AudioSourceTest, TheListenerPauseHoldsAllButTheSourcesThatIgnoreIt) {
    auto* game = NewSource(Clip("game", 1.0));
    auto* ui = NewSource(Clip("ui", 1.0));
    ui->SetIgnoreListenerPause(true);
    game->Play();
    ui->Play();
    Frames(5);
    AudioListener::SetPause(true);
    game->PlayOneShot(Clip("coin", 0.1));  // starts held
    Frames(10);
    EXPECT_NEAR(game->time(), 0.1f, 1e-4f);
    EXPECT_NEAR(ui->time(), 0.3f, 1e-4f);
    EXPECT_TRUE(game->isPlaying()) << "held by the listener, not paused itself";
    EXPECT_EQ(silent->voices().size(), 3u);

    // Two holds now overlap, and lifting the listener's must not release the source's own.
    game->Pause();
    AudioListener::SetPause(false);
    Frames(5);
    EXPECT_NEAR(game->time(), 0.1f, 1e-4f) << "its own pause still holds it";
    game->UnPause();
    Frames(10);
    EXPECT_NEAR(game->time(), 0.3f, 1e-4f);
    EXPECT_EQ(silent->voices().size(), 2u) << "the one-shot played out once let go";
}

TEST_F(AudioSourceTest, PitchChangesTheSpeed) {
    auto* s = NewSource(Clip("tune", 1.0));
    s->SetPitch(2.0f);
    s->Play();
    // At double speed the 1 s clip lasts 25 frames: 24 reach 0.96 s, and two more run past the
    // end.
    Frames(24);
    EXPECT_TRUE(s->isPlaying());
    Frames(2);
    EXPECT_FALSE(s->isPlaying());
    // Pitch is held to 0 to 3, so a negative one stops at 0 rather than playing backwards.
    s->SetPitch(-1.0f);
    EXPECT_EQ(s->pitch(), 0.0f);
    s->SetPitch(10.0f);
    EXPECT_EQ(s->pitch(), 3.0f);
}

TEST_F(AudioSourceTest, PlayOnAwakeEnableDisableDestroyAndClipChanges) {
    auto tune = Clip("tune", 1.0);
    AudioSource* s = nullptr;
    GameObject* go = nullptr;
    {
        BuildScope build;  // as a scene builder: fields set before the object wakes
        go = GameObject::Create("music");
        s = go->AddComponent<AudioSource>();
        s->SetClip(tune);
        EXPECT_FALSE(s->isPlaying());
    }
    EXPECT_TRUE(s->isPlaying());
    Frames(10);
    go->SetActive(false);
    EXPECT_FALSE(s->isPlaying());
    EXPECT_TRUE(silent->voices().empty());
    {
        loglark_test::LogCapture log;
        // On an inactive object both calls start nothing and log a message naming the object.
        s->Play();
        s->PlayOneShot(tune);
        EXPECT_FALSE(s->isPlaying());
        EXPECT_TRUE(log.Contains("disabled audio source on \"music\""));
    }
    go->SetActive(true);  // plays again from the start
    EXPECT_TRUE(s->isPlaying());
    EXPECT_EQ(s->time(), 0.0f);

    s->SetClip(tune);  // the same clip: goes on
    EXPECT_TRUE(s->isPlaying());
    s->SetClip(Clip("other", 1.0));  // another: the old one stops, nothing starts
    EXPECT_FALSE(s->isPlaying());
    s->Play();
    EXPECT_EQ(silent->voices().at(0).clip, s->clip());

    auto* quiet = NewSource(tune);
    // Enabling a source again would start its clip, as reactivating the object did above, unless
    // play-on-awake is off.
    quiet->SetPlayOnAwake(false);
    quiet->SetEnabled(false);
    quiet->SetEnabled(true);
    EXPECT_FALSE(quiet->isPlaying());

    s->PlayOneShot(tune);
    Destroy(go);
    // The check comes after a frame has run; by then both the clip's voice and the one-shot's are
    // gone.
    Frames(1);
    EXPECT_TRUE(silent->voices().empty());
}

TEST_F(AudioSourceTest, ReplacingTheDeviceStopsWhatPlayedOnTheOldOne) {
    auto* s = NewSource(Clip("tune", 1.0));
    s->Play();
    ASSERT_EQ(silent->voices().size(), 1u);
    auto next = std::make_unique<SilentAudioDevice>();
    SilentAudioDevice* second = next.get();
    AudioSystem::SetDevice(std::move(next));
    // The fixture's pointer has to follow the swap, or it would still refer to the replaced
    // device.
    silent = second;
    EXPECT_FALSE(s->isPlaying());
    s->Play();
    EXPECT_EQ(second->voices().size(), 1u);
    // Only the Play after the swap counts: the earlier playback is not carried over to the new
    // device.
    EXPECT_EQ(second->startedCount(), 1);
}

}  // namespace
