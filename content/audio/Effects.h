#pragma once
// Effects: the game's short sounds. Each is made at the rate given, starts and ends at silence,
// and is cut after its last audible sample.

#include "content/audio/AudioBuffer.h"

namespace loglark_content {

class Effects {
public:
    // Loudness (LUFS, the loudest 400 ms, through a phone speaker's 500 Hz high-pass) of the
    // sounds of play: within a few LU of every map tune on the same speaker.
    static constexpr double kPhoneLoudness = -19.5;

    static AudioBuffer Button(int rate);        // the click of every button
    static AudioBuffer UiClick(int rate);       // a window's own click
    static AudioBuffer WindowClose(int rate);   // a window closing
    static AudioBuffer Coin(int rate);          // a bright chime
    static AudioBuffer RotateTrunk(int rate);   // a soft wooden knock: the quarter turn
    static AudioBuffer HitTrunk(int rate);      // a thud: the runner hits a branch
    static AudioBuffer ScreenOut(int rate);     // a falling tone: out of the screen
    static AudioBuffer GameOver(int rate);      // a short falling jingle
    static AudioBuffer Tick(int rate);          // a count-down or carousel tick
    static AudioBuffer Rewarded(int rate);      // a fanfare
    static AudioBuffer DashRun(int rate);       // a rising whoosh: the dash begins
    static AudioBuffer ObjectOut(int rate);     // a branch blown away
};

}  // namespace loglark_content
