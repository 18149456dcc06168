// Streams through their feed and the mixer: what the reader makes comes out in order, running
// on from one pass into the next; a feed that runs dry goes silent and picks up where it
// stopped with a fade; seek, pause and pitch work on a stream as on a clip; and the audio
// thread frees no feed itself.

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <thread>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioStream.h"
#include "engine/audio/AudioStreamFeed.h"
#include "engine/audio/SoftwareMixer.h"

namespace {

using namespace engine;
using Command = SoftwareMixer::Command;

// Frame k of a playback (counted from the stream's start, on past its end) is Value(k) on the
// left and -Value(k) on the right: noise-like, exact in a float, and different in every pass,
// so a stream restarted at its end or a frame skipped shows.
float Value(std::uint64_t k) {
    return static_cast<float>(static_cast<int>((k * 7919u + 13u) % 4096u) - 2048) / 8192.0f;
}

class Counting final : public AudioStream {
public:
    explicit Counting(std::size_t frames) : mFrames(frames) {}
    int channels() const override { return 2; }
    std::size_t Frames(int) const override { return mFrames; }
    std::unique_ptr<AudioStreamReader> Open(int, std::size_t frame) const override {
        struct Reader final : AudioStreamReader {
            std::uint64_t at;
            void Read(float* out, std::size_t frames) override {
                for (std::size_t i = 0; i < frames; ++i, ++at) {
                    out[2 * i] = Value(at);
                    out[2 * i + 1] = -Value(at);
                }
            }
        };
        auto r = std::make_unique<Reader>();
        r->at = frame;
        return r;
    }

private:
    std::size_t mFrames;
};

std::vector<float> Render(SoftwareMixer& m, std::size_t frames) {
    std::vector<float> out(2 * frames);
    m.Render(out.data(), frames);
    return out;
}

struct Voice {
    std::shared_ptr<AudioClip> clip;
    std::shared_ptr<AudioStreamFeed> feed;
};

Voice Open(std::size_t frames, std::size_t capacity, std::size_t from = 0) {
    Voice v;
    v.clip = AudioClip::CreateStream("counting", 8000, std::make_shared<Counting>(frames));
    v.feed = std::make_shared<AudioStreamFeed>(v.clip->stream()->Open(8000, from), 2, capacity);
    return v;
}

SoftwareMixer::Start StartOf(const Voice& v, bool loop) {
    SoftwareMixer::Start s;
    s.clip = v.clip;
    s.feed = v.feed;
    s.frames = v.clip->samples();
    s.loop = loop;
    return s;
}

TEST(AudioStreamFeed, HoldsAtMostItsCapacityAndHandsOutFramesInOrder) {
    AudioStreamFeed feed(Counting(100).Open(8000, 5), 2, 300);
    EXPECT_EQ(feed.Fill(120), 120u) << "no more than asked";
    EXPECT_EQ(feed.Fill(), 180u) << "then up to its capacity";
    EXPECT_EQ(feed.Fill(), 0u) << "full";
    ASSERT_EQ(feed.Readable(), 300u);
    for (std::size_t k = 0; k < 250; ++k) {
        ASSERT_EQ(feed.Frame(0)[0], Value(5 + k)) << k;
        ASSERT_EQ(feed.Frame(0)[1], -Value(5 + k)) << k;
        feed.Consume(1);
    }
    EXPECT_EQ(feed.Fill(), 250u) << "what was taken is made again, across the ring's end";
    for (std::size_t k = 0; k < 300; ++k) ASSERT_EQ(feed.Frame(k)[0], Value(255 + k)) << k;
    EXPECT_EQ(feed.made(), 550u);
    EXPECT_FALSE(feed.failed());
}

TEST(AudioStreamFeed, AReaderThatThrowsGivesSilenceFromThenOn) {
    struct Throwing final : AudioStreamReader {
        int calls = 0;
        void Read(float* out, std::size_t frames) override {
            if (++calls > 1) throw std::runtime_error("broken");
            std::fill(out, out + frames, 0.25f);
        }
    };
    AudioStreamFeed feed(std::make_unique<Throwing>(), 1, 3 * AudioStreamFeed::kChunkFrames);
    EXPECT_EQ(feed.Fill(), 3 * AudioStreamFeed::kChunkFrames);
    EXPECT_TRUE(feed.failed());
    EXPECT_EQ(feed.Frame(0)[0], 0.25f);
    EXPECT_EQ(feed.Frame(AudioStreamFeed::kChunkFrames)[0], 0.0f);
}

// A looping stream through the mixer with a worker's part (Fill) between blocks and nothing from
// the controlling thread after the start (a stalled game): every frame comes out in order,
// running on past the end of each pass; not looping, the voice ends after one pass.
TEST(SoftwareMixerStream, PlaysItsFeedInOrderOnIntoTheNextPassWithNoHelpFromTheGame) {
    for (const bool loop : {true, false}) {
        SCOPED_TRACE(loop);
        SoftwareMixer m(8000, 2);
        const std::size_t pass = 2000;
        Voice v = Open(pass, 900);
        v.feed->Fill();
        std::vector<Command> batch = {Command::Add(1, StartOf(v, loop))};
        m.Submit(batch);
        const std::size_t lag = m.latencyFrames();
        std::vector<float> out;
        for (int block = 0; block < 40; ++block) {
            const auto part = Render(m, 128);
            out.insert(out.end(), part.begin(), part.end());
            v.feed->Fill();
        }
        const std::size_t heard = loop ? out.size() / 2 - lag : pass;
        for (std::size_t k = 0; k < heard; ++k) {
            ASSERT_EQ(out[2 * (k + lag)], Value(k)) << k;
            ASSERT_EQ(out[2 * (k + lag) + 1], -Value(k)) << k;
        }
        EXPECT_EQ(v.feed->underruns(), 0u);
        EXPECT_EQ(m.Has(1), loop);
        if (!loop) {
            for (std::size_t k = pass + lag; k < out.size() / 2; ++k) ASSERT_EQ(out[2 * k], 0.0f) << k;
        }
    }
}

TEST(SoftwareMixerStream, AFeedThatRunsDryFallsSilentAndGoesOnWhereItStoppedWithAFade) {
    SoftwareMixer m(8000, 2);
    Voice v = Open(100000, 1000);
    v.feed->Fill();
    std::vector<Command> batch = {Command::Add(1, StartOf(v, true))};
    m.Submit(batch);
    const std::size_t lag = m.latencyFrames();
    const auto dry = Render(m, 1500);
    for (std::size_t k = 0; k < 1000; ++k) ASSERT_EQ(dry[2 * (k + lag)], Value(k)) << k;
    for (std::size_t k = 1000 + lag; k < 1500; ++k) ASSERT_EQ(dry[2 * k], 0.0f) << k;
    EXPECT_GT(v.feed->underruns(), 0u);
    EXPECT_TRUE(m.Has(1)) << "still playing, waiting for its feed";

    v.feed->Fill();
    const auto back = Render(m, 1000);
    // It waits for a little of the feed, then fades in from the first frame it had not played:
    // nothing is skipped, and the level ramps (no click).
    const std::size_t fade = static_cast<std::size_t>(SoftwareMixer::kFadeSeconds * 8000);
    std::size_t first = 0;
    while (first < 1000 && back[2 * first] == 0.0f) ++first;
    ASSERT_LT(first, 1000u);
    for (std::size_t j = 0; j < fade; ++j)
        ASSERT_LE(std::abs(back[2 * (first + j)]), std::abs(Value(1000 + j)) * static_cast<float>(j + 2) / fade) << j;
    for (std::size_t j = fade + 1; first + j < 1000; ++j) ASSERT_EQ(back[2 * (first + j)], Value(1000 + j)) << j;
}

TEST(SoftwareMixerStream, SeekGoesOnFromAFeedOpenedThereAndPauseHoldsTheFeed) {
    SoftwareMixer m(8000, 2);
    Voice v = Open(5000, 800);
    v.feed->Fill();
    std::vector<Command> batch = {Command::Add(1, StartOf(v, true))};
    m.Submit(batch);
    (void)Render(m, 300);
    // A seek without a feed to go on from changes nothing.
    batch = {Command::Seek(1, 3000)};
    m.Submit(batch);
    const std::size_t lag = m.latencyFrames();
    auto out = Render(m, 200);
    for (std::size_t k = 0; k < 200; ++k) ASSERT_EQ(out[2 * k], Value(300 - lag + k)) << k;

    Voice there = Open(5000, 800, 3000);
    there.feed->Fill();
    std::weak_ptr<AudioStreamFeed> old = v.feed;
    v.feed.reset();
    batch = {Command::Seek(1, 3000, there.feed)};
    m.Submit(batch);
    out = Render(m, 600);
    // Out over the fade, in again over another (a frame either way for the ramp's rounding), and
    // from there on the frames from 3000 on, none skipped.
    const std::size_t fade = static_cast<std::size_t>(SoftwareMixer::kFadeSeconds * 8000);
    bool found = false;
    for (std::size_t d = fade; d <= fade + 2 && !found; ++d) {
        bool all = true;
        for (std::size_t k = 3 * fade; k + lag < 600 && all; ++k) all = out[2 * (k + lag)] == Value(3000 + k - d);
        found = all;
    }
    EXPECT_TRUE(found);
    EXPECT_FALSE(old.expired()) << "the old feed waits for the controlling thread";
    m.Collect();
    EXPECT_TRUE(old.expired());

    // Paused, the voice takes nothing from its feed; resumed, it goes on from there.
    batch = {Command::Pause(1)};
    m.Submit(batch);
    (void)Render(m, 100);
    there.feed->Fill();
    const std::size_t held = there.feed->Readable();
    (void)Render(m, 500);
    EXPECT_EQ(there.feed->Readable(), held);
    EXPECT_EQ(there.feed->underruns(), 0u);
}

TEST(SoftwareMixerStream, StopFadesAStreamOutAndLetsGoOfItsFeedOnlyInCollect) {
    SoftwareMixer m(8000, 2);
    Voice v = Open(5000, 2000);
    v.feed->Fill();
    std::vector<Command> batch = {Command::Add(1, StartOf(v, true))};
    m.Submit(batch);
    (void)Render(m, 500);
    batch = {Command::Stop(1)};
    m.Submit(batch);
    const std::size_t lag = m.latencyFrames();
    const auto fade = static_cast<std::size_t>(SoftwareMixer::kFadeSeconds * 8000);
    const auto out = Render(m, 300);
    // The level runs down over the fade: no sample above what the ramp allows, silence after.
    for (std::size_t k = 0; k < fade; ++k)
        ASSERT_LE(std::abs(out[2 * (k + lag)]),
                  std::abs(Value(500 + k)) * (1.0f - static_cast<float>(k) / fade) + 1e-6f)
            << k;
    for (std::size_t k = fade + lag + 1; k < 300; ++k) ASSERT_EQ(out[2 * k], 0.0f) << k;
    EXPECT_FALSE(m.Has(1));
    std::weak_ptr<AudioStreamFeed> feed = v.feed;
    v.feed.reset();
    EXPECT_FALSE(feed.expired()) << "the audio thread frees no feed";
    m.Collect();
    EXPECT_TRUE(feed.expired());
}

TEST(SoftwareMixerStream, AtTwiceTheSpeedAPassLastsHalfAsLong) {
    SoftwareMixer m(8000, 2);
    Voice v = Open(2000, 4000);
    v.feed->Fill();
    SoftwareMixer::Start s = StartOf(v, false);
    s.pitch = 2.0;
    std::vector<Command> batch = {Command::Add(1, s)};
    m.Submit(batch);
    const auto out = Render(m, 990);
    EXPECT_TRUE(m.Has(1));
    for (std::size_t k = 0; k + m.latencyFrames() < 990; ++k)
        ASSERT_EQ(out[2 * (k + m.latencyFrames())], Value(2 * k)) << k;
    (void)Render(m, 20);
    EXPECT_FALSE(m.Has(1));
    EXPECT_EQ(v.feed->underruns(), 0u);
}

// A worker thread fills while this one renders (the audio thread): what comes out is the
// stream, frame for frame. The renderer waits for the worker's frames before each block, so the
// outcome cannot depend on how the two threads are scheduled.
TEST(SoftwareMixerStream, AWorkerFillsWhileTheAudioThreadPlays) {
    SoftwareMixer m(8000, 2);
    Voice v = Open(3000, 1200);
    std::atomic<bool> done{false};
    std::thread worker([&] {
        while (!done.load()) {
            if (v.feed->Fill() == 0) std::this_thread::yield();
        }
    });
    while (v.feed->buffered() < 256) std::this_thread::yield();
    std::vector<Command> batch = {Command::Add(1, StartOf(v, true))};
    m.Submit(batch);
    std::vector<float> out;
    for (int block = 0; block < 100; ++block) {
        while (v.feed->buffered() < 256 && !v.feed->failed()) std::this_thread::yield();
        const auto part = Render(m, 200);
        out.insert(out.end(), part.begin(), part.end());
    }
    done = true;
    worker.join();
    const std::size_t lag = m.latencyFrames();
    for (std::size_t k = 0; k + lag < out.size() / 2; ++k) ASSERT_EQ(out[2 * (k + lag)], Value(k)) << k;
    EXPECT_EQ(v.feed->underruns(), 0u);
}

TEST(AudioClipStream, AStreamClipHasALengthAndNoSamplesAndMakesItsDataWhenAsked) {
    const auto clip = AudioClip::CreateStream("counting", 8000, std::make_shared<Counting>(1234));
    EXPECT_TRUE(clip->isStream());
    EXPECT_FALSE(clip->hasSamples());
    EXPECT_EQ(clip->samples(), 1234u);
    EXPECT_EQ(clip->channels(), 2);
    EXPECT_EQ(clip->residentBytes(), 0u);
    std::vector<float> data(2 * 10);
    ASSERT_TRUE(clip->GetData(data, 100));
    EXPECT_EQ(data[0], Value(100));
    EXPECT_EQ(data[19], -Value(109));
    EXPECT_FALSE(clip->GetData(data, 1230)) << "past the end";
    EXPECT_THROW(AudioClip::CreateStream("none", 8000, nullptr), std::exception);
    EXPECT_THROW(AudioClip::CreateStream("rate", 0, std::make_shared<Counting>(10)), std::exception);
}

}  // namespace
