// Headless runs play on a device that plays nothing: every clip is silence of the length the
// made one has, and nothing is synthesized. The effects' lengths are written down; a made
// effect fills its length and cuts nothing it plays.

#include <gtest/gtest.h>

#include <future>
#include <string>
#include <vector>

#include "content/audio/AheadRenderer.h"
#include "content/audio/GameAudio.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/SilentAudioDevice.h"
#include "engine/core/Resources.h"
#include "tests/support/EngineFixture.h"

namespace loglark_content {
namespace {

using engine::AudioClip;

// Each clip is made for real and then asked for as silence, and the two must agree in name, rate,
// channels and length. The lengths are compared exactly, with no tolerance, so a silent length
// that rounds a fraction of a frame differently from the synthesis fails here.
TEST(SilentTunes, EveryClipIsAsLongAsTheMadeOneAtEachRate) {
    struct Case {
        std::string path;
        int rate;
    };
    std::vector<Case> cases;
    for (const std::string& p : GameAudio::MusicPaths()) cases.push_back({p, GameAudio::kRate});
    for (const std::string& p : GameAudio::EffectPaths()) cases.push_back({p, GameAudio::kRate});
    // Two tunes and two effects are repeated at fixed rates, because a frame count that holds at
    // one rate can round differently at another.
    cases.push_back({"BGM/title", 44100});
    cases.push_back({"BGM/BG07", 22050});
    cases.push_back({"Sound/coin", 44100});
    cases.push_back({"Sound/rotateTrunk", 22050});
    // Synthesis is the slow part, so each case gets a task of its own. The futures stay in the
    // order of the cases, which lets the loop below pair them by index.
    std::vector<std::future<std::shared_ptr<AudioClip>>> made;
    for (const Case& c : cases)
        made.push_back(std::async(std::launch::async, [c] { return GameAudio::Make(c.path, c.rate); }));
    for (std::size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(cases[i].path + " at " + std::to_string(cases[i].rate));
        // get() waits for the task and rethrows whatever Make threw there. It can be called once
        // per future, so the clip is kept in a local.
        const auto real = made[i].get();
        const auto silent = GameAudio::MakeSilent(cases[i].path, cases[i].rate);
        ASSERT_TRUE(silent);
        EXPECT_FALSE(silent->hasSamples());
        EXPECT_EQ(silent->name(), real->name());
        EXPECT_EQ(silent->frequency(), real->frequency());
        EXPECT_EQ(silent->channels(), real->channels());
        EXPECT_EQ(silent->samples(), real->samples());
        EXPECT_EQ(silent->length(), real->length());
    }
    // A path that names no sound is refused rather than answered with an empty clip.
    EXPECT_THROW(GameAudio::MakeSilent("BGM/BG11"), std::invalid_argument);
    EXPECT_THROW(GameAudio::MakeSilent("Sound/nothing"), std::invalid_argument);
}

class SilentTunesRegistry : public loglark_test::EngineTest {
protected:
    // The registration and the device outlive a single test, so both are undone here, before the
    // base fixture takes down the rest.
    void TearDown() override {
        AheadRenderer::Reset();
        engine::AudioSystem::Reset();
        EngineTest::TearDown();
    }
};

// A device that plays what it is given (its voices are kept as the silent device keeps them).
class LoudDevice final : public engine::AudioDevice {
public:
    engine::VoiceId Start(const engine::VoiceStart& s) override { return mVoices.Start(s); }
    void Stop(engine::VoiceId v) override { mVoices.Stop(v); }
    void Pause(engine::VoiceId v) override { mVoices.Pause(v); }
    void Resume(engine::VoiceId v) override { mVoices.Resume(v); }
    void SetVolume(engine::VoiceId v, float x) override { mVoices.SetVolume(v, x); }
    void SetPitch(engine::VoiceId v, float x) override { mVoices.SetPitch(v, x); }
    void SetLoop(engine::VoiceId v, bool x) override { mVoices.SetLoop(v, x); }
    void Seek(engine::VoiceId v, double x) override { mVoices.Seek(v, x); }
    bool IsActive(engine::VoiceId v) const override { return mVoices.IsActive(v); }
    bool IsPlaying(engine::VoiceId v) const override { return mVoices.IsPlaying(v); }
    bool IsWaiting(engine::VoiceId v) const override { return mVoices.IsWaiting(v); }
    double Position(engine::VoiceId v) const override { return mVoices.Position(v); }
    void Update(double s) override { mVoices.Update(s); }

private:
    // Held as a member and not a base: voices start, stop and advance as on the silent device, yet
    // a LoudDevice is not itself a SilentAudioDevice.
    engine::SilentAudioDevice mVoices;
};

// No device is set here, so the test relies on the one in place after the fixture's set-up being
// silent.
TEST_F(SilentTunesRegistry, OnTheSilentDeviceTheGameLoadsOnlySilence) {
    GameAudio::Register(false);
    for (const std::string& path : {std::string("BGM/BG02"), std::string("Sound/coin")}) {
        SCOPED_TRACE(path);
        const auto clip = engine::Resources::Load<AudioClip>(path);
        EXPECT_FALSE(clip->hasSamples());
        EXPECT_FALSE(clip->isStream());
        EXPECT_EQ(clip->samples(), GameAudio::Make(path)->samples());
    }
}

// The device goes in before Register and the loads, so that both see one that plays sound. The
// tune must come back as a stream holding no sample bytes, the effect with its 16-bit samples
// already there.
TEST_F(SilentTunesRegistry, ADeviceThatPlaysSoundGetsMadeEffectsAndStreamedTunes) {
    engine::AudioSystem::SetDevice(std::make_unique<LoudDevice>());
    GameAudio::Register(false);
    const auto tune = engine::Resources::Load<AudioClip>("BGM/title");
    EXPECT_TRUE(tune->isStream());
    EXPECT_EQ(tune->residentBytes(), 0u);
    const auto effect = engine::Resources::Load<AudioClip>("Sound/coin");
    EXPECT_TRUE(effect->hasSamples());
    EXPECT_FALSE(effect->int16Data().empty());
}

}  // namespace
}  // namespace loglark_content
