#pragma once
// MusicRenderer: makes the tunes on worker threads ahead of need, so that no frame waits for
// one. A tune asked for before a worker reached it is made at once by the one asking; one a
// worker is making is waited for. Each tune is made once.
//
//   MusicRenderer::Add("BGM/BG01", [] { return Tunes::Concept(1).Render(48000).ToClip("BGM/BG01", 2); });
//   MusicRenderer::StartAhead();                  // the workers take them in the order added
//   auto clip = MusicRenderer::Get("BGM/BG01");   // any thread
//
// Main-thread registrations only; Get may be called from any thread.

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {
class AudioClip;
}

namespace loglark_content {

class MusicRenderer {
public:
    using Maker = std::function<std::shared_ptr<engine::AudioClip>()>;

    // A tune to make; a path added again replaces the one not yet made.
    static void Add(std::string path, Maker make);
    static bool Has(const std::string& path);
    // Starts the workers (once; up to three, leaving a core to the game): they make every tune
    // not yet made, in the order added.
    static void StartAhead();
    // The tune, made if need be; null for a path never added. A failure to make it is thrown
    // to every caller.
    static std::shared_ptr<engine::AudioClip> Get(const std::string& path);
    // The tunes made so far.
    static std::vector<std::string> Made();
    // Stops the workers after the tunes in hand and forgets every tune (tests, shutdown).
    static void Reset();
};

}  // namespace loglark_content
