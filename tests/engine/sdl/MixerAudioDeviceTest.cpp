// SDL_mixer output on SDL's dummy audio driver (no sound card needed: it mixes in real time and
// drops the result). Every test sets the driver itself, in the environment (which SDL reads
// before a hint), whatever the caller's shell holds.

#include <SDL.h>
#include <gtest/gtest.h>

#include <cmath>
#include <thread>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioStream.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/Resampler.h"
#include "engine/backend/sdl/SdlBackend.h"
#include "engine/backend/sdl/sound/MixerAudioDevice.h"
#include "tests/engine/sdl/ScopedEnv.h"
#include "tests/support/EngineFixture.h"

namespace {

using namespace engine;
using loglark_test::ScopedEnv;

// Makes a 16-bit sine clip of amplitude 8000, well under the 32767 limit. The buffer holds frames
// times channels samples: 0.5 s at 48000 in mono is 24000, and in stereo it is 48000. The phase
// steps by 0.05 per sample, not per second, so the tone's pitch depends on the rate; the tests
// look at length and position, not at the sound.
std::shared_ptr<AudioClip> Tone(double seconds, int rate = 22050, int channels = 1) {
    const auto frames = static_cast<std::size_t>(seconds * rate);
    std::vector<std::int16_t> samples(frames * static_cast<std::size_t>(channels));
    for (std::size_t i = 0; i < samples.size(); ++i)
        samples[i] = static_cast<std::int16_t>(8000.0 * std::sin(static_cast<double>(i) * 0.05));
    return AudioClip::Create("tone", rate, channels, std::move(samples));
}

// The dummy driver at the rate asked for (it takes any).
class MixerAudioDeviceTest : public loglark_test::EngineTest, public testing::WithParamInterface<int> {
protected:
    // Runs after construction, so the environment already names the dummy driver and rate()
    // reaches a derived fixture's override. If the device does not open, the skip keeps the test
    // body from running with a null device; TearDown still runs, and resetting a null pointer
    // there does nothing.
    void SetUp() override {
        loglark_test::EngineTest::SetUp();
        std::string why;
        device = MixerAudioDevice::Open(&why, rate());
        if (!device) GTEST_SKIP() << why;
    }
    // The device goes before the engine fixture is taken down; the environment variable is put
    // back later still, when the fixture's members are destroyed.
    void TearDown() override {
        device.reset();
        loglark_test::EngineTest::TearDown();
    }
    virtual int rate() const { return 48000; }

    // Declared before the device: members are built in this order and destroyed in reverse, so the
    // variable outlives the device even if TearDown has not released it.
    ScopedEnv driver{"SDL_AUDIODRIVER", "dummy"};
    std::unique_ptr<MixerAudioDevice> device;
};

TEST_F(MixerAudioDeviceTest, PlaysPausesResumesAndStops) {
    auto clip = Tone(1.0, device->frequency());
    VoiceStart start;
    start.clip = clip;
    start.volume = 0.5f;
    const VoiceId v = device->Start(start);
    ASSERT_NE(v, kNoVoice);
    EXPECT_TRUE(device->IsActive(v));
    EXPECT_TRUE(device->IsPlaying(v));
    EXPECT_FALSE(device->IsWaiting(v)) << "a clip at the output's rate plays at once";
    // A step of zero seconds lets the device do its per-update work without moving the voice, so
    // the position can still be checked against exactly 0 below.
    device->Update(0.0);
    EXPECT_TRUE(device->mixer().Has(v));
    device->Pause(v);
    EXPECT_TRUE(device->IsActive(v));
    EXPECT_FALSE(device->IsPlaying(v));
    // Half a second goes by for the device while the voice is paused. The position must stay at
    // exactly 0, so paused time may not be added up for later either.
    device->Update(0.5);
    EXPECT_DOUBLE_EQ(device->Position(v), 0.0) << "a paused voice does not move";
    device->Resume(v);
    EXPECT_TRUE(device->IsPlaying(v));
    device->Stop(v);
    EXPECT_FALSE(device->IsActive(v));
    EXPECT_FALSE(device->IsPlaying(v));
    // Calls on an ended voice do nothing.
    device->SetVolume(v, 1.0f);
    // A stopped voice differs from a paused one: its id is finished, and Resume must not bring it
    // back.
    device->Resume(v);
    EXPECT_FALSE(device->IsActive(v));
    EXPECT_EQ(device->Start(VoiceStart{}), kNoVoice) << "no clip, no voice";
}

// Two voices share one clip of 0.5 s and take the same two steps of 0.3 s, so the loop flag alone
// makes the difference between ending and going round.
TEST_F(MixerAudioDeviceTest, VoicesEndWithTheirClipUnlessTheyLoop) {
    auto clip = Tone(0.5, device->frequency());
    VoiceStart once;
    once.clip = clip;
    VoiceStart looped = once;
    looped.loop = true;
    const VoiceId a = device->Start(once);
    const VoiceId b = device->Start(looped);
    device->Update(0.3);
    // The position follows the seconds handed to Update, not what the driver has played in real
    // time, which is why so tight a tolerance holds on a machine of any speed.
    EXPECT_NEAR(device->Position(a), 0.3, 1e-9);
    EXPECT_TRUE(device->IsPlaying(a));
    device->Update(0.3);
    EXPECT_FALSE(device->IsActive(a)) << "played out at 0.5 s";
    EXPECT_TRUE(device->IsPlaying(b));
    // 0.3 + 0.3 = 0.6 s is 0.1 s past the end of the clip, and the loop keeps that remainder
    // instead of restarting at 0.
    EXPECT_NEAR(device->Position(b), 0.1, 1e-6);
}

TEST_F(MixerAudioDeviceTest, SeekAndPitchMoveThePosition) {
    auto clip = Tone(2.0);
    VoiceStart s;
    s.clip = clip;
    s.loop = true;
    const VoiceId v = device->Start(s);
    // The clip is at 22050, not at the output's rate, so the voice may still be waiting for its
    // copy. The seek has to hold all the same: playing later begins from 1.5.
    device->Seek(v, 1.5);
    EXPECT_DOUBLE_EQ(device->Position(v), 1.5);
    device->FinishConversions();
    // The update that first finds the copy ready starts the voice without moving it. Spending a
    // step of zero on that lets the next 0.25 s count in full: 1.5 + 0.25 = 1.75.
    device->Update(0.0);
    device->Update(0.25);
    EXPECT_NEAR(device->Position(v), 1.75, 1e-9);
    device->SetPitch(v, 2.0f);
    // At pitch 2 a step of 0.25 s covers 0.5 s of clip: 1.75 + 0.5 = 2.25, which is 0.25 in the
    // second round of a 2 s clip.
    device->Update(0.25);
    EXPECT_NEAR(device->Position(v), 0.25, 1e-6) << "twice as fast, round the loop";
    EXPECT_EQ(device->convertedClips(), 1) << "another speed is no other copy";
    device->SetLoop(v, false);
    device->Seek(v, 5.0);
    EXPECT_FALSE(device->IsActive(v)) << "seeking past the end of a clip that does not loop ends it";
}

// The game's clips are made at the output's rate: none is copied or converted, whatever that
// rate is.
class MixerAudioDeviceAtRate : public MixerAudioDeviceTest {
protected:
    int rate() const override { return GetParam(); }
};

TEST_P(MixerAudioDeviceAtRate, ClipsAtTheOutputsRatePlayAsTheyAreAndOthersAreConvertedOnTheWorker) {
    // The rest of the test builds clips from the device's frequency, so it must first be certain
    // that the device opened at the rate asked for.
    ASSERT_EQ(device->frequency(), GetParam());
    EXPECT_EQ(device->preferredRate(), GetParam());
    // The counter runs on across tests on this thread, so the test compares it with its starting
    // value instead of with zero.
    const int before = Resampler::conversionsOnThisThread();
    auto own = Tone(1.0, device->frequency(), 2);
    VoiceStart s;
    s.clip = own;
    const VoiceId a = device->Start(s);
    EXPECT_FALSE(device->IsWaiting(a));
    device->Update(0.0);
    EXPECT_EQ(device->convertedClips(), 0);
    EXPECT_EQ(device->ConvertedBytes(*own), 0u);

    // At another rate: the voice starts at once (waiting, silent, while the worker converts;
    // how long that takes is the worker's business) and sounds from its beginning once the
    // copy is there.
    auto other = Tone(1.0, 22050, 1);
    s.clip = other;
    const VoiceId b = device->Start(s);
    const VoiceId c = device->Start(s);
    EXPECT_TRUE(device->IsActive(b));
    EXPECT_TRUE(device->IsPlaying(b));
    device->FinishConversions();
    // This step starts both waiting voices, and its 0.1 s is not added to their positions; the
    // next step is the first to move them.
    device->Update(0.1);
    EXPECT_FALSE(device->IsWaiting(b));
    EXPECT_FALSE(device->IsWaiting(c));
    EXPECT_DOUBLE_EQ(device->Position(b), 0.0) << "a voice that waited starts at its clip's beginning";
    device->Update(0.1);
    EXPECT_NEAR(device->Position(b), 0.1, 1e-9);
    // The copy is held per clip, not per voice. Its one second of mono takes 44100 x 2 = 88200
    // bytes at the lower rate and 48000 x 2 = 96000 at the higher.
    EXPECT_EQ(device->convertedClips(), 1) << "two voices, one copy";
    // One second at the output's rate, 16-bit, still mono (the mixer plays mono on both sides).
    EXPECT_EQ(device->ConvertedBytes(*other), static_cast<std::size_t>(device->frequency()) * sizeof(std::int16_t));
    EXPECT_EQ(Resampler::conversionsOnThisThread(), before) << "the game's thread never converts";

    // A copy is let go with its clip once its voices have ended.
    device->Stop(b);
    device->Stop(c);
    // The test holds the clip twice, in the start request and in its own variable. Both must be
    // let go, and the voices stopped, before the update can drop the copy.
    s.clip.reset();
    other.reset();
    device->Update(10.0);
    EXPECT_EQ(device->convertedClips(), 0);
    EXPECT_EQ(device->convertedBytes(), 0u);
}

// Runs the test once at each rate. The other clip's 22050 equals neither, so both runs need a
// conversion.
INSTANTIATE_TEST_SUITE_P(Rates, MixerAudioDeviceAtRate, testing::Values(44100, 48000));

// Both clips are pending, with no samples yet, and still get a valid voice. What sets the two
// apart is oneShot: waiting costs the effect its voice but not the music.
TEST_F(MixerAudioDeviceTest, AVoiceOfAClipStillBeingMadeWaitsAndAnEffectThatWaitsTooLongIsDropped) {
    auto tune = AudioClip::CreatePending("tune");
    auto effect = AudioClip::CreatePending("effect");
    VoiceStart music;
    music.clip = tune;
    music.loop = true;
    VoiceStart fx;
    fx.clip = effect;
    fx.oneShot = true;
    const VoiceId m = device->Start(music);
    const VoiceId e = device->Start(fx);
    ASSERT_NE(m, kNoVoice);
    ASSERT_NE(e, kNoVoice);
    device->Update(0.2);
    EXPECT_TRUE(device->IsWaiting(m));
    EXPECT_TRUE(device->IsPlaying(m));
    EXPECT_DOUBLE_EQ(device->Position(m), 0.0);
    // The two steps add up to 0.3 s of waiting, which has to exceed the limit for effects.
    device->Update(0.1);
    EXPECT_FALSE(device->IsActive(e)) << "an effect later than " << kOneShotWaitSeconds << " s is dropped";
    EXPECT_TRUE(device->IsActive(m)) << "the music waits for its tune";

    // The samples arrive from another thread, as they would from a loader. The join makes sure
    // that they are complete before the next update looks, and as they are at the output's rate no
    // conversion follows.
    std::thread worker([&] { tune->Fill(std::move(*Tone(2.0, device->frequency(), 2))); });
    worker.join();
    // As with a converted clip, the update that finds the samples starts the voice at 0, however
    // long the step; the 0.5 s after it is the first that counts.
    device->Update(0.5);
    EXPECT_FALSE(device->IsWaiting(m));
    EXPECT_DOUBLE_EQ(device->Position(m), 0.0) << "it sounds from its beginning";
    device->Update(0.5);
    EXPECT_NEAR(device->Position(m), 0.5, 1e-9);
    EXPECT_EQ(device->convertedClips(), 0);
}

TEST_F(MixerAudioDeviceTest, EffectsNeverTakeTheMusicChannel) {
    auto music = Tone(30.0, device->frequency());
    auto effect = Tone(0.2, device->frequency());
    VoiceStart m;
    m.clip = music;
    m.loop = true;
    // The music starts before every effect, which makes it the oldest voice of all. A rule that
    // simply dropped the oldest would take it first.
    const VoiceId bgm = device->Start(m);
    VoiceStart fx;
    fx.clip = effect;
    fx.oneShot = true;
    VoiceId first = kNoVoice, last = kNoVoice;
    // With the music this asks for kMaxChannels + 6 voices, so six effects have to give way. Every
    // start must still return a voice: a new effect replaces an old one and is not refused.
    for (int i = 0; i < MixerAudioDevice::kMaxChannels + 5; ++i) {
        last = device->Start(fx);
        ASSERT_NE(last, kNoVoice) << i;
        if (i == 0) first = last;
    }
    EXPECT_TRUE(device->IsPlaying(bgm));
    EXPECT_FALSE(device->IsActive(first)) << "the oldest effect gave way";
    EXPECT_TRUE(device->IsActive(last));
    EXPECT_EQ(device->activeVoices(), MixerAudioDevice::kMaxChannels);
    device->Update(0.0);
    EXPECT_TRUE(device->mixer().Has(bgm));
    EXPECT_LE(device->mixer().voices(), SoftwareMixer::kMaxVoices);
}

// A stream made as it plays: a slow ramp, at whatever rate it is opened at.
class Ramp final : public AudioStream {
public:
    explicit Ramp(bool broken = false) : mBroken(broken) {}
    int channels() const override { return 1; }
    std::size_t Frames(int rate) const override { return static_cast<std::size_t>(rate) * 3; }
    std::unique_ptr<AudioStreamReader> Open(int, std::size_t frame) const override {
        if (mBroken) throw std::runtime_error("cannot open");
        struct Reader final : AudioStreamReader {
            std::size_t at = 0;
            void Read(float* out, std::size_t frames) override {
                for (std::size_t i = 0; i < frames; ++i) out[i] = 0.1f * static_cast<float>((at + i) % 1000) / 1000.0f;
                at += frames;
            }
        };
        auto r = std::make_unique<Reader>();
        r->at = frame;
        return r;
    }

private:
    bool mBroken;
};

// A stream plays at the output's rate whatever its clip says (nothing is converted), from a
// feed the device's feeder keeps ahead; it waits silently until the first of it is made.
TEST_F(MixerAudioDeviceTest, AStreamIsMadeAheadAtTheOutputsRateAndPlaysOnceItsStartIsMade) {
    auto clip = AudioClip::CreateStream("ramp", 22050, std::make_shared<Ramp>());
    VoiceStart s;
    s.clip = clip;
    s.loop = true;
    const VoiceId v = device->Start(s);
    ASSERT_NE(v, kNoVoice);
    EXPECT_TRUE(device->IsPlaying(v));
    EXPECT_EQ(device->streams(), 1);
    device->FinishFeeds();
    device->Update(0.0);
    EXPECT_FALSE(device->IsWaiting(v));
    EXPECT_TRUE(device->mixer().Has(v));
    EXPECT_EQ(device->convertedClips(), 0) << "a stream is made at the output's rate";
    device->Update(0.25);
    EXPECT_NEAR(device->Position(v), 0.25, 1e-9);
    device->Update(3.0);
    EXPECT_TRUE(device->IsActive(v)) << "a looping stream plays on past its end";
    EXPECT_NEAR(device->Position(v), 0.25, 1e-3);
    device->Seek(v, 1.0);
    EXPECT_DOUBLE_EQ(device->Position(v), 1.0);
    device->Stop(v);
    EXPECT_FALSE(device->IsActive(v));

    // A stream that cannot be opened never sounds, and its voice goes.
    s.clip = AudioClip::CreateStream("broken", 22050, std::make_shared<Ramp>(true));
    const VoiceId b = device->Start(s);
    device->Update(0.0);
    EXPECT_FALSE(device->IsActive(b));
}

// The caller's environment names a driver that works (or one that is missing): the tests below
// set their own, in the environment, which is what SDL reads first.
TEST(MixerAudioDeviceOpen, NoAudioDeviceMeansNoMixerAndAReason) {
    ScopedEnv driver("SDL_AUDIODRIVER", "no-such-driver");
    std::string why;
    // Open reports failure by a null result and a text in why, without throwing.
    auto device = MixerAudioDevice::Open(&why);
    EXPECT_EQ(device, nullptr);
    EXPECT_FALSE(why.empty());
}

TEST(MixerAudioDeviceOpen, TheBackendRunsSilentWithoutAnAudioDevice) {
    ScopedEnv driver("SDL_AUDIODRIVER", "no-such-driver");
    SdlBackendOptions o;
    o.offscreen = true;
    o.width = 64;
    o.height = 64;
    o.audio = true;
    // Set up before the backend is built, because the message about missing sound is logged during
    // its construction.
    loglark_test::LogCapture log;
    std::unique_ptr<SdlBackend> backend;
    try {
        // An exception here skips the test, while a missing audio device must not throw: the
        // backend is expected to come up with a null audio().
        backend = std::make_unique<SdlBackend>(o);
    } catch (const std::exception& e) {
        GTEST_SKIP() << e.what();
    }
    EXPECT_EQ(backend->audio(), nullptr);
    EXPECT_TRUE(log.Contains("without sound"));
    // The silent device stands in: sources can still play.
    VoiceStart s;
    s.clip = Tone(0.1);
    EXPECT_NE(AudioSystem::device().Start(s), kNoVoice);
}

TEST(MixerAudioDeviceOpen, TheBackendHandsItsMixerToTheAudioSystem) {
    ScopedEnv driver("SDL_AUDIODRIVER", "dummy");
    SdlBackendOptions o;
    o.offscreen = true;
    o.width = 64;
    o.height = 64;
    // The audio option stays at its default here, and the check below shows that this default
    // opens a mixer.
    std::unique_ptr<SdlBackend> backend;
    try {
        backend = std::make_unique<SdlBackend>(o);
    } catch (const std::exception& e) {
        GTEST_SKIP() << e.what();
    }
    ASSERT_NE(backend->audio(), nullptr);
    EXPECT_EQ(&AudioSystem::device(), backend->audio());
    EXPECT_EQ(AudioSystem::preferredRate(), backend->audio()->frequency()) << "clips are made at the output's rate";
    // Destroying the backend must also take its mixer out of the audio system, or device() would
    // refer to a destroyed object. The cast checks that another device has taken its place.
    backend.reset();
    EXPECT_EQ(dynamic_cast<MixerAudioDevice*>(&AudioSystem::device()), nullptr) << "back to silence";
}

TEST(MixerAudioDeviceOpen, TheDriverTheTestSetsWinsOverTheCallersAndTheCallersComesBack) {
    ScopedEnv caller("SDL_AUDIODRIVER", "pulseaudio");
    {
        // The inner scope stands for a test and the outer one for the caller's shell. The device
        // is declared after the inner variable, so it closes before the old value returns.
        ScopedEnv driver("SDL_AUDIODRIVER", "dummy");
        std::string why;
        auto device = MixerAudioDevice::Open(&why);
        ASSERT_NE(device, nullptr) << why;
        // Asked while the device is open, since SDL has no current driver once audio is shut down.
        EXPECT_STREQ(SDL_GetCurrentAudioDriver(), "dummy");
    }
    EXPECT_STREQ(std::getenv("SDL_AUDIODRIVER"), "pulseaudio");
}

}  // namespace
