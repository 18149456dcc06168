/*
 * Gathers the figures of one run in statics between Begin and End, then emits them to the trace,
 * stores the summary and calls the listener. Coins and deaths reported outside a run are ignored.
 */
#include "game/rules/RunRecord.h"

#include "engine/core/Time.h"
#include "game/util/GameTrace.h"

namespace loglark {

void RunRecord::Begin(int startMap) {
    sRunning = true;
    sCurrent = RunSummary{};
    sCurrent.startMap = startMap;
    sCurrent.maps = startMap;
    // End subtracts these marks: begun at frame 100 and ended at 400, a run counts 300 frames.
    sStartFrame = engine::Time::frameCount();
    sStartTime = engine::Time::time();
}

void RunRecord::AddCoins(int amount) {
    if (sRunning) sCurrent.coins += amount;
}

void RunRecord::SetDeath(const char* kind) {
    if (sRunning) sCurrent.death = kind ? kind : "";
}

void RunRecord::End(int score, int maps) {
    if (!sRunning) return;
    // Cleared at once, so a second End returns above and the run is stored once.
    sRunning = false;
    sCurrent.score = score;
    sCurrent.maps = maps;
    sCurrent.frames = engine::Time::frameCount() - sStartFrame;
    sCurrent.seconds = engine::Time::time() - sStartTime;
    GameTrace::Emit("run", {{"score", sCurrent.score},
                            {"coins", sCurrent.coins},
                            {"maps", sCurrent.maps},
                            {"frames", static_cast<long long>(sCurrent.frames)}});
    sFinished.push_back(sCurrent);
    // Comes last, so the listener already finds the run in finished().
    if (onRunEnded) onRunEnded(sCurrent);
}

void RunRecord::Clear() {
    sRunning = false;
    sCurrent = RunSummary{};
    sFinished.clear();
    onRunEnded = nullptr;
}

}  // namespace loglark
