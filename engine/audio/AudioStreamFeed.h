#pragma once
// AudioStreamFeed: the frames of a playing stream made ahead of the output. A worker fills it
// (Fill), the audio thread takes from it (Readable, Frame, Consume): one thread each side, no
// locks, nothing allocated after it is made.
//
// Its capacity is the look-ahead: the most the worker makes ahead of the output, so the most
// memory a playing stream holds, and the longest the worker may fall behind before the output
// runs dry. The game's thread takes no part in it: a frame that stalls the game stalls neither
// side.
//
//   auto feed = std::make_shared<AudioStreamFeed>(stream->Open(48000, 0), 2, 48000 * 3 / 2);
//   feed->Fill();                          // the worker, whenever it wakes
//   while (feed->Readable()) { const float* lr = feed->Frame(0); ...; feed->Consume(1); }

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/audio/AudioStream.h"

namespace engine {

class AudioStreamFeed {
public:
    // Seconds of look-ahead a device gives a stream: well past any stall of a worker at a low
    // priority, and under a megabyte of stereo at 48 kHz.
    static constexpr double kLookAheadSeconds = 1.5;
    // Frames the worker makes at a time.
    static constexpr std::size_t kChunkFrames = 1024;

    // `channels` as the reader writes them (1 or 2); at least one frame of capacity.
    AudioStreamFeed(std::unique_ptr<AudioStreamReader> reader, int channels, std::size_t capacityFrames);
    AudioStreamFeed(const AudioStreamFeed&) = delete;
    AudioStreamFeed& operator=(const AudioStreamFeed&) = delete;

    int channels() const { return mChannels; }
    std::size_t capacity() const { return mCapacity; }
    // Frames made and not yet taken; either thread.
    std::size_t buffered() const;
    // Frames ever made; either thread.
    std::uint64_t made() const { return mWrite.load(std::memory_order_acquire); }

    // The worker: makes frames until the feed is full or `most` are made; returns how many. A
    // reader that throws is not asked again: silence follows.
    std::size_t Fill(std::size_t most = SIZE_MAX);
    bool failed() const { return mFailed.load(std::memory_order_acquire); }

    // The audio thread: frames it may take now; the k-th of them (k < Readable()), `channels`
    // floats; and letting the first n go (n <= Readable()).
    std::size_t Readable() const;
    const float* Frame(std::size_t k) const;
    void Consume(std::size_t n);
    // The audio thread found the feed empty while playing (counted for tests and benchmarks).
    void NoteUnderrun() { mUnderruns.fetch_add(1, std::memory_order_relaxed); }
    std::uint64_t underruns() const { return mUnderruns.load(std::memory_order_relaxed); }

private:
    std::unique_ptr<AudioStreamReader> mReader;  // the worker's only
    int mChannels;
    std::size_t mCapacity;
    std::vector<float> mRing;
    // Frames ever written and ever taken: each side writes its own and reads the other's.
    std::atomic<std::uint64_t> mWrite{0};
    std::atomic<std::uint64_t> mRead{0};
    std::atomic<bool> mFailed{false};
    std::atomic<std::uint64_t> mUnderruns{0};
};

}  // namespace engine
