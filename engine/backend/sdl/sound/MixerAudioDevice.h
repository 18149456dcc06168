#pragma once
// MixerAudioDevice: sound output through SDL2_mixer.
//
// SDL_mixer opens the output (16-bit stereo, at the hardware's own rate when it will not take
// 48 kHz) and calls our SoftwareMixer from its audio thread, which plays every voice straight
// from its clip: a clip made at the output's rate (the game's are: see preferredRate) is
// played with no copy and no conversion. Stops, pauses and seeks fade over a few milliseconds,
// loops wrap on the sample, and a limiter keeps the sum from clipping.
//
// A clip at another rate (or with more than two channels) is converted once on the device's
// background worker, never on the game's thread: its voice waits silently until the copy is
// there (see AudioDevice), and the copy is let go with the clip.
//
// A stream clip (a tune) is made as it plays, at the output's rate: each of its voices has a
// feed that the device's feeder thread keeps AudioStreamFeed::kLookAheadSeconds ahead of the
// output, and the voice waits silently until the first kStartSeconds are made. So a tune holds
// well under a megabyte however long it is, and a stalled game thread never starves it.
//
// Calls are gathered during the frame and reach the audio thread together in Update, so that a
// voice started and turned down in one frame never sounds at the level in between. Positions,
// loops and the end of a clip follow the time given to Update (as with the silent device), so
// isPlaying turns false in the frame a clip ends; the mixer plays the same samples in real
// time. At most kMaxChannels voices play; past that the oldest one-shot gives way (fading),
// never the music or a loop.

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/audio/AudioDevice.h"
#include "engine/audio/AudioStreamFeed.h"
#include "engine/audio/SoftwareMixer.h"

namespace engine {

class MixerAudioDevice final : public AudioDevice {
public:
    // Opens the default output, asking for `frequency`. Null, with the reason in `error`, when
    // there is no audio device (the game then keeps the silent device and runs on).
    static std::unique_ptr<MixerAudioDevice> Open(std::string* error = nullptr, int frequency = 48000);
    ~MixerAudioDevice() override;
    MixerAudioDevice(const MixerAudioDevice&) = delete;
    MixerAudioDevice& operator=(const MixerAudioDevice&) = delete;

    VoiceId Start(const VoiceStart& start) override;
    void Stop(VoiceId voice) override;
    void Pause(VoiceId voice) override;
    void Resume(VoiceId voice) override;
    void SetVolume(VoiceId voice, float volume) override;
    void SetPitch(VoiceId voice, float pitch) override;
    void SetLoop(VoiceId voice, bool loop) override;
    void Seek(VoiceId voice, double seconds) override;
    bool IsActive(VoiceId voice) const override;
    bool IsPlaying(VoiceId voice) const override;
    bool IsWaiting(VoiceId voice) const override;
    double Position(VoiceId voice) const override;
    void Update(double realSeconds) override;
    int preferredRate() const override { return mFrequency; }

    // The output as opened.
    int frequency() const { return mFrequency; }
    int channels() const { return mChannels; }
    // Bytes of one sample frame (every channel) in the output's format.
    int bytesPerFrame() const;
    // Voices started and not ended (waiting ones included).
    int activeVoices() const { return static_cast<int>(mVoices.size()); }
    // Copies made for clips not at the output's rate, and the bytes they take.
    int convertedClips() const;
    std::size_t convertedBytes() const;
    // Bytes of the copy made of `clip` (0: it plays as it is, or is not converted yet).
    std::size_t ConvertedBytes(const AudioClip& clip) const;
    // Waits (tests, tools) until every conversion asked for is done.
    void FinishConversions();
    // The mixer the audio thread runs (tests read its meters).
    SoftwareMixer& mixer() { return *mMixer; }

    static constexpr int kMaxChannels = 64;
    // A stream's voice sounds once this much of it is made.
    static constexpr double kStartSeconds = 0.1;
    // Streams playing now (their feeds), and the frames their feeds ran dry (tests, benchmarks).
    int streams() const;
    std::uint64_t streamUnderruns() const;
    // Waits (tests, tools) until the feeder has topped up every feed opened before the call.
    void FinishFeeds();

private:
    MixerAudioDevice(int frequency, std::uint16_t format, int channels);

    // A clip converted for the output on the worker.
    struct Conversion {
        std::weak_ptr<const AudioClip> source;
        std::shared_ptr<const AudioClip> pending;  // held until the worker has it
        std::shared_ptr<const AudioClip> result;   // set by the worker, read once `done`
        bool done = false;
        bool failed = false;
    };
    struct Voice {
        VoiceId id = kNoVoice;
        std::shared_ptr<const AudioClip> clip;
        std::shared_ptr<const AudioClip> playing;  // what the mixer plays: the clip or its copy
        std::shared_ptr<Conversion> conversion;
        std::shared_ptr<AudioStreamFeed> feed;  // a stream's, once opened
        bool feedFailed = false;
        float volume = 1.0f;
        float pitch = 1.0f;
        bool loop = false;
        bool paused = false;
        bool oneShot = false;
        bool inMixer = false;
        double position = 0.0;  // seconds into the clip
        double waited = 0.0;
        std::uint64_t order = 0;
    };

    static void Hook(void* self, std::uint8_t* stream, int bytes);
    bool Playable(const AudioClip& clip) const;
    // Hands a ready voice to the mixer, or asks for its conversion; true once it is in.
    bool TryStart(Voice& v);
    std::shared_ptr<Conversion> Converting(const std::shared_ptr<const AudioClip>& clip);
    void ConvertLoop();
    void Retire(Voice& v, bool fade);
    void MakeRoom();
    void DropUnusedConversions();
    // A feed of `clip`'s stream from `frame` on, handed to the feeder thread; null when the
    // stream cannot be opened.
    std::shared_ptr<AudioStreamFeed> OpenFeed(const AudioClip& clip, std::size_t frame);
    std::size_t StreamFrame(const Voice& v) const;
    void FeedLoop();
    Voice* Find(VoiceId id);
    const Voice* Find(VoiceId id) const;

    int mFrequency;
    std::uint16_t mFormat;
    int mChannels;
    std::unique_ptr<SoftwareMixer> mMixer;
    std::vector<SoftwareMixer::Command> mCommands;  // this frame's, for the audio thread
    std::map<VoiceId, Voice> mVoices;
    VoiceId mNext = 1;
    std::uint64_t mOrder = 0;

    // The conversion worker and its queue.
    mutable std::mutex mConvertMutex;
    std::condition_variable mConvertChanged;
    std::deque<std::shared_ptr<Conversion>> mQueue;
    std::vector<std::shared_ptr<Conversion>> mConversions;  // every one asked for (game thread)
    bool mConverting = false;
    bool mQuit = false;
    std::thread mWorker;

    // The feeder thread and the feeds it keeps ahead (those of voices gone expire).
    mutable std::mutex mFeedMutex;
    std::condition_variable mFeedChanged;
    std::vector<std::weak_ptr<AudioStreamFeed>> mFeeds;
    bool mFeedAdded = false;
    bool mFeedQuit = false;
    std::uint64_t mFeedRounds = 0;  // rounds the feeder has finished
    bool mFeedFilling = false;      // one is under way
    std::condition_variable mFeedRoundDone;
    std::thread mFeeder;
};

}  // namespace engine
