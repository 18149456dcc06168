#pragma once
// GameAudio: every clip of the game, registered as resources under the paths the game loads
// ("Sound/coin", "Audio_Ui/click", "BGM/title", "BGM/BG01" ... see game/sound/SoundPaths.h).
// The effects are made once, on first load or, when asked to, ahead of need by AheadRenderer's
// workers (milliseconds each), at the rate the audio device plays (AudioSystem::preferredRate),
// so that the device plays them as they are; one asked for before the workers have made it is
// handed out pending and sounds once made (see AheadRenderer). The tunes are streams (see
// Song): a device that plays sound makes each as it plays, one tune at a time, a second or so
// ahead. Without the workers, on a device that plays nothing (headless runs), every clip is
// silence of its length, and nothing is made (MakeSilent).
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

    // The clip of one path at `rate`: an effect made, a tune as a stream (nothing made yet);
    // std::invalid_argument for a path that is not ours.
    static std::shared_ptr<engine::AudioClip> Make(std::string_view path, int rate = kRate);
    // The same with a tune made whole: one pass of its loop as it sounds once it has played a
    // pass (16-bit; files, tests, measures).
    static std::shared_ptr<engine::AudioClip> MakeWhole(std::string_view path, int rate = kRate);
    // The clip as Make gives it, as silence without samples (AudioClip::CreateSilent): its rate,
    // channels and length are Make's.
    static std::shared_ptr<engine::AudioClip> MakeSilent(std::string_view path, int rate = kRate);
    // An effect's length, as written down; std::invalid_argument for a path of no effect.
    static double EffectSeconds(std::string_view path);

    // Registers every clip; with `renderAhead` the workers start making them at once. Clips
    // are made at the device's rate, and again at a new device's.
    static void Register(bool renderAhead);

    // Writes every clip to `dir` (created if need be) as "<path with / as _>.wav", telling
    // `log` each file. Returns the number written; throws engine::AudioError when one cannot
    // be written.
    static int Export(const std::filesystem::path& dir, std::ostream& log);
};

}  // namespace loglark_content
