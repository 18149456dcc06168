#pragma once
// GameAudio: every clip of the game, registered as resources under the paths the game loads
// ("Sound/coin", "Audio_Ui/click", "BGM/title", "BGM/BG01" ... see game/sound/SoundPaths.h).
// Each clip is made once, on first load or, when asked to, ahead of need by AheadRenderer's
// workers (effects first: milliseconds each; then the tunes: a fraction of a second each).
//
//   GameAudio::Register(true);                  // at start-up
//   GameAudio::Export("sounds", std::cout);     // every clip as a 16-bit WAV file

#include <filesystem>
#include <iosfwd>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class AudioClip;
}

namespace loglark_content {

class GameAudio {
public:
    static constexpr int kRate = 48000;

    static const std::vector<std::string>& EffectPaths();
    // In the order they are first needed: the title, the first maps, the shop, the rest.
    static const std::vector<std::string>& MusicPaths();

    // Makes the clip of one path; std::invalid_argument for a path that is not ours.
    static std::shared_ptr<engine::AudioClip> Make(std::string_view path);

    // Registers every clip; with `renderAhead` the workers start making them at once.
    static void Register(bool renderAhead);

    // Writes every clip to `dir` (created if need be) as "<path with / as _>.wav", telling
    // `log` each file. Returns the number written; throws engine::AudioError when one cannot
    // be written.
    static int Export(const std::filesystem::path& dir, std::ostream& log);
};

}  // namespace loglark_content
