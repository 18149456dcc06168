#pragma once
// GameAudio: every clip of the game, registered as resources under the paths the game loads
// ("Sound/coin", "Audio_Ui/click", "BGM/title", "BGM/BG01" ... see game/sound/SoundPaths.h).
// Each clip is made once, on first load or, when asked to, ahead of need by AheadRenderer's
// workers (effects first: milliseconds each; then the tunes: a fraction of a second each), at
// the rate the audio device plays (AudioSystem::preferredRate), so that the device plays them
// as they are. A clip asked for before the workers have made it is handed out pending and
// sounds once made (see AheadRenderer). Without the workers, on a device that plays nothing
// (headless runs), a tune is silence of its length, made at once (MakeSilent).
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
    // The rate when the device has no preference (and of the exported files).
    static constexpr int kRate = 48000;

    static const std::vector<std::string>& EffectPaths();
    // In the order they are first needed: the title, the first maps, the shop, the rest.
    static const std::vector<std::string>& MusicPaths();

    // Makes the clip of one path at `rate`; std::invalid_argument for a path that is not ours.
    static std::shared_ptr<engine::AudioClip> Make(std::string_view path, int rate = kRate);
    // A tune's clip as Make gives it, as silence without samples (AudioClip::CreateSilent): its
    // rate, channels and length are Make's. Null for an effect, whose length only making it tells.
    static std::shared_ptr<engine::AudioClip> MakeSilent(std::string_view path, int rate = kRate);

    // Registers every clip; with `renderAhead` the workers start making them at once. Clips
    // are made at the device's rate, and again at a new device's.
    static void Register(bool renderAhead);

    // Writes every clip to `dir` (created if need be) as "<path with / as _>.wav", telling
    // `log` each file. Returns the number written; throws engine::AudioError when one cannot
    // be written.
    static int Export(const std::filesystem::path& dir, std::ostream& log);
};

}  // namespace loglark_content
