#pragma once
// Song: a looping tune written as tracks of notes and drum hits on a beat grid, a whole number
// of bars long. It plays as a stream (Stream: made block by block as it plays, see
// engine::AudioStream): from one pass into the next the notes, echoes and the room ring on
// without a seam, since nothing is cut. Render gives one pass as a buffer, as it sounds once a
// pass has played (what rang past the end is in its start): a loop to write to a file.
//
//   Song s("woods", 100, 8);
//   int flute = s.AddTrack(Instruments::Flute(), 0.5f, 0.2f, 0.3f);
//   s.Line(flute, 0, "D5:1 E5 G5:2 ...");
//   s.Pad(pad, 0, 4, "G", 3);
//   s.Pattern(Drums::Kind::Shaker, 0, 8, "x.o.x.o.x.o.x.oo", 0.3f);
//   auto clip = engine::AudioClip::CreateStream("woods", 48000, s.Stream());

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "content/audio/AudioBuffer.h"
#include "content/audio/Drums.h"
#include "content/audio/EchoDelay.h"
#include "content/audio/Instrument.h"
#include "content/audio/Reverb.h"

namespace engine {
class AudioStream;
}

namespace loglark_content {

class Song {
public:
    Song(std::string name, float bpm, int bars, int beatsPerBar = 4);

    const std::string& name() const { return mName; }
    float bpm() const { return mBpm; }
    int bars() const { return mBars; }
    float beats() const { return static_cast<float>(mBars * mBeatsPerBar); }
    // Of the loop as written (rendered, a bar is a whole number of frames).
    double seconds() const { return beats() * 60.0 / mBpm; }

    // A track: its instrument, level, place (-1..1) and how much goes to the reverb and echo.
    int AddTrack(const Instrument& instrument, float gain, float pan = 0.0f, float reverb = 0.2f, float echo = 0.0f);

    void Note(int track, float beat, float beats, int midi, float velocity = 0.8f);
    // A line of notes (see Score::Parse) from `beat`; returns the beat after it.
    float Line(int track, float beat, std::string_view notes, float velocity = 0.8f, int transpose = 0);
    // A held chord.
    void Pad(int track, float beat, float beats, std::string_view chord, int octave, float velocity = 0.6f);
    // The chord's notes one after another every `step` beats, in the order of `order`
    // (digits index the chord's notes, counting on into the next octave).
    void Arp(int track, float beat, float beats, std::string_view chord, int octave, float step, std::string_view order,
             float velocity = 0.6f, float noteBeats = 0.0f);
    // One chord per bar from a list such as "G D Em C", each played by `play(bar, chord)`.
    static std::vector<std::string> Chords(std::string_view progression);

    void Hit(Drums::Kind kind, float beat, float velocity, float gain, float pan = 0.0f, float reverb = 0.1f,
             float tune = 1.0f);
    // Steps over `bars` bars from `firstBar`: the pattern string spreads over one bar; 'X'
    // accent, 'x' normal, 'o' soft, 'g' ghost, '.' nothing. Repeats for each bar.
    void Pattern(Drums::Kind kind, int firstBar, int bars, std::string_view steps, float gain, float pan = 0.0f,
                 float reverb = 0.1f, float tune = 1.0f);

    // Off-beat steps come this fraction of a step late (0 straight; 0.33 a triplet swing).
    float swing = 0.0f;
    // Small deterministic variations of timing (seconds) and loudness, so it breathes.
    float humanTime = 0.004f;
    float humanVelocity = 0.06f;
    Reverb reverb;
    EchoDelay echo;
    // The echo's time in beats (sets echo.seconds from the tempo).
    float echoBeats = 0.75f;
    // The level of the finished tune: a stream cannot be measured before it plays, so each
    // tune's is set once by measuring it, to -20 LUFS on a phone's speaker (the tune tests
    // print where each stands: one d LU off takes its gain times 10^(-d/20)). Peaks above
    // kKnee are rounded off, never past kMaxPeak.
    float gain = 1.0f;
    static constexpr float kKnee = 0.6f;
    static constexpr float kMaxPeak = 0.85f;

    // The tune as it plays: a copy of it, made as it plays at any rate.
    std::shared_ptr<const engine::AudioStream> Stream() const;
    // One pass as it sounds after the first (the first's tails in its start). With `stop`
    // given, gives up (std::runtime_error) soon after it is set: the game is closing.
    AudioBuffer Render(int rate, const std::atomic<bool>* stop = nullptr) const;
    // The frames of one pass at `rate`, without making them.
    std::size_t LoopFrames(int rate) const;

    // The same tune played `times` times in a row, as one loop (each copy breathing exactly as
    // the first): its middle shows what the loop's seam must sound like.
    Song Repeated(int times) const;

private:
    friend class SongReader;
    double BarFrames(int rate) const;

    struct Track {
        Instrument instrument;
        float gain, pan, reverb, echo;
    };
    // Each event draws its small variations when it is written (see humanTime).
    struct NoteEvent {
        int track;
        float beat, beats;
        int midi;
        float velocity;
        float timeJitter, velocityJitter;  // -1..1
        std::uint32_t seed;
    };
    struct HitEvent {
        Drums::Kind kind;
        float beat, velocity, gain, pan, reverb, tune;
        float timeJitter, velocityJitter;
        std::uint32_t seed;
    };
    double SecondsAt(float beat) const;

    std::string mName;
    float mBpm;
    int mBars;
    int mBeatsPerBar;
    std::vector<Track> mTracks;
    std::vector<NoteEvent> mNotes;
    std::vector<HitEvent> mHits;
    std::uint32_t mNoise;
    float NextJitter();
};

}  // namespace loglark_content
