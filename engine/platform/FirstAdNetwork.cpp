/*
 * Keeps the app id and a started flag in file-level state and passes Pump on to the shared
 * LocalAdNetwork, whose thread Reset clears along with that state.
 */
#include "engine/platform/FirstAdNetwork.h"

#include "engine/platform/LocalAdNetwork.h"

namespace engine {

namespace {
bool gInitialized = false;
std::string gAppId;
}  // namespace

void FirstAdNetwork::Initialize(const std::string& appId) {
    gInitialized = true;
    gAppId = appId;
}

bool FirstAdNetwork::initialized() { return gInitialized; }
const std::string& FirstAdNetwork::appId() { return gAppId; }
void FirstAdNetwork::Pump() { LocalAdNetwork::First().Pump(); }

void FirstAdNetwork::Reset() {
    gInitialized = false;
    gAppId.clear();
    LocalAdNetwork::First().thread().Clear();
}

}  // namespace engine
