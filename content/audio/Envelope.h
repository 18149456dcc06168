#pragma once
// Envelope: attack, decay, sustain and release of a note's loudness. The attack rises along a
// raised cosine and the release falls to exactly zero, so a note never starts or stops with a
// step (a click).

namespace loglark_content {

class Envelope {
public:
    float attack = 0.005f;  // seconds, at least 1 ms
    float decay = 0.1f;     // seconds to fall most of the way to sustain
    float sustain = 1.0f;   // 0..1
    float release = 0.05f;  // seconds after the note is let go, at least 2 ms

    Envelope() = default;
    Envelope(float a, float d, float s, float r) : attack(a), decay(d), sustain(s), release(r) {}

    // Level `t` seconds after the note began, the note held for `held` seconds.
    float Value(float t, float held) const;
    // Seconds from the start to silence.
    float Length(float held) const;

private:
    float HeldValue(float t) const;
};

}  // namespace loglark_content
