#pragma once
// AheadRenderer: makes clips (the tunes above all) on worker threads ahead of need, at the rate
// the audio device plays, so that no frame waits for one and no clip has to be converted.
//
// While the workers run, asking for a clip never waits: a clip not made yet comes back at once
// as a pending clip (AudioClip::isReady() false) and goes to the head of the queue; it fills in
// when a worker has made it, and a voice playing it waits silently until then (AudioDevice).
// Without workers (headless runs, tests), the one asking makes the clip itself, or waits for
// the one making it. Each clip is made once per rate.
//
//   AheadRenderer::Add("BGM/BG01", [](int rate) { return Tunes::Concept(1).Render(rate).ToClip("BGM/BG01", 2); });
//   AheadRenderer::SetRate(44100);                // the device's rate
//   AheadRenderer::StartAhead();                  // the workers take them in the order added
//   auto clip = AheadRenderer::Get("BGM/BG01");   // any thread
//
// Main-thread registrations only; Get and SetRate may be called from any thread.

#include <atomic>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {
class AudioClip;
}

namespace loglark_content {

class AheadRenderer {
public:
    // Makes the clip at the rate given.
    using Maker = std::function<std::shared_ptr<engine::AudioClip>(int rate)>;
    static constexpr int kDefaultRate = 48000;

    // A clip to make; a path added again replaces the maker of the one not yet made.
    static void Add(std::string path, Maker make);
    static bool Has(const std::string& path);
    // The rate clips are made at (kDefaultRate until set). Clips made at another rate and not
    // handed out yet are made again; one handed out stays as it is (a device converts it).
    static void SetRate(int rate);
    static int rate();
    // Starts the workers (once; up to two, at a low priority, leaving cores to the game): they
    // make every clip not yet made, in the order added, and wait for more (a change of rate).
    static void StartAhead();
    // How many workers StartAhead runs (none before it).
    static unsigned Workers();
    // The clip (pending while the workers have not made it yet; see above); null for a path
    // never added. A failure to make it is thrown to every caller from then on; a pending clip
    // already handed out stays silent (it is made ready with no samples).
    static std::shared_ptr<engine::AudioClip> Get(const std::string& path);
    // The paths whose clips are made, in the order added.
    static std::vector<std::string> Made();
    // Stops the workers and forgets every clip (tests, shutdown). Makers that watch
    // stopping() give up early; the others finish the clip in hand first.
    static void Reset();
    // Set while the workers are being stopped.
    static const std::atomic<bool>& stopping();
};

}  // namespace loglark_content
