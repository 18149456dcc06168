#pragma once
// Instruments: the sounds the tunes are played on, each a set of Instrument settings.

#include "content/audio/Instrument.h"

namespace loglark_content {

class Instruments {
public:
    static Instrument Flute();
    static Instrument Whistle();     // higher, purer, for airy places
    static Instrument Shakuhachi();  // breathy, bending into notes
    static Instrument Guitar();      // nylon-string pluck
    static Instrument Ukulele();
    static Instrument Koto();
    static Instrument Oud();
    static Instrument Harp();
    static Instrument Marimba();
    static Instrument Kalimba();
    static Instrument Bell();
    static Instrument MusicBox();
    static Instrument Glass();  // glassy FM tone
    static Instrument ElectricPiano();
    static Instrument WarmPad();
    static Instrument StringPad();
    static Instrument Choir();  // soft vowel pad
    static Instrument DarkPad();
    static Instrument RoundBass();
    static Instrument PluckBass();
    static Instrument SawBass();
    static Instrument Brass();
    static Instrument SquareLead();
    static Instrument SynthLead();
    static Instrument Clarinet();
    static Instrument Drone();
    static Instrument Arp();  // bright short synth pluck
};

}  // namespace loglark_content
