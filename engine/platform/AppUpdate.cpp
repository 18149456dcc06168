/*
 * Keeps one starter function beside the ready flag; Start runs it only when both are set.
 */
#include "engine/platform/AppUpdate.h"

#include <utility>

#include "engine/core/Log.h"

namespace engine {

namespace {
// Built on first use, so static initialisers elsewhere can already call SetStarter.
std::function<void()>& Starter() {
    static std::function<void()> starter;
    return starter;
}
}  // namespace

void AppUpdate::SetStarter(std::function<void()> starter) { Starter() = std::move(starter); }

bool AppUpdate::Start() {
    if (!sReady || !Starter()) return false;
    Log::Info("starting the new version");
    Starter()();
    return true;
}

void AppUpdate::Reset() {
    sReady = false;
    Starter() = nullptr;
}

}  // namespace engine
