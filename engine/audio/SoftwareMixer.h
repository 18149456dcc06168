#pragma once
// SoftwareMixer: a device's voices summed into its output, on whatever thread plays the sound,
// and sample by sample in tests.
//
// Clips play as they are stored (16-bit or float, one or two channels) at the mixer's rate:
// nothing is copied or converted, and a mono clip sounds on both sides. A stream plays from
// its feed (AudioStreamFeed), which a worker keeps ahead of the output: should the worker fall
// behind, the voice falls silent where it is and fades in again from there once the feed has
// caught up. Loops wrap on the
// sample. Every change of level is a short ramp rather than a step, so that stopping, pausing,
// seeking or a volume jump never clicks: a stopped voice fades out over kFadeSeconds before it
// lets go. The sum goes through a look-ahead peak limiter, so a pile of effects over the music
// never clips: the output stays within kCeiling.
//
// One thread controls (Submit, Collect; the game's), another renders (the audio thread). A clip
// or a feed that the audio thread lets go is handed back through Collect, so that no sample
// buffer is freed on the audio thread.
//
//   SoftwareMixer mixer(48000, 2);
//   std::vector<SoftwareMixer::Command> batch = {SoftwareMixer::Command::Add(1, {clip, 0.8f})};
//   mixer.Submit(batch);                 // all at once: no block is mixed half-way through
//   mixer.Render(out.data(), frames);    // the audio thread

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

#include "engine/audio/AudioDevice.h"

namespace engine {

class AudioClip;
class AudioStreamFeed;

class SoftwareMixer {
public:
    static constexpr int kMaxVoices = 96;          // playing and fading out
    static constexpr double kFadeSeconds = 0.005;  // stop, pause, seek: out and in again
    static constexpr float kCeiling = 0.891f;      // -1 dBFS
    static constexpr double kLookAheadSeconds = 0.0015;
    static constexpr double kReleaseSeconds = 0.08;

    struct Start {
        std::shared_ptr<const AudioClip> clip;  // ready, at the mixer's rate, 1 or 2 channels
        float volume = 1.0f;
        double pitch = 1.0;
        bool loop = false;
        bool paused = false;
        std::size_t frame = 0;  // where it starts; a voice starting inside its clip fades in
        // A stream instead of the clip's samples: its feed, opened at `frame`, and the frames of
        // one pass at the mixer's rate.
        std::shared_ptr<AudioStreamFeed> feed;
        std::size_t frames = 0;
    };

    struct Command {
        enum class Kind { Add, Stop, Volume, Pause, Resume, Loop, Pitch, Seek, StopAll };
        Kind kind = Kind::Stop;
        VoiceId id = kNoVoice;
        Start start;
        float volume = 1.0f;
        bool loop = false;
        double pitch = 1.0;
        std::size_t frame = 0;
        std::shared_ptr<AudioStreamFeed> feed;  // Seek of a stream: the feed opened at `frame`

        static Command Add(VoiceId id, Start s);
        static Command Stop(VoiceId id);
        static Command Volume(VoiceId id, float volume);
        static Command Pause(VoiceId id);
        static Command Resume(VoiceId id);
        static Command Loop(VoiceId id, bool loop);
        static Command Pitch(VoiceId id, double pitch);
        static Command Seek(VoiceId id, std::size_t frame, std::shared_ptr<AudioStreamFeed> feed = nullptr);
        static Command StopAll();
    };

    // `channels` of the output: 1 or 2.
    SoftwareMixer(int rate, int channels);
    SoftwareMixer(const SoftwareMixer&) = delete;
    SoftwareMixer& operator=(const SoftwareMixer&) = delete;

    int rate() const { return mRate; }
    int channels() const { return mChannels; }
    // Frames by which the output lags the voices: the limiter's look-ahead.
    std::size_t latencyFrames() const { return mLookAhead - 1; }

    // Applies the commands in order, all between two blocks, and empties the list. Commands on
    // a voice the mixer does not have (ended, or never added) do nothing.
    void Submit(std::vector<Command>& commands);
    // Lets go, on the calling thread, of the clips the audio thread is done with.
    void Collect();

    // Interleaved output.
    void Render(float* out, std::size_t frames);
    void Render(std::int16_t* out, std::size_t frames);

    // Voices playing or fading out.
    int voices() const;
    bool Has(VoiceId id) const;
    // The loudest sample of the sum before the limiter and of what came out, since the last
    // ResetMeters.
    float peakIn() const;
    float peakOut() const;
    void ResetMeters();

private:
    struct Slot {
        VoiceId id = kNoVoice;
        std::shared_ptr<const AudioClip> clip;
        const std::int16_t* s16 = nullptr;
        const float* f32 = nullptr;
        std::size_t frames = 0;
        int clipChannels = 1;
        double pos = 0.0;
        double step = 1.0;
        bool loop = false;
        float volume = 1.0f;
        float gain = 0.0f;  // where the ramp is now
        bool paused = false;
        bool stopping = false;
        bool seeking = false;
        std::size_t seekTo = 0;
        // A stream: where it plays from, the feed to go on with after a seek, how far past the
        // feed's first frame the voice is (playing at another speed), and whether it ran dry.
        std::shared_ptr<AudioStreamFeed> feed;
        std::shared_ptr<AudioStreamFeed> nextFeed;
        double frac = 0.0;
        bool starved = false;
    };

    Slot* Find(VoiceId id);
    const Slot* Find(VoiceId id) const;
    Slot* FreeSlot();
    void Apply(Command& c);
    void Release(Slot& s);
    // Adds every voice into the stereo block.
    void MixVoices(float* stereo, std::size_t frames);
    void MixStream(Slot& s, float* stereo, std::size_t frames);
    void Limit(float* stereo, std::size_t frames);
    template <class Sample>
    void RenderAs(Sample* out, std::size_t frames);

    int mRate;
    int mChannels;
    float mRampStep;  // gain per frame of a ramp
    mutable std::mutex mMutex;
    std::array<Slot, kMaxVoices> mSlots;
    std::vector<std::shared_ptr<const void>> mLetGo;  // capacity fixed: never grows on the audio thread
    std::size_t mResumeFrames;                        // a starved stream waits for this much of its feed

    // The limiter: a delay line, the gain each sample needs, held over the look-ahead and then
    // averaged over it (so the gain is down before the peak comes out, without a step).
    std::size_t mLookAhead;
    std::vector<float> mDelay;  // stereo frames
    std::vector<float> mNeed;
    std::vector<double> mHeld;
    std::size_t mAt = 0;
    std::size_t mSinceBelowOne;
    double mHeldSum;
    double mLastHeld = 1.0;
    double mRelease;
    float mPeakIn = 0.0f;
    float mPeakOut = 0.0f;
};

}  // namespace engine
