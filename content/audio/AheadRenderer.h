#pragma once
// AheadRenderer: makes clips (the tunes above all) on worker threads ahead of need, so that no
// frame waits for one. A clip asked for before a worker reached it is made at once by the one
// asking; one a worker is making is waited for. Each clip is made once.
//
//   AheadRenderer::Add("BGM/BG01", [] { return Tunes::Concept(1).Render(48000).ToClip("BGM/BG01", 2); });
//   AheadRenderer::StartAhead();                  // the workers take them in the order added
//   auto clip = AheadRenderer::Get("BGM/BG01");   // any thread
//
// Main-thread registrations only; Get may be called from any thread.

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
    using Maker = std::function<std::shared_ptr<engine::AudioClip>()>;

    // A clip to make; a path added again replaces the one not yet made.
    static void Add(std::string path, Maker make);
    static bool Has(const std::string& path);
    // Starts the workers (once; up to two, at a low priority, leaving cores to the game): they
    // make every clip not yet made, in the order added.
    static void StartAhead();
    // The clip, made if need be; null for a path never added. A failure to make it is thrown
    // to every caller.
    static std::shared_ptr<engine::AudioClip> Get(const std::string& path);
    // The clips made so far.
    static std::vector<std::string> Made();
    // Stops the workers and forgets every clip (tests, shutdown). Makers that watch
    // stopping() give up early; the others finish the clip in hand first.
    static void Reset();
    // Set while the workers are being stopped.
    static const std::atomic<bool>& stopping();
};

}  // namespace loglark_content
