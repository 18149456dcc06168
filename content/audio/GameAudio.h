#pragma once
// GameAudio: every clip of the game, registered as resources under the paths the game loads
// ("Sound/coin", "Audio_Ui/click", "BGM/title", "BGM/BG01" ... see game/sound/SoundPaths.h).
// Effects are made on first load (a few milliseconds each); the tunes take longer and are made
// by MusicRenderer's worker ahead of need when asked to.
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

    // Registers every clip; with `renderMusicAhead` the worker starts on the tunes at once.
    static void Register(bool renderMusicAhead);

    // Writes every clip to `dir` (created if need be) as "<path with / as _>.wav", telling
    // `log` each file. Returns the number written; throws engine::AudioError when one cannot
    // be written.
    static int Export(const std::filesystem::path& dir, std::ostream& log);
};

}  // namespace loglark_content
