/*
 * A ring buffer between one thread that makes samples with Fill and one that plays them with
 * Readable, Frame and Consume. mWrite and mRead count frames since the start and are reduced
 * modulo the capacity only for indexing, so their difference is the amount buffered.
 */
#include "engine/audio/AudioStreamFeed.h"

#include <algorithm>

namespace engine {

AudioStreamFeed::AudioStreamFeed(std::unique_ptr<AudioStreamReader> reader, int channels, std::size_t capacityFrames)
    : mReader(std::move(reader)),
      mChannels(std::clamp(channels, 1, 2)),
      mCapacity(std::max<std::size_t>(1, capacityFrames)),
      mRing(mCapacity * static_cast<std::size_t>(mChannels), 0.0f) {
    // Without a reader the feed delivers silence.
    if (!mReader) mFailed = true;
}

std::size_t AudioStreamFeed::buffered() const {
    // mRead is loaded first: loaded second, it could have passed the older mWrite and the
    // difference would wrap.
    const std::uint64_t r = mRead.load(std::memory_order_acquire);
    return static_cast<std::size_t>(mWrite.load(std::memory_order_acquire) - r);
}

std::size_t AudioStreamFeed::Fill(std::size_t most) {
    const std::uint64_t w = mWrite.load(std::memory_order_relaxed);
    const std::uint64_t r = mRead.load(std::memory_order_acquire);
    std::size_t room = mCapacity - static_cast<std::size_t>(w - r);
    room = std::min(room, most);
    const auto ch = static_cast<std::size_t>(mChannels);
    std::size_t done = 0;
    while (done < room) {
        const std::size_t at = static_cast<std::size_t>((w + done) % mCapacity);
        // Stops at the ring's end: capacity 1000, w 1950 and r 1200 leave room 250, but the first
        // chunk is at most 50.
        const std::size_t n = std::min({room - done, mCapacity - at, kChunkFrames});
        float* out = mRing.data() + at * ch;
        if (!mFailed.load(std::memory_order_relaxed)) {
            try {
                mReader->Read(out, n);
            } catch (...) {
                mFailed.store(true, std::memory_order_release);
            }
        }
        // Also overwrites whatever a failed Read left half done.
        if (mFailed.load(std::memory_order_relaxed)) std::fill(out, out + n * ch, 0.0f);
        done += n;
        // Published chunk by chunk: the output may take the first while the next is made.
        mWrite.store(w + done, std::memory_order_release);
    }
    return done;
}

std::size_t AudioStreamFeed::Readable() const {
    return static_cast<std::size_t>(mWrite.load(std::memory_order_acquire) - mRead.load(std::memory_order_relaxed));
}

// k must be below Readable().
const float* AudioStreamFeed::Frame(std::size_t k) const {
    const std::uint64_t r = mRead.load(std::memory_order_relaxed);
    return mRing.data() + static_cast<std::size_t>((r + k) % mCapacity) * static_cast<std::size_t>(mChannels);
}

void AudioStreamFeed::Consume(std::size_t n) {
    mRead.store(mRead.load(std::memory_order_relaxed) + n, std::memory_order_release);
}

}  // namespace engine
