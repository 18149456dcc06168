#include "app/Game.h"

#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <iostream>
#include <memory>

#include "app/CommandLine.h"
#include "app/IconExport.h"
#include "content/audio/GameAudio.h"
#include "content/world/LookAhead.h"
#include "content/world/Painter.h"
#include "engine/backend/headless/HeadlessBackend.h"
#include "engine/backend/sdl/SdlBackend.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Resources.h"
#include "engine/core/SceneManager.h"
#include "engine/input/Input.h"
#include "engine/input/ScriptedInput.h"
#include "engine/platform/AdSettings.h"
#include "engine/platform/AddressOpener.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/Device.h"
#include "engine/platform/LocalGameService.h"
#include "engine/platform/LocalNotifications.h"
#include "engine/platform/WallClock.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/prefs/PrefsError.h"
#include "engine/rendertest/RenderTestScene.h"
#include "engine/runtime/Application.h"
#include "engine/ui/SafeArea.h"
#include "game/data/DataCheck.h"
#include "game/data/DataError.h"
#include "game/data/LocalLanguage.h"
#include "game/progress/CharacterManager.h"
#include "game/progress/ItemManager.h"
#include "game/ui/title/AntiAliasingChoice.h"
#include "play/PlaySession.h"
#include "play/Simulate.h"
#include "scenes/DemoScene.h"
#include "scenes/Scenes.h"

namespace loglark_app {

namespace {

int Fail(const std::string& message) {
    std::cerr << "loglark: " << message << "\n";
    return 1;
}

// The game ran, but the player's progress could not all be saved.
constexpr int kStatusUnsaved = 3;

// --list-notifications: what the platform holds for the player, from the store alone.
int ListNotifications(const std::string& playerDataDir) {
    using namespace engine;
    std::filesystem::path file;
    try {
        if (!playerDataDir.empty()) DataFolder::SetOverride(playerDataDir);
        file = DataFolder::Current() / LocalNotifications::kStoreFile;
    } catch (const std::exception& e) {
        return Fail(e.what());
    }
    std::vector<std::string> warnings;
    const auto pending = LocalNotifications::ReadStore(file, WallClock::Now(), &warnings);
    for (const std::string& w : warnings) std::cerr << "loglark: " << w << "\n";
    if (pending.empty()) std::cout << "no notifications are scheduled (" << file.string() << ")\n";
    for (const auto& r : pending) std::cout << LocalNotifications::Describe(r) << "\n";
    return 0;
}

// What the program is asked to write must not replace the player's store or its companions.
std::string WritesOverPlayerFiles(const Options& o) {
    using engine::DataFolder;
    std::filesystem::path folder;
    try {
        folder = o.playerDataDir.empty() ? DataFolder::Default() : std::filesystem::path(o.playerDataDir);
    } catch (const std::exception&) {
        return {};  // no player's folder at all
    }
    for (const auto& [option, file] : {std::pair<const char*, const std::string&>{"--trace", o.trace},
                                       {"--record", o.record},
                                       {"--screenshot", o.screenshot}})
        if (!file.empty() && DataFolder::IsPlayerFile(folder, file))
            return std::string(option) + " " + file + " would write over the player's saved data in " +
                   folder.string() + "; choose a file outside it";
    return {};
}

}  // namespace

namespace {

// The difficulty report: the bot's runs, in worker processes of this same program.
int RunSimulation(const Options& o, const std::string& executablePath) {
    loglark_play::SimulateRequest request;
    request.runsPerMap = o.simulate;
    request.startMap = o.startMap;
    request.seed = o.seed ? *o.seed : 1;  // the same report every time, unless another seed is asked for
    request.jobs = o.jobs;
    request.plot = o.plot;
    std::error_code ec;
    const std::filesystem::path self = std::filesystem::canonical("/proc/self/exe", ec);
    request.executable = ec ? executablePath : self.string();
    request.dataDir = engine::Resources::dataDir();
    std::string error;
    const int status = loglark_play::Simulate::Run(request, std::cout, std::cerr, ::isatty(STDERR_FILENO) != 0, error);
    if (status != 0) std::cerr << "loglark: " << error << "\n";
    return status;
}

}  // namespace

// What lives from the start of the program to its end.
struct ProgramState {
    ParseResult parsed;
    std::uint64_t seed = 0;
    loglark_play::RunSettings run;
    std::shared_ptr<engine::InputSource> script;
    loglark_play::PlaySession play;
    std::unique_ptr<engine::Backend> backend;
    engine::SdlBackend* window = nullptr;
    std::string scene;
    std::int64_t frameLimit = -1;
    std::int64_t frames = 0;
    int status = 0;
};

namespace {

// The start's steps, in their order. A step that returns a status ends the program with it
// (an answer given, a one-shot tool done, a failure told); nullopt goes on to the next.
using Stop = std::optional<int>;

// The command line, and the answers that need nothing else (--help, --version).
Stop ReadCommandLine(ProgramState& state, const std::vector<std::string>& args) {
    state.parsed = ParseCommandLine(args);
    const ParseResult& parsed = state.parsed;
    if (!parsed.ok()) {
        std::cerr << "loglark: " << parsed.error << "\n\n" << Usage();
        return 2;
    }
    const Options& o = parsed.options;
    if (o.help) {
        std::cout << Usage();
        return 0;
    }
    if (o.version) {
        std::cout << "Loglark " << engine::Application::version() << "\n";
        return 0;
    }
    return std::nullopt;
}

// The clock, the log and the data folder, with the tools that need no more than those.
Stop SetUpBasics(ProgramState& state, const std::string& executablePath) {
    using namespace engine;
    const Options& o = state.parsed.options;
    // --clock: the game's one wall clock starts there and runs on with the frames.
    if (o.clock) {
        WallClock::SetUtcOffset(o.clockUtcOffset);
        WallClock::Set(*o.clock);
    }
    Log::SetVerbose(o.verbose);
    if (o.listNotifications) return ListNotifications(o.playerDataDir);
    Resources::SetDataDir(o.dataDir.empty() ? Resources::FindDataDir(executablePath) : o.dataDir);
    if (o.simulate > 0) return RunSimulation(o, executablePath);
    return std::nullopt;
}

// The language, the notch and the seed of the random generator.
void SetUpPlace(ProgramState& state) {
    using namespace engine;
    const Options& o = state.parsed.options;
    Device::SetLanguageOverride(o.language);
    if (o.language && *o.language != SystemLanguage::English && loglark::LocalLanguage::SuffixOf(*o.language) == "en")
        std::cerr << "loglark: --lang: the game has no texts in system language " << *o.language
                  << "; it shows them in English\n";
    // On the desktop the notch is what the command line says (a phone build asks its platform).
    SafeArea::SetInsets(o.safeArea);
    state.seed =
        o.seed ? *o.seed : static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
    Random::InitState(state.seed);
    Log::Info("random seed " + std::to_string(state.seed));
}

// --check-data, --export-icons, --export-sounds: each does its work and ends the program.
Stop RunOneShotTool(const Options& o) {
    using namespace engine;
    if (o.checkData) {
        // The check reads only the game's own files; the player's store stays closed.
        PlayerPrefs::OpenInMemory();
        try {
            return loglark::CheckGameData(std::cout, o.strict) ? 0 : 1;
        } catch (const std::exception& e) {
            return Fail(e.what());
        }
    }

    if (!o.exportIcons.empty()) {
        try {
            const int written = ExportIcons(o.exportIcons, std::cout);
            std::cout << written << " pictures written to " << o.exportIcons << "\n";
            return 0;
        } catch (const std::exception& e) {
            return Fail(e.what());
        }
    }

    if (!o.exportSounds.empty()) {
        try {
            const int written = loglark_content::GameAudio::Export(o.exportSounds, std::cout);
            std::cout << written << " sounds written to " << o.exportSounds << "\n";
            return 0;
        } catch (const std::exception& e) {
            return Fail(e.what());
        }
    }
    return std::nullopt;
}

// Playing without a person: a replay brings its own seed and options, and every file named
// is checked before the player's store or a window is opened.
Stop PreparePlay(ProgramState& state) {
    using namespace engine;
    const Options& o = state.parsed.options;
    if (const std::string clash = WritesOverPlayerFiles(o); !clash.empty()) return Fail(clash);

    loglark_play::PlaySession& play = state.play;
    loglark_play::RunSettings& run = state.run;
    run = {state.seed, o.width, o.height, Device::systemLanguage(), o.scene, o.startMap, o.autoplayAccept};
    {
        const loglark_play::PlayRequest request{o.autoplay, o.autoplayRuns, o.autoplayAccept, o.record,
                                                o.replay,   o.trace,        o.report,         o.startMap};
        std::string error;
        if (!play.Prepare(request, Resources::dataDir(), run, error)) return Fail(error);
    }
    // The scripted taps too: a bad line stops the program before anything of the player's opens.
    if (!o.inputScript.empty()) {
        std::string error;
        auto loaded = ScriptedInput::LoadFile(o.inputScript, error);
        if (!loaded) return Fail(error);
        state.script = std::make_shared<ScriptedInput>(std::move(*loaded));
    }
    if (play.replaying()) {
        Random::InitState(run.seed);
        Device::SetLanguageOverride(run.language);
        Log::Info("replay: random seed " + std::to_string(run.seed));
    }
    return std::nullopt;
}

// How the local ad networks answer: ads.txt in the player's folder, then --ads. A recording
// or a replay plays as a new player, with the standard ads.
Stop ChooseAds(const ProgramState& state) {
    using namespace engine;
    const Options& o = state.parsed.options;
    std::filesystem::path folder;
    if (!state.play.privateStore()) {
        try {
            folder = o.playerDataDir.empty() ? DataFolder::Default() : std::filesystem::path(o.playerDataDir);
        } catch (const std::exception&) {
            // No home folder: opening the store says so below.
        }
    }
    AdSettings ads;
    std::string error;
    if (!AdSettings::ForPlayer(folder, o.ads, ads, error)) {
        std::cerr << "loglark: " << error << "\n";
        return 2;
    }
    AdSettings::SetCurrent(ads);
    Log::Info(ads.Describe());
    return std::nullopt;
}

// The player's store (or a new player's, for a recording or a replay) and the game's tables.
Stop OpenPlayerAndTables(const ProgramState& state) {
    using namespace engine;
    const Options& o = state.parsed.options;
    LocalGameService::SetSignInOverride(LocalGameService::ParseSignInMode(o.gameServiceSignIn));
    try {
        // A recording or a replay plays as a new player, on a store of its own.
        if (state.play.privateStore()) {
            PlayerPrefs::OpenInMemory();
        } else {
            if (!o.playerDataDir.empty()) DataFolder::SetOverride(o.playerDataDir);
            PlayerPrefs::Open(DataFolder::Current());
            // The service stand-ins keep their state beside the player's.
            LocalGameService::SetDataFolder(DataFolder::Current());
            LocalNotifications::SetStoreFile(DataFolder::Current() / LocalNotifications::kStoreFile);
        }
    } catch (const std::exception& e) {
        return Fail(e.what());
    }
    for (const PrefsNotice& notice : PlayerPrefs::notices()) std::cerr << "loglark: " << notice.message << "\n";

    // A broken table stops the game here, before it runs on half a table.
    try {
        loglark::LoadAllTables();
    } catch (const std::exception& e) {
        return Fail(std::string("the game's data cannot be used: ") + e.what());
    }
    return std::nullopt;
}

// The scenes, and the one the program starts in.
Stop ChooseFirstScene(ProgramState& state) {
    const Options& o = state.parsed.options;
    loglark::RegisterScenes();
    engine::RegisterRenderTestScene();
    // A player meets the studio's logo first; the tools start on the title as they always have,
    // so that their frames, traces and replays stay as they were.
    state.scene = !state.run.scene.empty()        ? state.run.scene
                  : loglark_app::IsToolSession(o) ? loglark::FirstScene()
                                                  : loglark::PlayerFirstScene();
    const std::string& scene = state.scene;
    if (!engine::SceneManager::HasScene(scene)) return Fail("there is no scene \"" + scene + "\"");
    if (o.headless && !o.screenshot.empty()) return Fail("--screenshot needs frames drawn: leave out --headless");
    return std::nullopt;
}

// The sounds and the looks; with a window they are made on workers ahead of need.
void StartMakingAhead(const Options& o) {
    loglark_content::GameAudio::Register(!o.headless);
    // With a window the looks are made on a worker ahead of need, the player's runner and
    // lantern first; headless runs make each when it is first built.
    if (!o.headless)
        loglark_content::LookAhead::Start(loglark::CharacterManager::CurrentCharacterIndex(),
                                          loglark::ItemManager::CurrentLightItemId());
}

// The window when there is one (SDL's offscreen driver draws the same frames without a
// display); --headless runs on the virtual clock with nothing drawn.
Stop OpenBackend(ProgramState& state) {
    using namespace engine;
    const Options& o = state.parsed.options;
    const loglark_play::RunSettings& run = state.run;
    std::unique_ptr<Backend>& backend = state.backend;
    SdlBackend*& window = state.window;
    if (o.headless) {
        backend = std::make_unique<HeadlessBackend>(run.width, run.height);
        return std::nullopt;
    }
    SdlBackendOptions so;
    so.width = run.width;
    so.height = run.height;
    so.fullscreen = o.fullscreen;
    // A picture of frame N is the same picture every time: step the clock, not the wall.
    // A recording's frame number is its time.
    if (!o.screenshot.empty() || state.play.fixedStep()) so.fixedStep = 1.0 / 60.0;
    // The command line's level stands over the player's; a first start measures its frames
    // for one, which a fixed step cannot (and a recording's store is not the player's).
    loglark::AntiAliasingChoice::Start(o.antiAliasing, so.fixedStep <= 0.0);
    try {
        auto sdl = std::make_unique<SdlBackend>(so);
        window = sdl.get();
        backend = std::move(sdl);
    } catch (const std::exception& e) {
        return Fail(std::string("cannot open the game's window: ") + e.what() + " (--headless runs without one)");
    }
    if (!window->offscreen()) {
        AddressOpener::SetMode(AddressOpener::Mode::Desktop);
        LocalNotifications::SetMode(LocalNotifications::Mode::Desktop);
    }
    return std::nullopt;
}

// The engine on the backend, the play session's input and the first scene loaded.
void StartFirstScene(ProgramState& state) {
    using namespace engine;
    Backend& backend = *state.backend;
    // Nobody sees the pictures of a backend that draws nothing: they keep their size, not their pixels.
    loglark_content::Painter::SetPaintsPixels(backend.drawsFrames());
    Application::Init(backend);
    state.play.Start(state.script, backend.screenWidth(), backend.screenHeight());
    SceneManager::LoadScene(state.scene);
    SceneManager::ProcessPendingLoad();
    state.frameLimit = state.play.FrameLimit(state.parsed.options.frames, state.window != nullptr);
}

}  // namespace

GameProgram::GameProgram() = default;
GameProgram::~GameProgram() = default;

bool GameProgram::headless() const { return mState && mState->parsed.options.headless; }

int RunGame(const std::string& executablePath, const std::vector<std::string>& args) {
    GameProgram program;
    if (const std::optional<int> status = program.Start(executablePath, args)) return *status;
    while (program.Step()) {
    }
    return program.Finish(std::cout);
}

std::optional<int> GameProgram::Start(const std::string& executablePath, const std::vector<std::string>& args) {
    mState = std::make_unique<ProgramState>();
    ProgramState& state = *mState;
    if (Stop stop = ReadCommandLine(state, args)) return stop;
    if (Stop stop = SetUpBasics(state, executablePath)) return stop;
    SetUpPlace(state);
    if (Stop stop = RunOneShotTool(state.parsed.options)) return stop;
    if (Stop stop = PreparePlay(state)) return stop;
    if (Stop stop = ChooseAds(state)) return stop;
    if (Stop stop = OpenPlayerAndTables(state)) return stop;
    if (Stop stop = ChooseFirstScene(state)) return stop;
    StartMakingAhead(state.parsed.options);
    if (Stop stop = OpenBackend(state)) return stop;
    StartFirstScene(state);
    return std::nullopt;
}

bool GameProgram::Step() {
    using namespace engine;
    ProgramState& state = *mState;
    if (Application::isQuitting() || state.backend->quitRequested() ||
        (state.frameLimit >= 0 && state.frames >= state.frameLimit))
        return false;
    try {
        Application::Step();
        if (state.window) loglark::AntiAliasingChoice::Frame(loglark::AntiAliasingChoice::MainSceneShown());
    } catch (const std::exception& e) {
        state.status = Fail(e.what());
        return false;
    }
    ++state.frames;
    return true;
}

int GameProgram::Finish(std::ostream& report) {
    using namespace engine;
    ProgramState& state = *mState;
    const Options& o = state.parsed.options;
    SdlBackend* window = state.window;
    int& status = state.status;
    if (status == 0 && window && !o.screenshot.empty()) {
        std::string error;
        if (window->SaveScreenshot(o.screenshot, &error))
            std::cout << "screenshot: " << o.screenshot << "\n";
        else
            status = Fail("cannot write the screenshot " + o.screenshot + ": " + error);
    }
    if (state.scene == "demo") std::cout << loglark::DemoSummaryLine() << "\n";
    // Quitting is a safe point: what waited unsaved is tried once more while the trace can
    // still report it.
    PlayerPrefs::Save();
    {
        std::string error;
        if (!state.play.Finish(report, error) && status == 0) status = Fail(error);
    }
    Application::Shutdown();
    state.backend.reset();
    if (std::string why; !PlayerPrefs::Close(&why)) {
        std::cerr << "loglark: progress could not be saved (" << why
                  << "): what changed since saving last worked is lost\n";
        if (status == 0) status = kStatusUnsaved;
    }
    return status;
}

}  // namespace loglark_app
