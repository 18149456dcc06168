/*
 * Maps resource paths to sounds: a table ties each effect path to its maker and length, and SongOf
 * ties the music paths to tunes. Make, MakeSilent and MakeWhole turn a path into a clip. Register
 * gives AheadRenderer a maker for each path and gives Resources a loader that fetches the clip
 * from there, while Export writes whole clips to WAV files. A path that is not an effect is taken
 * for music, and SongOf throws if it is not that either.
 */
#include "content/audio/GameAudio.h"

#include <cmath>
#include <ostream>
#include <stdexcept>

#include "content/audio/AheadRenderer.h"
#include "content/audio/Effects.h"
#include "content/audio/Tunes.h"
#include "content/audio/WavWriter.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioError.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Resources.h"

namespace loglark_content {

namespace {

using EffectMaker = AudioBuffer (*)(int);

// Each effect's length is written down: a device that plays nothing gets silence of that length
// without making the sound (the game times its copies by it). A test holds the made sounds to
// it: nothing heard is cut.
struct EffectEntry {
    const char* path;
    EffectMaker make;
    double seconds;
};

// Built on the first call and constant from then on, so the entry pointers that EffectOf returns
// stay valid.
const std::vector<EffectEntry>& EffectTable() {
    static const std::vector<EffectEntry> table = {
        {"Sound/button", &Effects::Button, 0.12},
        {"Sound/coin", &Effects::Coin, 0.9},
        {"Sound/rotateTrunk", &Effects::RotateTrunk, 0.19},
        {"Sound/hitTrunk", &Effects::HitTrunk, 0.7},
        {"Sound/screenOut", &Effects::ScreenOut, 1.2},
        {"Sound/gameOver", &Effects::GameOver, 2.4},
        {"Sound/tick", &Effects::Tick, 0.045},
        {"Sound/rewarded", &Effects::Rewarded, 2.44},
        {"Sound/dash_run", &Effects::DashRun, 0.9},
        {"Sound/objectOut", &Effects::ObjectOut, 0.4},
        {"Audio_Ui/click", &Effects::UiClick, 0.08},
        {"Audio_Ui/window_close", &Effects::WindowClose, 0.3},
    };
    return table;
}

// A null result is how the callers tell music from effects; it does not mean that the path is
// unknown.
const EffectEntry* EffectOf(std::string_view path) {
    for (const EffectEntry& e : EffectTable())
        if (path == e.path) return &e;
    return nullptr;
}

// Make and MakeSilent both take their length from here, so an effect has the same frame count with
// or without sound. Rounding keeps a product just below a whole number from losing a frame.
std::size_t FramesOf(const EffectEntry& e, int rate) { return static_cast<std::size_t>(std::lround(e.seconds * rate)); }

Song SongOf(std::string_view path) {
    if (path == "BGM/title") return Tunes::Title();
    if (path == "BGM/shop") return Tunes::Shop();
    // The size test comes first because the digits are read by index. "BGM/BG07" gives 0 * 10 + 7
    // = 7, while "BGM/BG00" and "BGM/BG11" fall through to the throw.
    if (path.size() == 8 && path.substr(0, 6) == "BGM/BG") {
        const int tens = path[6] - '0';
        const int ones = path[7] - '0';
        if (tens >= 0 && tens <= 9 && ones >= 0 && ones <= 9) {
            const int concept_ = tens * 10 + ones;
            if (concept_ >= 1 && concept_ <= 10) return Tunes::Concept(concept_);
        }
    }
    throw std::invalid_argument("no game sound \"" + std::string(path) + "\"");
}

}  // namespace

const std::vector<std::string>& GameAudio::EffectPaths() {
    static const std::vector<std::string> paths = [] {
        std::vector<std::string> out;
        for (const EffectEntry& e : EffectTable()) out.emplace_back(e.path);
        return out;
    }();
    return paths;
}

// Register adds the tunes in this order, after the effects.
const std::vector<std::string>& GameAudio::MusicPaths() {
    static const std::vector<std::string> paths = {"BGM/title", "BGM/BG01", "BGM/BG02", "BGM/shop",
                                                   "BGM/BG03",  "BGM/BG04", "BGM/BG05", "BGM/BG06",
                                                   "BGM/BG07",  "BGM/BG08", "BGM/BG09", "BGM/BG10"};
    return paths;
}

std::shared_ptr<engine::AudioClip> GameAudio::Make(std::string_view path, int rate) {
    if (const EffectEntry* e = EffectOf(path)) {
        AudioBuffer made = e->make(rate);
        // Brings the buffer to the table's length: rotateTrunk is made in a 0.2 s buffer but
        // becomes 0.19 s, 9120 frames at 48 kHz.
        made.Resize(FramesOf(*e, rate));
        return made.ToClip(std::string(path), 1);
    }
    return engine::AudioClip::CreateStream(std::string(path), rate, SongOf(path).Stream());
}

// Renders a tune in full instead of streaming it, because Export needs all its samples at once.
std::shared_ptr<engine::AudioClip> GameAudio::MakeWhole(std::string_view path, int rate) {
    if (EffectOf(path)) return Make(path, rate);
    return SongOf(path).Render(rate, &AheadRenderer::stopping()).ToClip(std::string(path), 2);
}

std::shared_ptr<engine::AudioClip> GameAudio::MakeSilent(std::string_view path, int rate) {
    if (const EffectEntry* e = EffectOf(path))
        return engine::AudioClip::CreateSilent(std::string(path), rate, 1, FramesOf(*e, rate));
    // The song is built to learn its loop length, but nothing is rendered.
    return engine::AudioClip::CreateSilent(std::string(path), rate, 2, SongOf(path).LoopFrames(rate));
}

double GameAudio::EffectSeconds(std::string_view path) {
    const EffectEntry* e = EffectOf(path);
    if (!e) throw std::invalid_argument("no game effect \"" + std::string(path) + "\"");
    return e->seconds;
}

void GameAudio::Register(bool renderAhead) {
    // The effects first: they take milliseconds, and the sound manager wants them all at once.
    std::vector<std::string> all = EffectPaths();
    all.insert(all.end(), MusicPaths().begin(), MusicPaths().end());
    const int deviceRate = engine::AudioSystem::preferredRate();
    // Falls back to kRate when the device reports no usable rate.
    AheadRenderer::SetRate(deviceRate > 0 ? deviceRate : kRate);
    // A device opened later (the window's comes after the workers start) sets the rate then.
    engine::AudioSystem::SetRateListener([](int rate) {
        if (rate > 0) AheadRenderer::SetRate(rate);
    });
    for (const std::string& path : all) {
        // The path is captured by value because `all` is gone once Register returns, while the
        // makers run later. The device is likewise asked when a maker runs, not at registration.
        AheadRenderer::Add(path, [path, renderAhead](int rate) {
            // A device that plays nothing needs only lengths, which are known without making a
            // sound. The workers' clips are for the window's device.
            if (!renderAhead && !engine::AudioSystem::devicePlaysSound()) return MakeSilent(path, rate);
            return Make(path, rate);
        });
        engine::Resources::Register<engine::AudioClip>(path, [path] { return AheadRenderer::Get(path); });
    }
    // Started last, when every path has been added.
    if (renderAhead) AheadRenderer::StartAhead();
}

int GameAudio::Export(const std::filesystem::path& dir, std::ostream& log) {
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    // A folder that already exists is no error here.
    if (ec) throw engine::AudioError("cannot make the folder \"" + dir.string() + "\": " + ec.message());
    int written = 0;
    std::vector<std::string> all = EffectPaths();
    all.insert(all.end(), MusicPaths().begin(), MusicPaths().end());
    for (const std::string& path : all) {
        const auto clip = MakeWhole(path);
        std::string name = path;
        // Turns "BGM/title" into "BGM_title.wav", so the files lie flat in dir; a slash would
        // point to a subfolder that was not made.
        for (char& c : name)
            if (c == '/') c = '_';
        const std::filesystem::path file = dir / (name + ".wav");
        WavWriter::Write(file, *clip);
        log << file.string() << "  " << clip->length() << " s, " << clip->channels() << " ch, " << clip->frequency()
            << " Hz\n";
        ++written;
    }
    // Reached only if nothing threw, so the count is 24: twelve effects and twelve tunes.
    return written;
}

}  // namespace loglark_content
