/*
 * Collects notes and drum hits on a beat grid and mixes them into an endless stereo loop. The
 * writing methods all end in one event per note or hit, which takes its small variations and its
 * sound seed from the song's number sequence at that moment. Playing works on a shared, unchanging
 * copy of the song: a reader turns beats into frames, sorts the events and mixes them in fixed
 * blocks, carrying echo, room and filter state from block to block. Rendering to a buffer uses the
 * same reader, so both take the same path.
 */
#include "content/audio/Song.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <stdexcept>

#include "content/audio/Biquad.h"
#include "content/audio/Score.h"
#include "engine/audio/AudioStream.h"

namespace loglark_content {

Song::Song(std::string name, float bpm, int bars, int beatsPerBar)
    : mName(std::move(name)), mBpm(bpm), mBars(bars), mBeatsPerBar(beatsPerBar), mNoise(0x51f15eedu) {
    // The name is mixed into the seed, so songs of different names usually vary differently while
    // one song repeats itself exactly. Zero is replaced because xorshift would stay at zero for
    // good.
    for (char c : mName) mNoise = mNoise * 31u + static_cast<unsigned char>(c);
    if (mNoise == 0) mNoise = 1;
    // Written as a negation so that a NaN tempo is refused too.
    if (!(bpm > 20.0f && bpm < 400.0f) || bars < 1 || beatsPerBar < 1)
        throw std::invalid_argument("song \"" + mName + "\": bad tempo or length");
}

int Song::AddTrack(const Instrument& instrument, float gain, float pan, float reverbSend, float echoSend) {
    mTracks.push_back({instrument, gain, pan, reverbSend, echoSend});
    return static_cast<int>(mTracks.size()) - 1;
}

// The track is checked here, when the note is written, because the reader later indexes mTracks
// with it unchecked.
void Song::Note(int track, float beat, float beats_, int midi, float velocity) {
    if (track < 0 || track >= static_cast<int>(mTracks.size()))
        throw std::invalid_argument("song \"" + mName + "\": no track " + std::to_string(track));
    // Two draws, then the state they leave becomes the sound's seed. Since every event draws from
    // one sequence, adding or moving a call changes the variations of the events written after it.
    const float tj = NextJitter();
    const float vj = NextJitter();
    mNotes.push_back({track, beat, beats_, midi, velocity, tj, vj, mNoise});
}

float Song::NextJitter() {
    // xorshift, as NoiseSource: the song's own sequence, the same every time it is written.
    mNoise ^= mNoise << 13;
    mNoise ^= mNoise >> 17;
    mNoise ^= mNoise << 5;
    // Maps the 32-bit range onto -1..1: the largest value, 4294967295, divided by 2147483647.5 is
    // 2, and 2 - 1 gives 1.
    return static_cast<float>(static_cast<double>(mNoise) / 2147483647.5 - 1.0);
}

// Copies the finished events instead of writing them again through Note and Hit, which would draw
// new jitter and seeds. Only the beat moves, by a whole loop for each copy.
Song Song::Repeated(int times) const {
    Song out(*this);
    out.mBars = mBars * times;
    out.mNotes.clear();
    out.mHits.clear();
    for (int k = 0; k < times; ++k) {
        const float shift = beats() * static_cast<float>(k);
        for (NoteEvent n : mNotes) {
            n.beat += shift;
            out.mNotes.push_back(n);
        }
        for (HitEvent h : mHits) {
            h.beat += shift;
            out.mHits.push_back(h);
        }
    }
    return out;
}

// The returned beat counts rests at the end too, so it can be passed as the start of the next
// line. `transpose` is in semitones and is added after the names are read, so Midi's range check
// does not cover the result.
float Song::Line(int track, float beat, std::string_view notes, float velocity, int transpose) {
    const auto events = Score::Parse(notes);
    for (const Score::Event& e : events)
        for (int m : e.midi) Note(track, beat + e.beat, e.beats, m + transpose, velocity);
    return beat + Score::Length(events);
}

void Song::Pad(int track, float beat, float beats_, std::string_view chord, int octave, float velocity) {
    for (int m : Score::Chord(chord, octave)) Note(track, beat, beats_, m, velocity);
}

void Song::Arp(int track, float beat, float beats_, std::string_view chord, int octave, float step,
               std::string_view order, float velocity, float noteBeats) {
    const std::vector<int> notes = Score::Chord(chord, octave);
    if (order.empty() || step <= 0.0f) return;
    std::size_t k = 0;
    // `b` gathers rounding error as it is summed. The margin stops a last step that lands a hair
    // under `beats_` from sounding as an extra note.
    for (float b = 0.0f; b < beats_ - 1e-4f; b += step, ++k) {
        const char c = order[k % order.size()];
        // A rest still uses up its place in `order`, since the loop advances `k` and `b` either
        // way.
        if (c == '.') continue;
        const int idx = c - '0';
        const int size = static_cast<int>(notes.size());
        // Digits past the last chord note go on an octave up. On C in octave 4 (60, 64, 67) the
        // digit 4 gives index 4 % 3 = 1 and 4 / 3 = 1 octave, so 64 + 12 = 76.
        const int midi = notes[static_cast<std::size_t>(idx % size)] + 12 * (idx / size);
        Note(track, beat + b, noteBeats > 0.0f ? noteBeats : step, midi, velocity);
    }
}

std::vector<std::string> Song::Chords(std::string_view progression) {
    std::vector<std::string> out;
    std::size_t i = 0;
    while (i < progression.size()) {
        while (i < progression.size() && progression[i] == ' ') ++i;
        std::size_t j = i;
        while (j < progression.size() && progression[j] != ' ') ++j;
        if (j > i) out.emplace_back(progression.substr(i, j - i));
        i = j;
    }
    return out;
}

void Song::Hit(Drums::Kind kind, float beat, float velocity, float gain, float pan, float reverbSend, float tune) {
    const float tj = NextJitter();
    const float vj = NextJitter();
    mHits.push_back({kind, beat, velocity, gain, pan, reverbSend, tune, tj, vj, mNoise});
}

void Song::Pattern(Drums::Kind kind, int firstBar, int bars_, std::string_view steps, float gain, float pan,
                   float reverbSend, float tune) {
    if (steps.empty()) return;
    // The string's length sets the grid: 16 characters over 4 beats are steps of 0.25 beat, 8
    // characters are steps of 0.5.
    const float step = static_cast<float>(mBeatsPerBar) / static_cast<float>(steps.size());
    for (int bar = firstBar; bar < firstBar + bars_; ++bar) {
        for (std::size_t k = 0; k < steps.size(); ++k) {
            float v = 0.0f;
            switch (steps[k]) {
                case 'X': v = 1.0f; break;
                case 'x': v = 0.8f; break;
                case 'o': v = 0.55f; break;
                case 'g': v = 0.3f; break;
                default: break;
            }
            // Silent steps draw no jitter, so turning a '.' into a hit shifts the variations of
            // everything written later.
            if (v == 0.0f) continue;
            float beat = static_cast<float>(bar * mBeatsPerBar) + step * static_cast<float>(k);
            // Only the odd steps, counted from 0, are late: with steps of 0.5 beat and swing 0.33,
            // step 1 falls at 0.665 instead of 0.5.
            if (k % 2 == 1) beat += swing * step;
            Hit(kind, beat, v, gain, pan, reverbSend, tune);
        }
    }
}

double Song::SecondsAt(float beat) const { return beat * 60.0 / mBpm; }

// A whole number of frames per bar, so that any number of bars lines up exactly.
double Song::BarFrames(int rate) const { return std::round(mBeatsPerBar * 60.0 / mBpm * rate); }

std::size_t Song::LoopFrames(int rate) const {
    return static_cast<std::size_t>(BarFrames(rate)) * static_cast<std::size_t>(mBars);
}

// Plays a song from a frame on, a block at a time: each note is made whole when it starts and
// mixed in as the blocks pass it; the sends ring through the echo and the room; the master
// filters and the level come last. Pass after pass, the same events at the same places, so
// every pass after the first is the same as the one before.
class SongReader final : public engine::AudioStreamReader {
public:
    SongReader(std::shared_ptr<const Song> song, int rate, std::size_t frame)
        : mSong(std::move(song)),
          mRate(rate),
          mPass(static_cast<std::int64_t>(mSong->LoopFrames(rate))),
          mRoom(mSong->reverb, rate),
          mEcho(EchoOf(*mSong), rate),
          mHp{Biquad(Biquad::Shape::HighPass, static_cast<float>(rate), 35.0f, 0.7f),
              Biquad(Biquad::Shape::HighPass, static_cast<float>(rate), 35.0f, 0.7f)},
          mPresence{Biquad(Biquad::Shape::Peak, static_cast<float>(rate), 4000.0f, 0.7f, 3.0f),
                    Biquad(Biquad::Shape::Peak, static_cast<float>(rate), 4000.0f, 0.7f, 3.0f)} {
        const Song& s = *mSong;
        // Taken from the rounded bar, not from the tempo, so that beats stay in step with the pass
        // length and do not drift against the loop point.
        const double beatFrames = s.BarFrames(rate) / s.mBeatsPerBar;
        auto place = [&](float beat, float jitter) {
            return static_cast<std::int64_t>(std::llround(beat * beatFrames + s.humanTime * jitter * rate));
        };
        for (std::size_t k = 0; k < s.mNotes.size(); ++k)
            mEvents.push_back({place(s.mNotes[k].beat, s.mNotes[k].timeJitter), false, k});
        for (std::size_t k = 0; k < s.mHits.size(); ++k)
            mEvents.push_back({place(s.mHits[k].beat, s.mHits[k].timeJitter), true, k});
        // Stable, so events on the same frame keep the order they were added in: notes before
        // hits, each as written.
        std::stable_sort(mEvents.begin(), mEvents.end(), [](const Event& a, const Event& b) { return a.at < b.at; });
        // Events are taken a block early: those a little late in one pass and a little early in
        // the next may come out of order by that much.
        mEarly =
            static_cast<std::int64_t>(kBlock) + static_cast<std::int64_t>(std::ceil(std::abs(s.humanTime) * rate)) + 1;
        // From the start, the notes placed a hair before it sound too; from inside, the notes of
        // the seconds before ring into it (the room and echo catch up as well).
        std::int64_t from = static_cast<std::int64_t>(frame);
        std::int64_t first = 0;
        // Jitter can put an event on the first beat a few frames below zero, so playing from the
        // start may have to begin at a negative frame.
        for (const Event& e : mEvents) first = std::min(first, e.at);
        from = frame == 0 ? first : std::max(first, from - static_cast<std::int64_t>(kPrerollSeconds * rate));
        mAt = from;
        // At 48000 Hz, opening at frame 480000 begins the work at 192000 and leaves 288000 frames
        // to be made and thrown away before the first one is handed out.
        mSkip = static_cast<std::int64_t>(frame) - from;
        // The first test also covers a negative `from`, and the second keeps a pass of no frames
        // out of the division.
        mPassBase = from < mPass || mPass == 0 ? 0 : (from / mPass) * mPass;
        while (mNext < mEvents.size() && mPassBase + mEvents[mNext].at < from) ++mNext;
    }

    // Always fills all the frames asked for, as the tune has no end. Blocks are made as needed,
    // and what a call leaves over stays in mOut for the next, so requests of any size give the
    // same samples.
    void Read(float* out, std::size_t frames) override {
        while (frames > 0) {
            if (mOutAt == mOutFrames) NextBlock();
            // The pre-roll goes through the full mix before it is dropped, which is what fills the
            // echo, the room and the filters.
            if (mSkip > 0) {
                const auto n = static_cast<std::size_t>(
                    std::min<std::int64_t>(mSkip, static_cast<std::int64_t>(mOutFrames - mOutAt)));
                mOutAt += n;
                mSkip -= static_cast<std::int64_t>(n);
                continue;
            }
            const std::size_t n = std::min(frames, mOutFrames - mOutAt);
            std::copy_n(mOut.data() + 2 * mOutAt, 2 * n, out);
            out += 2 * n;
            mOutAt += n;
            frames -= n;
        }
    }

private:
    static constexpr std::size_t kBlock = 1024;
    static constexpr double kPrerollSeconds = 6.0;

    // `index` points into the song's mHits when `hit` is set, otherwise into mNotes.
    struct Event {
        std::int64_t at;  // in its pass
        bool hit;
        std::size_t index;
    };
    // A sound already made whole, waiting to be mixed or partly mixed. Here `at` counts from the
    // start of playing, across passes, and the four levels already include the event's gain and
    // pan.
    struct Sounding {
        std::vector<float> sound;
        std::int64_t at;
        float left, right, room, echo;
    };

    // Works on a copy, since the song is const here: 0.75 beats at 100 bpm become 0.45 seconds.
    static EchoDelay EchoOf(const Song& s) {
        EchoDelay e = s.echo;
        e.seconds = static_cast<float>(s.SecondsAt(s.echoBeats));
        return e;
    }

    // Renders the event's whole sound and works out its levels once, so mixing only has to
    // multiply. The stored jitter and seed are used again in every pass, so an event is made with
    // the same inputs each time round.
    void Start(const Event& e, std::int64_t at) {
        const Song& s = *mSong;
        Sounding out;
        out.at = at;
        float gain, pan, room, echo;
        if (!e.hit) {
            const Song::NoteEvent& n = s.mNotes[e.index];
            const Song::Track& tr = s.mTracks[static_cast<std::size_t>(n.track)];
            // The jitter scales the velocity: 0.8 with humanVelocity 0.06 and jitter 0.5 becomes
            // 0.824. The clamp keeps loud notes from being pushed past 1.
            const float vel = std::clamp(n.velocity * (1.0f + s.humanVelocity * n.velocityJitter), 0.0f, 1.0f);
            // Held a little short of the written length, so repeated notes breathe.
            const float held = static_cast<float>(s.SecondsAt(n.beats)) * 0.92f;
            out.sound =
                tr.instrument.Render(Instrument::Frequency(static_cast<float>(n.midi)), held, vel, mRate, n.seed);
            gain = tr.gain;
            pan = tr.pan;
            room = tr.reverb;
            echo = tr.echo;
        } else {
            const Song::HitEvent& h = s.mHits[e.index];
            const float vel = std::clamp(h.velocity * (1.0f + s.humanVelocity * h.velocityJitter), 0.0f, 1.0f);
            out.sound = Drums::Render(h.kind, mRate, vel, h.seed, h.tune);
            gain = h.gain;
            pan = h.pan;
            room = h.reverb;
            echo = 0.0f;
        }
        // Equal power, as AudioBuffer places a sound; the sends take both sides' sum.
        const double angle = (std::clamp(pan, -1.0f, 1.0f) + 1.0) * std::numbers::pi / 4.0;
        // The factor of root 2 makes the centre neutral: pan 0 gives 1 on both sides, while full
        // left gives about 1.41 and 0.
        const float gl = static_cast<float>(std::cos(angle)) * std::numbers::sqrt2_v<float>;
        const float gr = static_cast<float>(std::sin(angle)) * std::numbers::sqrt2_v<float>;
        out.left = gain * gl;
        out.right = gain * gr;
        // The room gets the sum of both sides, the same feed Reverb::Apply gives it; the echo gets
        // half that sum. A centred sound thus enters the room at twice gain times send, and the
        // echo at once.
        out.room = gain * room * (gl + gr);
        out.echo = gain * echo * 0.5f * (gl + gr);
        mSounding.push_back(std::move(out));
    }

    void NextBlock() {
        const Song& s = *mSong;
        const std::int64_t end = mAt + static_cast<std::int64_t>(kBlock);
        // Looks past the block's end by mEarly, so a sound may be started before it is due. It
        // then waits in mSounding, because the mixing range below is empty until its frame comes.
        // A pass shorter than the block can wrap round here more than once.
        while (!mEvents.empty() && mPassBase + mEvents[mNext].at < end + mEarly) {
            Start(mEvents[mNext], mPassBase + mEvents[mNext].at);
            if (++mNext == mEvents.size()) {
                mNext = 0;
                mPassBase += mPass;
            }
        }
        std::array<float, kBlock> dryL{}, dryR{}, room{}, echo{};
        for (Sounding& n : mSounding) {
            // Only the part of the sound inside this block is mixed; longer sounds go on in the
            // next call from where this one ended.
            const std::int64_t from = std::max(n.at, mAt);
            const std::int64_t to = std::min(n.at + static_cast<std::int64_t>(n.sound.size()), end);
            for (std::int64_t f = from; f < to; ++f) {
                const float x = n.sound[static_cast<std::size_t>(f - n.at)];
                const auto i = static_cast<std::size_t>(f - mAt);
                dryL[i] += x * n.left;
                dryR[i] += x * n.right;
                room[i] += x * n.room;
                echo[i] += x * n.echo;
            }
        }
        // Must come after the mixing, which still needs the sounds that end within this block.
        std::erase_if(mSounding,
                      [&](const Sounding& n) { return n.at + static_cast<std::int64_t>(n.sound.size()) <= end; });
        mOut.resize(2 * kBlock);
        for (std::size_t i = 0; i < kBlock; ++i) {
            float el, er, rl, rr;
            // The echo has to run before the room, which takes its output as part of the input.
            mEcho.Process(echo[i], el, er);
            // Echoes get a little room too.
            mRoom.Process(room[i] + 0.5f * (el + er), rl, rr);
            float l = dryL[i] + rl + el;
            float r = dryR[i] + rr + er;
            // Rumble below hearing out, a little presence in, so the tune carries on small speakers.
            l = mPresence[0].Process(mHp[0].Process(l)) * s.gain;
            r = mPresence[1].Process(mHp[1].Process(r)) * s.gain;
            mOut[2 * i] = Round(l);
            mOut[2 * i + 1] = Round(r);
        }
        mAt = end;
        mOutAt = 0;
        mOutFrames = kBlock;
    }

    // The highest peaks rounded off between kKnee and kMaxPeak.
    static float Round(float x) {
        const float a = std::abs(x);
        if (a <= Song::kKnee) return x;
        const float room = Song::kMaxPeak - Song::kKnee;
        // Bends smoothly from the knee, where the slope is still 1, towards the limit: an input of
        // 0.85 gives 0.6 + 0.25 * tanh(1), about 0.79. copysign puts the sign back.
        return std::copysign(Song::kKnee + room * std::tanh((a - Song::kKnee) / room), x);
    }

    // Has to stay the first member: the initialisers of mPass, mRoom and mEcho read the song
    // through it.
    std::shared_ptr<const Song> mSong;
    int mRate;
    std::int64_t mPass;
    std::vector<Event> mEvents;
    std::size_t mNext = 0;
    // The frame where the pass of the next event begins. It runs ahead of mAt near the end of a
    // pass, as events are taken early.
    std::int64_t mPassBase = 0;
    std::int64_t mEarly = 0;
    // The first frame of the next block, counted on across passes and never wrapped.
    std::int64_t mAt = 0;
    std::int64_t mSkip = 0;
    std::vector<Sounding> mSounding;
    Reverb::Room mRoom;
    EchoDelay::Line mEcho;
    // One filter per side, as each keeps the state of its own signal.
    std::array<Biquad, 2> mHp;
    std::array<Biquad, 2> mPresence;
    std::vector<float> mOut;
    std::size_t mOutAt = 0;
    std::size_t mOutFrames = 0;
};

namespace {

// Holds its own copy of the song, shared with the readers it opens. They can outlive the stream,
// and later changes to the original Song do not reach them.
class SongStream final : public engine::AudioStream {
public:
    explicit SongStream(Song song) : mSong(std::make_shared<const Song>(std::move(song))) {}
    int channels() const override { return 2; }
    std::size_t Frames(int rate) const override { return mSong->LoopFrames(rate); }
    std::unique_ptr<engine::AudioStreamReader> Open(int rate, std::size_t frame) const override {
        if (rate < 1) throw std::invalid_argument("song \"" + mSong->name() + "\": no rate to play at");
        // A start beyond one pass is wrapped into it; the floor of 1 avoids a remainder by zero.
        return std::make_unique<SongReader>(mSong, rate, frame % std::max<std::size_t>(1, Frames(rate)));
    }

private:
    std::shared_ptr<const Song> mSong;
};

}  // namespace

std::shared_ptr<const engine::AudioStream> Song::Stream() const { return std::make_shared<SongStream>(*this); }

AudioBuffer Song::Render(int rate, const std::atomic<bool>* stop) const {
    const std::size_t frames = LoopFrames(rate);
    SongReader reader(std::make_shared<const Song>(*this), rate, 0);
    AudioBuffer out(rate, frames, true);
    // The first pass rings into the second, which is kept.
    std::vector<float> block(2 * 4096);
    for (int pass = 0; pass < 2; ++pass)
        for (std::size_t done = 0; done < frames;) {
            // Checked before every block of at most 4096 frames, so a stop is noticed within one
            // block's work. Relaxed order is enough, as the flag guards no other data.
            if (stop && stop->load(std::memory_order_relaxed))
                throw std::runtime_error("song \"" + mName + "\": making it was stopped");
            // The last block of a pass is cut short, so the second pass starts exactly on the loop
            // point and lands at index 0 of the buffer.
            const std::size_t n = std::min<std::size_t>(4096, frames - done);
            reader.Read(block.data(), n);
            if (pass == 1)
                for (std::size_t i = 0; i < n; ++i) {
                    out.left()[done + i] = block[2 * i];
                    out.right()[done + i] = block[2 * i + 1];
                }
            done += n;
        }
    return out;
}

}  // namespace loglark_content
