#pragma once
// Effects: the game's short sounds. Each is made at the rate given, starts and ends at silence,
// and is cut after its last audible sample.

#include "content/audio/AudioBuffer.h"

namespace loglark_content {

class Effects {
public:
    // Loudness on a phone's speaker (LUFS: the loudest 400 ms through the 500 Hz high-pass, see
    // Loudness) of the sounds of play, against map tunes that sit near -20 there: what the
    // player earns stands out over the music, the deaths are clear, and the knock of every tap
    // sits under it.
    struct PhoneLoudness {
        static constexpr double reward = -13.0;  // rewarded coins
        static constexpr double pickup = -14.5;  // a coin, a dash
        static constexpr double death = -16.0;   // a hit, out of the screen
        static constexpr double gameOver = -17.0;
        static constexpr double blownAway = -17.5;  // a branch the dash blows away
        // The quarter turn, a click: judged by how hard it strikes, its loudest kClickSeconds
        // (the 400 ms window makes a click of 40 ms read 10 LU quieter than it strikes).
        static constexpr double tap = -20.5;
        static constexpr double kClickSeconds = 0.05;
    };

    static AudioBuffer Button(int rate);       // the click of every button
    static AudioBuffer UiClick(int rate);      // a window's own click
    static AudioBuffer WindowClose(int rate);  // a window closing
    static AudioBuffer Coin(int rate);         // a bright chime
    static AudioBuffer RotateTrunk(int rate);  // a soft wooden knock: the quarter turn
    static AudioBuffer HitTrunk(int rate);     // a thud: the runner hits a branch
    static AudioBuffer ScreenOut(int rate);    // a falling tone: out of the screen
    static AudioBuffer GameOver(int rate);     // a short falling jingle
    static AudioBuffer Tick(int rate);         // a count-down or carousel tick
    static AudioBuffer Rewarded(int rate);     // a fanfare
    static AudioBuffer DashRun(int rate);      // a rising whoosh: the dash begins
    static AudioBuffer ObjectOut(int rate);    // a branch blown away
};

}  // namespace loglark_content
