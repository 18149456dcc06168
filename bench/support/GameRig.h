#pragma once
// GameRig: the real game in a benchmark process, as the program starts it: the data tables,
// the scenes, a store in memory, the bot as the finger and the game's first scene, on the
// backend given. Runs are counted as they end.

#include <cstdint>
#include <memory>
#include <string>

#include "content/audio/GameAudio.h"
#include "content/world/Painter.h"
#include "engine/core/Random.h"
#include "engine/core/Resources.h"
#include "engine/core/SceneManager.h"
#include "engine/input/Input.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/runtime/Application.h"
#include "game/data/DataCheck.h"
#include "game/flow/GameManager.h"
#include "game/rules/RunRecord.h"
#include "play/AutoPlayer.h"
#include "scenes/Scenes.h"

namespace loglark_bench {

class GameRig {
public:
    GameRig(engine::Backend& backend, std::uint64_t seed, const char* executable) {
        using namespace engine;
        Resources::SetDataDir(Resources::FindDataDir(executable));
        Random::InitState(seed);
        PlayerPrefs::OpenInMemory();
        loglark::LoadAllTables();
        loglark::RegisterScenes();
        loglark_content::GameAudio::Register(false);
        loglark::RunRecord::Clear();
        loglark::RunRecord::onRunEnded = [](const loglark::RunSummary&) { ++sRunsEnded; };
        sRunsEnded = 0;
        // As the program does: a backend that draws nothing gets blank pictures.
        loglark_content::Painter::SetPaintsPixels(backend.drawsFrames());
        Application::Init(backend);
        loglark_play::AutoPlayer::Settings s;
        s.seed = seed;
        bot = std::make_shared<loglark_play::AutoPlayer>(s);
        Input::SetSource(bot);
        SceneManager::LoadScene(loglark::FirstScene());
        SceneManager::ProcessPendingLoad();
    }
    ~GameRig() {
        engine::Application::Shutdown();
        engine::PlayerPrefs::Close();
        loglark::RunRecord::onRunEnded = nullptr;
        loglark_content::Painter::SetPaintsPixels(true);
    }
    GameRig(const GameRig&) = delete;
    GameRig& operator=(const GameRig&) = delete;

    static bool Playing() {
        const loglark::GameManager* gm = loglark::GameManager::Instance.get();
        return gm && gm->GetState() == loglark::State::PLAY;
    }
    static long runsEnded() { return sRunsEnded; }

    std::shared_ptr<loglark_play::AutoPlayer> bot;

private:
    static inline long sRunsEnded = 0;
};

}  // namespace loglark_bench
