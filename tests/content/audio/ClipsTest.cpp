// The game's clips as the game loads them: every path, each clean at its ends, at a sound
// level, and the tunes looping without a seam.

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <cstdio>
#include <future>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "content/audio/AheadRenderer.h"
#include "content/audio/Biquad.h"
#include "content/audio/GameAudio.h"
#include "content/audio/Loudness.h"
#include "content/audio/Tunes.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioStream.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/SilentAudioDevice.h"
#include "engine/core/Random.h"
#include "engine/core/Resources.h"
#include "game/rules/GameSetting.h"
#include "game/sound/SoundPaths.h"
#include "tests/support/EngineFixture.h"

namespace loglark_content {
namespace {

using engine::AudioClip;

struct Stats {
    float peak = 0.0f;
    double rms = 0.0;
    int clipped = 0;
};

Stats Measure(const AudioClip& clip) {
    Stats s;
    double sum = 0.0;
    for (std::int16_t v : clip.int16Data()) {
        const float f = static_cast<float>(v) / 32768.0f;
        s.peak = std::max(s.peak, std::abs(f));
        if (v >= 32767 || v <= -32767) ++s.clipped;
        sum += static_cast<double>(f) * f;
    }
    s.rms = std::sqrt(sum / std::max<std::size_t>(1, clip.int16Data().size()));
    return s;
}

// Every tune as the game streams it, three passes of it at the rates of the devices the game
// meets, made once for the whole file (three at a time: minutes of music): the second pass is
// the tune as it loops (its start holds what rang past the first pass's end), and how far the
// third differs from it says whether it is a loop.
struct Streamed {
    std::string path;
    int rate;
    std::shared_ptr<AudioClip> loop;  // the second pass, 16-bit
    double worstChange = 0.0;         // the third pass against the second
};

Streamed Stream(const std::string& path, int rate) {
    const auto clip = GameAudio::Make(path, rate);
    Streamed out{path, rate, nullptr, 1.0};
    if (!clip->isStream() || clip->channels() != 2) return out;
    const std::size_t n = clip->samples();
    auto reader = clip->stream()->Open(rate, 0);
    std::vector<float> second(2 * n), third(2 * n);
    reader->Read(second.data(), n);  // the first pass
    reader->Read(second.data(), n);
    reader->Read(third.data(), n);
    out.worstChange = 0.0;
    for (std::size_t i = 0; i < second.size(); ++i)
        out.worstChange = std::max(out.worstChange, static_cast<double>(std::abs(second[i] - third[i])));
    std::vector<std::int16_t> pcm(second.size());
    for (std::size_t i = 0; i < pcm.size(); ++i)
        pcm[i] = static_cast<std::int16_t>(std::lround(std::clamp(second[i], -1.0f, 1.0f) * 32767.0f));
    out.loop = AudioClip::Create(path, rate, 2, std::move(pcm));
    return out;
}

const std::vector<Streamed>& AllStreamed() {
    static const std::vector<Streamed> made = [] {
        std::vector<std::pair<std::string, int>> todo;
        for (const int rate : {GameAudio::kRate, 44100})
            for (const std::string& p : GameAudio::MusicPaths()) todo.emplace_back(p, rate);
        std::vector<Streamed> out(todo.size());
        for (std::size_t from = 0; from < todo.size(); from += 3) {
            std::vector<std::future<Streamed>> jobs;
            for (std::size_t k = from; k < std::min(todo.size(), from + 3); ++k)
                jobs.push_back(
                    std::async(std::launch::async, [&todo, k] { return Stream(todo[k].first, todo[k].second); }));
            for (std::size_t k = 0; k < jobs.size(); ++k) out[from + k] = jobs[k].get();
        }
        return out;
    }();
    return made;
}

// The tunes at the game's own rate, in the order of MusicPaths.
std::vector<std::shared_ptr<AudioClip>> AllTunes() {
    std::vector<std::shared_ptr<AudioClip>> out;
    for (const Streamed& s : AllStreamed())
        if (s.rate == GameAudio::kRate) out.push_back(s.loop);
    return out;
}

TEST(GameClips, EveryPathTheGameLoadsIsOurs) {
    const std::vector<std::string_view> game = {
        loglark::SoundPaths::button,    loglark::SoundPaths::coin,      loglark::SoundPaths::rotateTrunk,
        loglark::SoundPaths::hitTrunk,  loglark::SoundPaths::screenOut, loglark::SoundPaths::gameOver,
        loglark::SoundPaths::tick,      loglark::SoundPaths::rewarded,  loglark::SoundPaths::dash_run,
        loglark::SoundPaths::objectOut, loglark::SoundPaths::uiClick,   loglark::SoundPaths::uiWindowClose,
        loglark::SoundPaths::title,     loglark::SoundPaths::shop};
    std::set<std::string> ours(GameAudio::EffectPaths().begin(), GameAudio::EffectPaths().end());
    ours.insert(GameAudio::MusicPaths().begin(), GameAudio::MusicPaths().end());
    for (std::string_view p : game) EXPECT_TRUE(ours.count(std::string(p))) << p;
    for (int c = 1; c <= loglark::GameSetting::ConceptMax; ++c)
        EXPECT_TRUE(ours.count(loglark::SoundPaths::ConceptBgm(c))) << c;
    EXPECT_EQ(ours.size(), game.size() + loglark::GameSetting::ConceptMax);
    EXPECT_THROW(GameAudio::Make("Sound/nothing"), std::invalid_argument);
    EXPECT_THROW(GameAudio::Make("BGM/BG11"), std::invalid_argument);
}

TEST(GameClips, EffectsAreShortCleanAtBothEndsAndUnclipped) {
    for (const std::string& path : GameAudio::EffectPaths()) {
        SCOPED_TRACE(path);
        const auto clip = GameAudio::Make(path);
        EXPECT_EQ(clip->channels(), 1);
        EXPECT_EQ(clip->frequency(), GameAudio::kRate);
        EXPECT_GT(clip->length(), 0.03f);
        EXPECT_LE(clip->length(), 2.6f);
        const Stats s = Measure(*clip);
        EXPECT_EQ(s.clipped, 0);
        // Levels are set by loudness (see the phone balance below); none is near silent or full.
        EXPECT_GT(s.peak, 0.15f);
        EXPECT_LE(s.peak, 0.851f);
        const auto data = clip->int16Data();
        // Starts and ends on silence; the last 2 ms are already below -50 dB of the peak.
        EXPECT_EQ(data.front(), 0);
        EXPECT_EQ(data.back(), 0);
        const std::size_t tail = static_cast<std::size_t>(0.002 * clip->frequency());
        for (std::size_t i = data.size() - tail; i < data.size(); ++i)
            ASSERT_LT(std::abs(data[i]) / 32768.0f, s.peak * 0.0032f) << "sample " << i << " of " << data.size();
    }
}

TEST(GameClips, EffectsFitTheirMoments) {
    // The quarter turn is a short knock, the coin a bright ring, the hit a low thud under its
    // crack, the screen-out a slide downwards: measured by length and by where the sound sits.
    auto centroid = [](const AudioClip& clip, std::size_t from, std::size_t to) {
        // Zero crossings per second, halved: a rough pitch of the sound's body.
        const auto d = clip.int16Data();
        int crossings = 0;
        for (std::size_t i = std::max<std::size_t>(from, 1); i < std::min(to, d.size()); ++i)
            if ((d[i - 1] < 0) != (d[i] < 0)) ++crossings;
        return 0.5 * crossings * clip.frequency() / static_cast<double>(std::min(to, d.size()) - from);
    };
    const auto knock = GameAudio::Make("Sound/rotateTrunk");
    const auto coin = GameAudio::Make("Sound/coin");
    const auto thud = GameAudio::Make("Sound/hitTrunk");
    const auto fall = GameAudio::Make("Sound/screenOut");
    const auto tick = GameAudio::Make("Sound/tick");
    EXPECT_LT(knock->length(), 0.35f);
    EXPECT_LT(tick->length(), 0.1f);
    // The share of a sound's first 120 ms that lies below 250 Hz.
    auto low = [](const AudioClip& clip) {
        const auto d = clip.int16Data();
        Biquad lp(Biquad::Shape::LowPass, static_cast<float>(clip.frequency()), 250.0f, 0.7f);
        double all = 0.0, under = 0.0;
        for (std::size_t i = 0; i < std::min<std::size_t>(d.size(), clip.frequency() * 12 / 100); ++i) {
            const double x = d[i] / 32768.0, y = lp.Process(static_cast<float>(x));
            all += x * x;
            under += y * y;
        }
        return under / all;
    };
    const std::size_t ms40 = 40 * GameAudio::kRate / 1000;
    EXPECT_GT(centroid(*coin, 0, ms40), 800.0);
    EXPECT_GT(low(*thud), 0.1);
    EXPECT_LT(low(*knock), 0.05);
    EXPECT_LT(low(*coin), 0.01);
    const std::size_t n = fall->samples();
    EXPECT_GT(centroid(*fall, 0, n / 5), 2.0 * centroid(*fall, n / 2, n * 7 / 10));
}

// Every tune as loud as the others where the player hears it, on a phone's speaker (the level
// the effects are set against), and never far from the others on a big one.
TEST(GameClips, TunesAreStereoLoopsOfWholeBarsAtOneLoudness) {
    const auto tunes = AllTunes();
    for (std::size_t k = 0; k < tunes.size(); ++k) {
        const std::string& path = GameAudio::MusicPaths()[k];
        SCOPED_TRACE(path);
        const auto& clip = tunes[k];
        EXPECT_EQ(clip->channels(), 2);
        EXPECT_EQ(clip->frequency(), GameAudio::kRate);
        const Song song = path == "BGM/title"  ? Tunes::Title()
                          : path == "BGM/shop" ? Tunes::Shop()
                                               : Tunes::Concept(std::stoi(path.substr(6)));
        const double bar = std::round(4 * 60.0 / song.bpm() * GameAudio::kRate);
        EXPECT_EQ(clip->samples(), static_cast<std::size_t>(bar) * static_cast<std::size_t>(song.bars()));
        EXPECT_GE(clip->length(), 90.0f) << "a map lasts some 80 s, a run minutes: a tune plays 90 s before it repeats";
        const Stats s = Measure(*clip);
        EXPECT_EQ(s.clipped, 0);
        EXPECT_LE(s.peak, Song::kMaxPeak + 0.001f);
        std::vector<float> data(2 * clip->samples());
        clip->GetData(data, 0);
        const double phone = Loudness::Integrated(data, 2, clip->frequency(), Loudness::PhoneSpeaker);
        const double full = Loudness::Integrated(data, 2, clip->frequency());
        EXPECT_NEAR(phone, -20.0, 1.25) << "on a phone";
        EXPECT_GE(full, -20.0);
        EXPECT_LE(full, -15.5);
        std::printf("%-10s %6.1f s  %6.1f LUFS on a phone, %6.1f LUFS full range, peak %5.1f dBFS\n", path.c_str(),
                    clip->length(), phone, full, 20.0 * std::log10(s.peak));
    }
}

// Heard on a phone (a 500 Hz high-pass stands in for its speaker), against every map tune: what
// the player earns (a coin, a dash, rewarded coins) stands out over the tune, even over its
// loudest passage; the deaths are clear over it; the knock of every tap is light, under the
// tune and far under a coin, but not lost. Effects are measured by their loudest 400 ms (a
// click also by its loudest 50 ms, how hard it strikes), tunes by their integrated loudness and
// their loudest 3 s (K-weighted, see Loudness).
TEST(GameClips, OnAPhoneSpeakerRewardsStandOutOverTheMusicAndTheTapIsALightKnock) {
    const auto tunes = AllTunes();
    struct Music {
        std::string path;
        double integrated, loudest;
    };
    std::vector<Music> maps;
    for (std::size_t k = 0; k < tunes.size(); ++k) {
        if (!GameAudio::MusicPaths()[k].starts_with("BGM/BG")) continue;
        std::vector<float> data(2 * tunes[k]->samples());
        tunes[k]->GetData(data, 0);
        maps.push_back({GameAudio::MusicPaths()[k],
                        Loudness::Integrated(data, 2, tunes[k]->frequency(), Loudness::PhoneSpeaker),
                        Loudness::MaxOver(data, 2, tunes[k]->frequency(), 3.0, Loudness::PhoneSpeaker)});
    }
    ASSERT_EQ(maps.size(), 10u);
    struct Level {
        double momentary, strike, peakDb;
    };
    auto measure = [](const std::string& path) {
        const auto clip = GameAudio::Make(path);
        std::vector<float> data(clip->samples());
        clip->GetData(data, 0);
        float peak = 0.0f;
        for (float v : data) peak = std::max(peak, std::abs(v));
        return Level{Loudness::MomentaryMax(data, 1, clip->frequency(), Loudness::PhoneSpeaker),
                     Loudness::MaxOver(data, 1, clip->frequency(), 0.05, Loudness::PhoneSpeaker),
                     20.0 * std::log10(peak)};
    };
    enum Role { Reward, Death, Blown, Tap };
    const std::vector<std::pair<std::string, Role>> play = {
        {"Sound/coin", Reward},     {"Sound/dash_run", Reward}, {"Sound/rewarded", Reward}, {"Sound/hitTrunk", Death},
        {"Sound/screenOut", Death}, {"Sound/gameOver", Death},  {"Sound/objectOut", Blown}, {"Sound/rotateTrunk", Tap}};
    std::printf("%-18s %9s %9s %8s   against the map tunes (integrated; loudest 3 s)\n", "on a phone", "400ms", "50ms",
                "peak");
    const Level coin = measure("Sound/coin");
    for (const auto& [path, role] : play) {
        const Level e = measure(path);
        double lo = 1e9, hi = -1e9, overLoudest = 1e9;
        for (const Music& m : maps) {
            SCOPED_TRACE(path + " over " + m.path);
            const double over = e.momentary - m.integrated;
            lo = std::min(lo, over);
            hi = std::max(hi, over);
            overLoudest = std::min(overLoudest, e.momentary - m.loudest);
            switch (role) {
                case Reward:
                    EXPECT_GE(over, 4.0);
                    EXPECT_GE(e.momentary, m.loudest) << "heard over the tune's loudest passage";
                    break;
                case Death: EXPECT_GE(over, 2.0); break;
                case Blown: EXPECT_GE(over, 0.0); break;
                case Tap:
                    EXPECT_LE(over, -6.0) << "a light knock";
                    EXPECT_GE(over, -14.0) << "but heard";
                    break;
            }
        }
        // No effect alone drives the output's limiter.
        EXPECT_LE(e.peakDb, -1.0) << path;
        if (role == Tap) {
            EXPECT_LE(e.strike, coin.strike - 8.0) << "a tap strikes far softer than a coin rings";
        }
        std::printf("%-18s %6.1f LU %6.1f LU %5.1f dB   %+5.1f to %+5.1f LU; %+5.1f LU over the loudest\n",
                    path.c_str(), e.momentary, e.strike, e.peakDb, lo, hi, overLoudest);
    }
    for (const Music& m : maps)
        std::printf("%-18s %6.1f LUFS integrated, %6.1f loudest 3 s\n", m.path.c_str(), m.integrated, m.loudest);
}

// Long, and not a short loop written out several times: within a pass no bar sounds again the
// way it sounded before (the best match of any two bars' waveforms stays well under that of a
// repeat, which is 1), since every section varies what it takes up.
TEST(GameClips, NoBarOfATuneComesBackUnchangedWithinItsPass) {
    const auto tunes = AllTunes();
    for (std::size_t k = 0; k < tunes.size(); ++k) {
        const std::string& path = GameAudio::MusicPaths()[k];
        const Song song = path == "BGM/title"  ? Tunes::Title()
                          : path == "BGM/shop" ? Tunes::Shop()
                                               : Tunes::Concept(std::stoi(path.substr(6)));
        // Both sides summed, every fourth frame: enough to tell a repeat from a variation.
        const auto d = tunes[k]->int16Data();
        std::vector<float> mono;
        for (std::size_t i = 0; i + 1 < d.size(); i += 8) mono.push_back(static_cast<float>(d[i]) + d[i + 1]);
        const std::size_t bar = mono.size() / static_cast<std::size_t>(song.bars());
        double best = 0.0;
        for (std::size_t a = 0; a < static_cast<std::size_t>(song.bars()); ++a)
            for (std::size_t b = a + 1; b < static_cast<std::size_t>(song.bars()); ++b) {
                double ab = 0.0, aa = 0.0, bb = 0.0;
                for (std::size_t i = 0; i < bar; ++i) {
                    const double x = mono[a * bar + i], y = mono[b * bar + i];
                    ab += x * y;
                    aa += x * x;
                    bb += y * y;
                }
                best = std::max(best, ab / std::sqrt(aa * bb + 1e-9));
            }
        EXPECT_LT(best, 0.95) << path;
        std::printf("%-10s the two most alike bars match %.2f\n", path.c_str(), best);
    }
}

TEST(GameClips, EachMapHasItsOwnTune) {
    const auto tunes = AllTunes();
    for (std::size_t a = 0; a < tunes.size(); ++a)
        for (std::size_t b = a + 1; b < tunes.size(); ++b)
            EXPECT_NE(tunes[a]->int16Data().size() == tunes[b]->int16Data().size() &&
                          std::equal(tunes[a]->int16Data().begin(), tunes[a]->int16Data().end(),
                                     tunes[b]->int16Data().begin()),
                      true)
                << GameAudio::MusicPaths()[a] << " and " << GameAudio::MusicPaths()[b];
}

// A tune plays as a stream that runs on from one pass into the next, so the seam is only where
// the player counts the passes; what must hold is that it is a loop: every pass after the
// first sounds as the one before, sample for sample (the first lacks only the tails rung into
// it), at the rates of the devices the game meets. Sample for sample means to within the
// rounding that circulates in the room and the echo (about -80 dBFS); a seam is far louder.
TEST(GameClips, EveryTuneStreamsPassAfterPassTheSameAt44100And48000) {
    ASSERT_EQ(AllStreamed().size(), 2 * GameAudio::MusicPaths().size());
    for (const Streamed& s : AllStreamed()) EXPECT_LT(s.worstChange, 1e-3) << s.path << " at " << s.rate;
}

// Opened inside a pass (a seek), the stream gives what playing on from the start gives there,
// once what rang before that point has died down: the notes that started before it ring on.
TEST(GameClips, AStreamOpenedInsideAPassSoundsAsPlayingOnToThereDoes) {
    const int rate = 44100;
    const auto clip = GameAudio::Make("BGM/BG02", rate);
    const std::size_t at = clip->samples() / 3 + 17;
    auto fromStart = clip->stream()->Open(rate, 0);
    std::vector<float> skip(2 * at), a(2 * rate), b(2 * rate);
    fromStart->Read(skip.data(), at);
    fromStart->Read(a.data(), static_cast<std::size_t>(rate));
    clip->stream()->Open(rate, at)->Read(b.data(), static_cast<std::size_t>(rate));
    double worst = 0.0, loudest = 0.0;
    for (std::size_t i = 0; i < a.size(); ++i) {
        worst = std::max(worst, static_cast<double>(std::abs(a[i] - b[i])));
        loudest = std::max(loudest, static_cast<double>(std::abs(a[i])));
    }
    EXPECT_GT(loudest, 0.1);
    EXPECT_LT(worst, 0.01 * loudest);
}

TEST(GameClips, MakingSoundsLeavesTheGamesRandomSequenceAlone) {
    engine::Random::InitState(42);
    const int before = engine::Random::Range(0, 1000000);
    engine::Random::InitState(42);
    (void)GameAudio::Make("Sound/dash_run");
    (void)GameAudio::Make("Sound/hitTrunk");
    EXPECT_EQ(engine::Random::Range(0, 1000000), before);
    // And the same sound comes out each time.
    const auto a = GameAudio::Make("Sound/objectOut");
    const auto b = GameAudio::Make("Sound/objectOut");
    EXPECT_TRUE(std::equal(a->int16Data().begin(), a->int16Data().end(), b->int16Data().begin(), b->int16Data().end()));
}

class GameAudioRegistry : public loglark_test::EngineTest {
protected:
    void TearDown() override {
        AheadRenderer::Reset();
        engine::AudioSystem::Reset();
        EngineTest::TearDown();
    }
};

TEST_F(GameAudioRegistry, RegisteredClipsAreMadeOnFirstLoadOnly) {
    GameAudio::Register(false);
    EXPECT_TRUE(AheadRenderer::Made().empty());
    const auto coin = engine::Resources::Load<AudioClip>("Sound/coin");
    EXPECT_EQ(engine::Resources::Load<AudioClip>("Sound/coin"), coin);
    const auto tune = engine::Resources::Load<AudioClip>("BGM/BG04");
    EXPECT_EQ(tune->name(), "BGM/BG04");
    EXPECT_EQ(AheadRenderer::Made(), (std::vector<std::string>{"Sound/coin", "BGM/BG04"}));
    EXPECT_EQ(engine::Resources::Load<AudioClip>("BGM/BG04"), tune);
}

// A device that wants its clips at one rate (a phone's output at 44.1 kHz, say).
class RateDevice final : public engine::AudioDevice {
public:
    explicit RateDevice(int rate) : mRate(rate) {}
    engine::VoiceId Start(const engine::VoiceStart& s) override { return mSilent.Start(s); }
    void Stop(engine::VoiceId v) override { mSilent.Stop(v); }
    void Pause(engine::VoiceId v) override { mSilent.Pause(v); }
    void Resume(engine::VoiceId v) override { mSilent.Resume(v); }
    void SetVolume(engine::VoiceId v, float x) override { mSilent.SetVolume(v, x); }
    void SetPitch(engine::VoiceId v, float x) override { mSilent.SetPitch(v, x); }
    void SetLoop(engine::VoiceId v, bool x) override { mSilent.SetLoop(v, x); }
    void Seek(engine::VoiceId v, double x) override { mSilent.Seek(v, x); }
    bool IsActive(engine::VoiceId v) const override { return mSilent.IsActive(v); }
    bool IsPlaying(engine::VoiceId v) const override { return mSilent.IsPlaying(v); }
    bool IsWaiting(engine::VoiceId v) const override { return mSilent.IsWaiting(v); }
    double Position(engine::VoiceId v) const override { return mSilent.Position(v); }
    void Update(double s) override { mSilent.Update(s); }
    int preferredRate() const override { return mRate; }

private:
    int mRate;
    engine::SilentAudioDevice mSilent;
};

TEST_F(GameAudioRegistry, ClipsAreMadeAtTheRateOfTheDeviceEvenOneOpenedAfterRegistering) {
    engine::AudioSystem::SetDevice(std::make_unique<RateDevice>(44100));
    GameAudio::Register(false);
    const auto coin = engine::Resources::Load<AudioClip>("Sound/coin");
    EXPECT_EQ(coin->frequency(), 44100);
    const auto tune = engine::Resources::Load<AudioClip>("BGM/BG01");
    EXPECT_EQ(tune->frequency(), 44100);
    const Song song = Tunes::Concept(1);
    EXPECT_EQ(tune->samples(), static_cast<std::size_t>(std::round(4 * 60.0 / song.bpm() * 44100)) *
                                   static_cast<std::size_t>(song.bars()))
        << "whole bars at 44.1 kHz: the loop closes on the sample";
    // The window's device comes after the workers have started: the clips follow it.
    engine::AudioSystem::SetDevice(std::make_unique<RateDevice>(48000));
    EXPECT_EQ(AheadRenderer::rate(), 48000);
    EXPECT_EQ(engine::Resources::Load<AudioClip>("Sound/tick")->frequency(), 48000);
    EXPECT_EQ(engine::Resources::Load<AudioClip>("Sound/coin"), coin)
        << "one handed out stays (the device converts it)";
}

// Holds a maker until the test opens it; opened at the latest when the test ends, so that a
// failed check still lets the workers stop.
class Gate {
public:
    void Open() {
        {
            std::lock_guard lock(mMutex);
            mOpen = true;
        }
        mOpened.notify_all();
    }
    // False when it was not opened within `limit`.
    bool Pass(std::chrono::seconds limit) {
        std::unique_lock lock(mMutex);
        return mOpened.wait_for(lock, limit, [&] { return mOpen; });
    }

private:
    std::mutex mMutex;
    std::condition_variable mOpened;
    bool mOpen = false;
};

// With the workers running, the game's thread never waits for a tune: one not made yet comes
// back pending, its voice waits silently, and it sounds from its start once made. The tune's
// maker is held until the test lets it go, so the voice is seen waiting for as long as the
// test likes and the moment it is made falls between two updates.
TEST_F(GameAudioRegistry, ATuneAskedForBeforeTheWorkersMadeItComesBackAtOnceAndSoundsWhenMade) {
    GameAudio::Register(false);
    const auto gate = std::make_shared<Gate>();
    struct OpenAtEnd {
        std::shared_ptr<Gate> gate;
        ~OpenAtEnd() { gate->Open(); }
    } openAtEnd{gate};
    // The workers' maker of the tune, held. A Load that waited for it would come back only
    // when the hold gives up, with the tune made.
    AheadRenderer::Add("BGM/BG10", [gate](int rate) {
        gate->Pass(std::chrono::seconds(60));
        return GameAudio::Make("BGM/BG10", rate);
    });
    AheadRenderer::StartAhead();

    const auto tune = engine::Resources::Load<AudioClip>("BGM/BG10");
    ASSERT_FALSE(tune->isReady()) << "the tune was made while the game's thread waited";
    engine::SilentAudioDevice device;
    engine::VoiceStart s;
    s.clip = tune;
    s.loop = true;
    const engine::VoiceId v = device.Start(s);
    for (int frame = 0; frame < 30; ++frame) {
        device.Update(0.01);
        ASSERT_TRUE(device.IsActive(v)) << "frame " << frame;
        EXPECT_TRUE(device.IsWaiting(v)) << "frame " << frame;
        EXPECT_EQ(device.Position(v), 0.0) << "frame " << frame;
    }

    gate->Open();
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::minutes(2);
    while (!tune->isReady() && std::chrono::steady_clock::now() < deadline) std::this_thread::yield();
    ASSERT_TRUE(tune->isReady()) << "the workers did not make the tune within two minutes";
    EXPECT_GT(tune->length(), 15.0f);
    // The update that finds it made starts it; the next one plays it from its start.
    device.Update(0.01);
    EXPECT_FALSE(device.IsWaiting(v));
    EXPECT_EQ(device.Position(v), 0.0);
    device.Update(0.01);
    EXPECT_NEAR(device.Position(v), 0.01, 1e-9);
}

}  // namespace
}  // namespace loglark_content
