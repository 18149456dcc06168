// SDL_mixer output on SDL's dummy audio driver (no sound card needed: it mixes and drops).

#include <gtest/gtest.h>

#include <SDL.h>

#include <cmath>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSystem.h"
#include "engine/backend/sdl/MixerAudioDevice.h"
#include "engine/backend/sdl/SdlBackend.h"
#include "tests/support/EngineFixture.h"

namespace {

using namespace engine;

std::shared_ptr<AudioClip> Tone(double seconds, int rate = 22050, int channels = 1) {
    const auto frames = static_cast<std::size_t>(seconds * rate);
    std::vector<std::int16_t> samples(frames * static_cast<std::size_t>(channels));
    for (std::size_t i = 0; i < samples.size(); ++i)
        samples[i] = static_cast<std::int16_t>(8000.0 * std::sin(static_cast<double>(i) * 0.05));
    return AudioClip::Create("tone", rate, channels, std::move(samples));
}

class MixerAudioDeviceTest : public loglark_test::EngineTest {
protected:
    void SetUp() override {
        loglark_test::EngineTest::SetUp();
        SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
        std::string why;
        device = MixerAudioDevice::Open(&why);
        if (!device) GTEST_SKIP() << why;
    }
    void TearDown() override {
        device.reset();
        SDL_ResetHint(SDL_HINT_AUDIODRIVER);
        loglark_test::EngineTest::TearDown();
    }
    std::unique_ptr<MixerAudioDevice> device;
};

TEST_F(MixerAudioDeviceTest, PlaysPausesResumesAndStops) {
    auto clip = Tone(1.0);
    VoiceStart start;
    start.clip = clip;
    start.volume = 0.5f;
    const VoiceId v = device->Start(start);
    ASSERT_NE(v, kNoVoice);
    EXPECT_TRUE(device->IsActive(v));
    EXPECT_TRUE(device->IsPlaying(v));
    EXPECT_GE(device->ChannelOf(v), 0);
    device->Pause(v);
    EXPECT_TRUE(device->IsActive(v));
    EXPECT_FALSE(device->IsPlaying(v));
    device->Update(0.5);
    EXPECT_DOUBLE_EQ(device->Position(v), 0.0) << "a paused voice does not move";
    device->Resume(v);
    EXPECT_TRUE(device->IsPlaying(v));
    device->Stop(v);
    EXPECT_FALSE(device->IsActive(v));
    EXPECT_FALSE(device->IsPlaying(v));
    // Calls on an ended voice do nothing.
    device->SetVolume(v, 1.0f);
    device->Resume(v);
    EXPECT_FALSE(device->IsActive(v));
    EXPECT_EQ(device->Start(VoiceStart{}), kNoVoice) << "no clip, no voice";
}

TEST_F(MixerAudioDeviceTest, VoicesEndWithTheirClipUnlessTheyLoop) {
    auto clip = Tone(0.5);
    VoiceStart once;
    once.clip = clip;
    VoiceStart looped = once;
    looped.loop = true;
    const VoiceId a = device->Start(once);
    const VoiceId b = device->Start(looped);
    device->Update(0.3);
    EXPECT_NEAR(device->Position(a), 0.3, 1e-9);
    EXPECT_TRUE(device->IsPlaying(a));
    device->Update(0.3);
    EXPECT_FALSE(device->IsActive(a)) << "played out at 0.5 s";
    EXPECT_TRUE(device->IsPlaying(b));
    EXPECT_NEAR(device->Position(b), 0.1, 1e-6);
}

TEST_F(MixerAudioDeviceTest, SeekAndPitchMoveThePosition) {
    auto clip = Tone(2.0);
    VoiceStart s;
    s.clip = clip;
    s.loop = true;
    const VoiceId v = device->Start(s);
    device->Seek(v, 1.5);
    EXPECT_DOUBLE_EQ(device->Position(v), 1.5);
    device->Update(0.25);
    EXPECT_NEAR(device->Position(v), 1.75, 1e-9);
    device->SetPitch(v, 2.0f);
    device->Update(0.25);
    EXPECT_NEAR(device->Position(v), 0.25, 1e-6) << "twice as fast, round the loop";
    device->SetLoop(v, false);
    device->Seek(v, 5.0);
    EXPECT_FALSE(device->IsActive(v)) << "seeking past the end of a clip that does not loop ends it";
}

TEST_F(MixerAudioDeviceTest, ClipsAreConvertedToTheOutputOnce) {
    auto clip = Tone(1.0, 22050, 1);
    VoiceStart s;
    s.clip = clip;
    const VoiceId a = device->Start(s);
    const VoiceId b = device->Start(s);
    ASSERT_NE(a, kNoVoice);
    ASSERT_NE(b, kNoVoice);
    EXPECT_EQ(device->convertedClips(), 1);
    // One second of the output, to the frame: the resampler's tail is not lost.
    const double frame = device->bytesPerFrame();
    const double expected = static_cast<double>(device->frequency()) * frame;
    EXPECT_NEAR(static_cast<double>(device->ConvertedBytes(*clip)), expected, frame);
    s.pitch = 2.0f;
    device->Start(s);
    EXPECT_NEAR(static_cast<double>(device->ConvertedBytes(*clip, 2.0f)), expected / 2.0, frame);
    // A clip nobody holds any more is let go once its voices end.
    device->Stop(a);
    device->Stop(b);
    s.clip.reset();
    clip.reset();
    device->Update(10.0);
    EXPECT_EQ(device->convertedClips(), 0);
}

TEST_F(MixerAudioDeviceTest, EffectsNeverTakeTheMusicChannel) {
    auto music = Tone(30.0);
    auto effect = Tone(0.2);
    VoiceStart m;
    m.clip = music;
    m.loop = true;
    const VoiceId bgm = device->Start(m);
    VoiceStart fx;
    fx.clip = effect;
    fx.oneShot = true;
    VoiceId first = kNoVoice, last = kNoVoice;
    for (int i = 0; i < MixerAudioDevice::kMaxChannels + 5; ++i) {
        last = device->Start(fx);
        ASSERT_NE(last, kNoVoice) << i;
        if (i == 0) first = last;
    }
    EXPECT_TRUE(device->IsPlaying(bgm));
    EXPECT_FALSE(device->IsActive(first)) << "the oldest effect gave way";
    EXPECT_TRUE(device->IsActive(last));
    EXPECT_EQ(device->activeVoices(), MixerAudioDevice::kMaxChannels);
}

TEST(MixerAudioDeviceOpen, NoAudioDeviceMeansNoMixerAndAReason) {
    SDL_SetHint(SDL_HINT_AUDIODRIVER, "no-such-driver");
    std::string why;
    auto device = MixerAudioDevice::Open(&why);
    SDL_ResetHint(SDL_HINT_AUDIODRIVER);
    EXPECT_EQ(device, nullptr);
    EXPECT_FALSE(why.empty());
}

TEST(MixerAudioDeviceOpen, TheBackendRunsSilentWithoutAnAudioDevice) {
    SDL_SetHint(SDL_HINT_AUDIODRIVER, "no-such-driver");
    SdlBackendOptions o;
    o.offscreen = true;
    o.width = 64;
    o.height = 64;
    o.audio = true;
    loglark_test::LogCapture log;
    std::unique_ptr<SdlBackend> backend;
    try {
        backend = std::make_unique<SdlBackend>(o);
    } catch (const std::exception& e) {
        SDL_ResetHint(SDL_HINT_AUDIODRIVER);
        GTEST_SKIP() << e.what();
    }
    SDL_ResetHint(SDL_HINT_AUDIODRIVER);
    EXPECT_EQ(backend->audio(), nullptr);
    EXPECT_TRUE(log.Contains("without sound"));
    // The silent device stands in: sources can still play.
    VoiceStart s;
    s.clip = Tone(0.1);
    EXPECT_NE(AudioSystem::device().Start(s), kNoVoice);
}

TEST(MixerAudioDeviceOpen, TheBackendHandsItsMixerToTheAudioSystem) {
    SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
    SdlBackendOptions o;
    o.offscreen = true;
    o.width = 64;
    o.height = 64;
    std::unique_ptr<SdlBackend> backend;
    try {
        backend = std::make_unique<SdlBackend>(o);
    } catch (const std::exception& e) {
        SDL_ResetHint(SDL_HINT_AUDIODRIVER);
        GTEST_SKIP() << e.what();
    }
    SDL_ResetHint(SDL_HINT_AUDIODRIVER);
    ASSERT_NE(backend->audio(), nullptr);
    EXPECT_EQ(&AudioSystem::device(), backend->audio());
    backend.reset();
    EXPECT_EQ(dynamic_cast<MixerAudioDevice*>(&AudioSystem::device()), nullptr) << "back to silence";
}

}  // namespace
