// A clip handed out before a worker has made it: empty until filled, then ready for every
// thread; its voices wait, silent at the start, and an effect that waits too long is dropped.

#include <gtest/gtest.h>

#include <thread>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioError.h"
#include "engine/audio/SilentAudioDevice.h"

namespace {

using namespace engine;

// Follows a clip from placeholder to filled, and the voices the silent device starts on one that
// is not ready yet. Made builds the content that Fill moves into a pending clip: interleaved
// stereo at 1000 Hz, so each second takes 2000 values, and 1.5 s gives 3000 values or 1500 frames.
// Time passes for the device through Update alone, so the waits here are exact steps and not real
// time.
std::shared_ptr<AudioClip> Made(double seconds) {
    return AudioClip::Create("made", 1000, 2, std::vector<std::int16_t>(static_cast<std::size_t>(seconds * 2000), 7));
}

TEST(PendingClip, ReadsAsEmptyUntilFilledFromAnotherThreadThenIsTheClipMade) {
    const auto clip = AudioClip::CreatePending("BGM/BG05");
    EXPECT_FALSE(clip->isReady());
    EXPECT_EQ(clip->name(), "BGM/BG05");
    EXPECT_EQ(clip->samples(), 0u);
    EXPECT_EQ(clip->frequency(), 0);
    EXPECT_EQ(clip->length(), 0.0f);
    EXPECT_TRUE(clip->int16Data().empty());
    EXPECT_EQ(clip->residentBytes(), 0u);
    // The join comes before any check, so the reads below are sure to follow the fill.
    std::thread worker([&] { clip->Fill(std::move(*Made(1.5))); });
    worker.join();
    ASSERT_TRUE(clip->isReady());
    EXPECT_EQ(clip->name(), "BGM/BG05") << "keeps its own name";
    EXPECT_EQ(clip->frequency(), 1000);
    EXPECT_EQ(clip->channels(), 2);
    EXPECT_EQ(clip->samples(), 1500u);
    EXPECT_EQ(clip->int16Data()[10], 7);
    EXPECT_EQ(clip->residentBytes(), 3000u * sizeof(std::int16_t));
    EXPECT_THROW(clip->Fill(std::move(*Made(1.0))), AudioError) << "filled once only";

    const auto failed = AudioClip::CreatePending("lost");
    // A clip that could not be made still becomes ready, with no samples, so nothing goes on
    // waiting for it.
    failed->FailPending();
    EXPECT_TRUE(failed->isReady());
    EXPECT_EQ(failed->samples(), 0u);
}

TEST(PendingClip, ItsVoicesWaitAtTheStartAndAnEffectThatWaitsTooLongIsDropped) {
    SilentAudioDevice device;
    const auto tune = AudioClip::CreatePending("tune");
    const auto effect = AudioClip::CreatePending("effect");
    VoiceStart music;
    music.clip = tune;
    music.loop = true;
    VoiceStart fx;
    fx.clip = effect;
    fx.oneShot = true;
    const VoiceId m = device.Start(music);
    const VoiceId e = device.Start(fx);
    // The effect outlasts 0.2 s of waiting; the next update brings its wait to 0.3 s, which is too
    // long. The looping tune has no such limit.
    device.Update(0.2);
    EXPECT_TRUE(device.IsWaiting(m));
    EXPECT_TRUE(device.IsPlaying(m)) << "playing, as far as the game goes";
    EXPECT_EQ(device.Position(m), 0.0);
    EXPECT_TRUE(device.IsActive(e));
    device.Update(0.1);
    EXPECT_FALSE(device.IsActive(e)) << "later than " << kOneShotWaitSeconds << " s: dropped";

    tune->Fill(std::move(*Made(1.0)));
    // The update that first finds the clip ready does not move the voice: these 0.3 s are not
    // counted, and the next 0.3 s are.
    device.Update(0.3);
    EXPECT_FALSE(device.IsWaiting(m));
    EXPECT_EQ(device.Position(m), 0.0) << "from its beginning, in the frame after it is ready";
    device.Update(0.3);
    EXPECT_NEAR(device.Position(m), 0.3, 1e-9);
}

}  // namespace
