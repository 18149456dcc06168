/*
 * Maps resource paths to synthesized sounds and hands them to the engine. Effects come from a
 * table of path and maker, while a tune's path is turned into a song that is then rendered.
 * Registering gives each path two hooks: a maker with AheadRenderer, which takes a rate, and a
 * loader with Resources, which asks AheadRenderer for the clip. Export uses neither hook and
 * writes every sound to a WAV file directly.
 */
#include "content/audio/GameAudio.h"

#include <ostream>
#include <stdexcept>

#include "content/audio/Effects.h"
#include "content/audio/AheadRenderer.h"
#include "content/audio/Tunes.h"
#include "content/audio/WavWriter.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioError.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Resources.h"

namespace loglark_content {

namespace {

using EffectMaker = AudioBuffer (*)(int);

struct EffectEntry {
    const char* path;
    EffectMaker make;
};

const std::vector<EffectEntry>& EffectTable() {
    static const std::vector<EffectEntry> table = {
        {"Sound/button", &Effects::Button},
        {"Sound/coin", &Effects::Coin},
        {"Sound/rotateTrunk", &Effects::RotateTrunk},
        {"Sound/hitTrunk", &Effects::HitTrunk},
        {"Sound/screenOut", &Effects::ScreenOut},
        {"Sound/gameOver", &Effects::GameOver},
        {"Sound/tick", &Effects::Tick},
        {"Sound/rewarded", &Effects::Rewarded},
        {"Sound/dash_run", &Effects::DashRun},
        {"Sound/objectOut", &Effects::ObjectOut},
        {"Audio_Ui/click", &Effects::UiClick},
        {"Audio_Ui/window_close", &Effects::WindowClose},
    };
    return table;
}

Song SongOf(std::string_view path) {
    if (path == "BGM/title") return Tunes::Title();
    if (path == "BGM/shop") return Tunes::Shop();
    // Two digits follow the prefix: "BGM/BG07" gives 7. "BGM/BG00" and "BGM/BG11" are out of range
    // and fall through to the throw.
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

// Each path here must be one that SongOf knows, or making it throws. Register and Export take the
// tunes in this order, after the effects.
const std::vector<std::string>& GameAudio::MusicPaths() {
    static const std::vector<std::string> paths = {"BGM/title", "BGM/BG01", "BGM/BG02", "BGM/shop",
                                                   "BGM/BG03",  "BGM/BG04", "BGM/BG05", "BGM/BG06",
                                                   "BGM/BG07",  "BGM/BG08", "BGM/BG09", "BGM/BG10"};
    return paths;
}

// Effects are looked up first; a path in neither group ends in SongOf's exception.
std::shared_ptr<engine::AudioClip> GameAudio::Make(std::string_view path, int rate) {
    for (const EffectEntry& e : EffectTable())
        if (path == e.path) return e.make(rate).ToClip(std::string(path), 1);
    return SongOf(path).Render(rate, &AheadRenderer::stopping()).ToClip(std::string(path), 2);
}

// Null for an effect tells the caller to make the real clip; a tune gives silence of its own loop
// length at this rate.
std::shared_ptr<engine::AudioClip> GameAudio::MakeSilent(std::string_view path, int rate) {
    for (const EffectEntry& e : EffectTable())
        if (path == e.path) return nullptr;
    return engine::AudioClip::CreateSilent(std::string(path), rate, 2, SongOf(path).LoopFrames(rate));
}

void GameAudio::Register(bool renderAhead) {
    // The effects first: they take milliseconds, and the sound manager wants them all at once.
    std::vector<std::string> all = EffectPaths();
    // MusicPaths returns a reference to one static list, so both iterators belong to the same
    // vector.
    all.insert(all.end(), MusicPaths().begin(), MusicPaths().end());
    const int deviceRate = engine::AudioSystem::preferredRate();
    // Set before any maker is added; kRate is used when no positive device rate is reported.
    AheadRenderer::SetRate(deviceRate > 0 ? deviceRate : kRate);
    // A device opened later (the window's comes after the workers start) sets the rate then.
    engine::AudioSystem::SetRateListener([](int rate) {
        if (rate > 0) AheadRenderer::SetRate(rate);
    });
    for (const std::string& path : all) {
        // Captured by copy, since `all` is gone once Register returns and the maker may run after
        // that.
        AheadRenderer::Add(path, [path, renderAhead](int rate) {
            // A device that plays nothing needs a tune's length, which is known without making
            // it: seconds of synthesis less. The workers' clips are for the window's device.
            if (!renderAhead && !engine::AudioSystem::devicePlaysSound())
                if (auto silent = MakeSilent(path, rate)) return silent;
            return Make(path, rate);
        });
        engine::Resources::Register<engine::AudioClip>(path, [path] { return AheadRenderer::Get(path); });
    }
    // Started last, when every path has its maker.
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
        // Made afresh, at Make's default rate rather than the device's.
        const auto clip = Make(path);
        std::string name = path;
        // Turns "BGM/BG01" into "BGM_BG01", so all the files lie in one folder.
        for (char& c : name)
            if (c == '/') c = '_';
        const std::filesystem::path file = dir / (name + ".wav");
        WavWriter::Write(file, *clip);
        log << file.string() << "  " << clip->length() << " s, " << clip->channels() << " ch, " << clip->frequency()
            << " Hz\n";
        ++written;
    }
    return written;
}

}  // namespace loglark_content
