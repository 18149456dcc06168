// A clip of silence made without samples, for a device that plays nothing: it lasts exactly
// as long as the clip it stands for, reads as zeros, and a mixer that gets one is not thrown.

#include <gtest/gtest.h>

#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioError.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/SilentAudioDevice.h"
#include "engine/audio/SoftwareMixer.h"

namespace {

using namespace engine;

// Checks that a clip holding just a format and a frame count can take the place of one with real
// samples. The clip is first examined by itself, then played beside a made clip of equal length on
// the silent device, then handed to a mixer. The last test covers the question that tells whether
// real samples are needed at all: does the system's current device play sound? That device is
// shared state, so the test resets it at both ends.
TEST(SilentClip, HasTheLengthOfItsFramesAndNoSamples) {
    const auto clip = AudioClip::CreateSilent("BGM/BG03", 48000, 2, 48000 * 3 + 7);
    ASSERT_TRUE(clip->isReady());
    EXPECT_FALSE(clip->hasSamples());
    EXPECT_EQ(clip->name(), "BGM/BG03");
    EXPECT_EQ(clip->frequency(), 48000);
    EXPECT_EQ(clip->channels(), 2);
    // The 7 odd frames make the length no whole number of seconds: 144007 frames, a little over 3
    // s. A length kept in rounded seconds would not give this count back.
    EXPECT_EQ(clip->samples(), 48000u * 3 + 7);
    EXPECT_DOUBLE_EQ(clip->lengthSeconds(), (48000.0 * 3 + 7) / 48000.0);
    EXPECT_EQ(clip->residentBytes(), 0u);
    EXPECT_TRUE(clip->int16Data().empty());
    EXPECT_TRUE(clip->floatData().empty());

    // Eight floats are four stereo frames, read from frame 100. The buffer starts at 0.5, so the
    // zeros must have been written by the call.
    std::vector<float> out(8, 0.5f);
    EXPECT_TRUE(clip->GetData(out, 100));
    EXPECT_EQ(out, std::vector<float>(8, 0.0f));
    std::vector<float> past(4, 0.5f);
    // Two frames are asked for from the last one, so the second lies past the end. The read is
    // refused as a whole and the buffer keeps its old values.
    EXPECT_FALSE(clip->GetData(past, clip->samples() - 1)) << "beyond its end, as for a made clip";
    EXPECT_EQ(past, std::vector<float>(4, 0.5f));

    EXPECT_TRUE(AudioClip::Create("made", 1000, 1, std::vector<std::int16_t>(4, 1))->hasSamples());
    EXPECT_FALSE(AudioClip::CreatePending("pending")->hasSamples());
    EXPECT_THROW(AudioClip::CreateSilent("bad", 0, 2, 10), AudioError);
    EXPECT_THROW(AudioClip::CreateSilent("bad", 48000, 9, 10), AudioError);
}

// On the silent device a voice of the silent clip ends, loops and seeks on the very frames a
// voice of the made clip does.
TEST(SilentClip, PlaysOutOnTheSilentDeviceExactlyAsTheMadeClip) {
    const std::size_t frames = 1234;
    const auto made = AudioClip::Create("made", 1000, 2, std::vector<std::int16_t>(frames * 2, 9));
    const auto silent = AudioClip::CreateSilent("silent", 1000, 2, frames);
    struct Case {
        bool loop;
        double seek;
    };
    // The clips last 1.234 s and the 200 updates cover 2.6 s, so a one-shot ends on the way and a
    // loop wraps. The seek to 5.0 s lands well past the end of a looping clip.
    for (const Case c : {Case{false, 0.0}, Case{true, 0.0}, Case{false, 1.0}, Case{true, 5.0}}) {
        SCOPED_TRACE(testing::Message() << "loop " << c.loop << " seek " << c.seek);
        SilentAudioDevice device;
        VoiceStart a;
        a.clip = made;
        a.loop = c.loop;
        // Copied from the first voice, so the two differ in nothing but their clip.
        VoiceStart b = a;
        b.clip = silent;
        const VoiceId va = device.Start(a), vb = device.Start(b);
        device.Seek(va, c.seek);
        device.Seek(vb, c.seek);
        for (int step = 0; step < 200; ++step) {
            device.Update(0.013);
            ASSERT_EQ(device.IsActive(va), device.IsActive(vb)) << "step " << step;
            // Compared exactly, with no tolerance: one update's difference in ending or wrapping
            // would show at that step.
            ASSERT_EQ(device.Position(va), device.Position(vb)) << "step " << step;
        }
        EXPECT_EQ(device.IsActive(vb), c.loop);
    }
}

TEST(SilentClip, AMixerHasNothingToPlayOfIt) {
    SoftwareMixer m(48000, 2);
    std::vector<SoftwareMixer::Command> commands = {
        SoftwareMixer::Command::Add(1, {AudioClip::CreateSilent("silent", 48000, 2, 4800), 1.0f})};
    // The add is taken without an error but leaves no voice behind.
    m.Submit(commands);
    EXPECT_FALSE(m.Has(1));
    // Filled with ones first, so the zeros checked below show that Render writes the whole block
    // even with no voices.
    std::vector<float> out(2 * 512, 1.0f);
    m.Render(out.data(), 512);
    EXPECT_EQ(out, std::vector<float>(2 * 512, 0.0f));
}

TEST(SilentClip, TheSystemSaysWhetherItsDevicePlaysSound) {
    AudioSystem::Reset();
    EXPECT_FALSE(AudioSystem::devicePlaysSound()) << "the silent device stands in";
    // The least a device needs to be accepted. Its answers don't matter here, just that it is not
    // the silent device.
    struct Loud final : AudioDevice {
        VoiceId Start(const VoiceStart&) override { return 1; }
        void Stop(VoiceId) override {}
        void Pause(VoiceId) override {}
        void Resume(VoiceId) override {}
        void SetVolume(VoiceId, float) override {}
        void SetPitch(VoiceId, float) override {}
        void SetLoop(VoiceId, bool) override {}
        void Seek(VoiceId, double) override {}
        bool IsActive(VoiceId) const override { return false; }
        bool IsPlaying(VoiceId) const override { return false; }
        bool IsWaiting(VoiceId) const override { return false; }
        double Position(VoiceId) const override { return 0.0; }
        void Update(double) override {}
    };
    AudioSystem::SetDevice(std::make_unique<Loud>());
    EXPECT_TRUE(AudioSystem::devicePlaysSound());
    // Null takes the device away, and the system again reports that no sound is played.
    AudioSystem::SetDevice(nullptr);
    EXPECT_FALSE(AudioSystem::devicePlaysSound());
    // Set once more so that Reset has a device to remove.
    AudioSystem::SetDevice(std::make_unique<Loud>());
    AudioSystem::Reset();
    EXPECT_FALSE(AudioSystem::devicePlaysSound());
}

}  // namespace
