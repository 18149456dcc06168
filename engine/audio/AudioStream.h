#pragma once
// AudioStream: a sound made as it plays instead of held whole. A tune of minutes is a few
// seconds of samples ahead of the output (see AudioStreamFeed) rather than tens of megabytes
// decoded in memory; a clip made with AudioClip::CreateStream plays it.
//
// A stream is a loop of Frames(rate) frames: its reader plays on past the end into the next
// pass without a break (notes ringing over the end, echoes, a room's tail all carry on), so a
// looping voice never has a seam to hide. Whether a voice stops at the end is the player's
// business, not the stream's.
//
//   class Hum : public AudioStream { ... };
//   auto clip = AudioClip::CreateStream("hum", 48000, std::make_shared<Hum>());
//   source->SetClip(clip); source->Play();     // a device that plays sound streams it

#include <cstddef>
#include <memory>

namespace engine {

// One playback of a stream, from where it was opened on. Used by one thread at a time.
class AudioStreamReader {
public:
    virtual ~AudioStreamReader() = default;
    // The next `frames` frames, interleaved, `channels` floats each in -1..1.
    virtual void Read(float* out, std::size_t frames) = 0;
};

// Never changes once made: any thread may open it, as often as it likes.
class AudioStream {
public:
    virtual ~AudioStream() = default;
    // 1 or 2.
    virtual int channels() const = 0;
    // Frames of one pass made at `rate`.
    virtual std::size_t Frames(int rate) const = 0;
    // A reader at `rate` (any rate: a stream is made at the rate it plays at, never converted)
    // from `frame` of the first pass on.
    virtual std::unique_ptr<AudioStreamReader> Open(int rate, std::size_t frame) const = 0;
};

}  // namespace engine
