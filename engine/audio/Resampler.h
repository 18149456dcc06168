#pragma once
// Resampler: a clip at another rate (and with at most `maxChannels` channels), for a device
// that plays at that rate. Slow and careful (a windowed-sinc filter): it runs on a background
// worker, never on the game's thread, before the clip is played.
//
// The clip is taken as one period of a loop: the samples after its end are its start again,
// and the copy is a whole number of frames mapped exactly onto the original, so a looping
// clip stays seamless at any rate. A one-shot starts and ends at silence, where that makes no
// difference.
//
//   auto at44 = Resampler::Convert(*clip, 44100);

#include <memory>

namespace engine {

class AudioClip;

class Resampler {
public:
    // A new clip of the same name and sample format; `clip` itself when nothing needs doing.
    // The clip must be ready.
    static std::shared_ptr<const AudioClip> Convert(const std::shared_ptr<const AudioClip>& clip, int rate,
                                                    int maxChannels = 2);
    // Frames of the copy of `frames` frames at `from` Hz made at `to` Hz.
    static std::size_t FramesAt(std::size_t frames, int from, int to);
    // Conversions done on the calling thread (tests: the game's thread never converts).
    static int conversionsOnThisThread();
};

}  // namespace engine
