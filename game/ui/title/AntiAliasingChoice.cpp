/*
 * Settles how many samples a pixel the renderer draws with and carries that number across starts.
 * Start asks its sources in a fixed order, command line, store, probe, and stops at the first that
 * applies. A probe put into sProbe is then fed by Frame until it is done, and its result goes to
 * the store. Cycle drops it early, so a level picked by hand is not overwritten by a later
 * measurement.
 */
#include "game/ui/title/AntiAliasingChoice.h"

#include <memory>

#include "engine/core/Log.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/render/AntiAliasingProbe.h"
#include "engine/render/QualitySettings.h"
#include "game/data/Msg.h"
#include "game/data/MsgFixed.h"
#include "game/rules/GameFlow.h"
#include "game/util/Format.h"

namespace loglark {

namespace {
std::unique_ptr<engine::AntiAliasingProbe> sProbe;

// A failed write keeps the value in memory and is retried by the store, as every other value.
void Store(int level) { engine::PlayerPrefs::SetInt(AntiAliasingChoice::kPrefKey, level); }
}  // namespace

void AntiAliasingChoice::Start(std::optional<int> commandLine, bool mayProbe) {
    using engine::QualitySettings;
    sProbe.reset();
    if (commandLine) {
        QualitySettings::SetAntiAliasing(*commandLine);
    } else if (engine::PlayerPrefs::HasKey(kPrefKey)) {
        QualitySettings::SetAntiAliasing(engine::PlayerPrefs::GetInt(kPrefKey, kBackendDefault));
    } else if (mayProbe) {
        // 1.0 / 60.0 is about 0.0167, the length in seconds of one frame at 60 a second.
        sProbe = std::make_unique<engine::AntiAliasingProbe>(1.0 / 60.0);
        QualitySettings::SetAntiAliasing(sProbe->samples());
    }
}

void AntiAliasingChoice::Frame(bool inMainScene) {
    using engine::QualitySettings;
    // Frames outside the main scene are skipped without ending the probe, which goes on where it
    // stopped.
    if (!sProbe || !inMainScene) return;
    if (sProbe->Feed(QualitySettings::lastFrameCost(), QualitySettings::lastFrameSynced()))
        QualitySettings::SetAntiAliasing(sProbe->samples());
    if (!sProbe->done()) return;
    // Read before the reset, which destroys the probe that holds the number.
    const int chosen = sProbe->samples();
    sProbe.reset();
    QualitySettings::SetAntiAliasing(chosen);
    Store(chosen);
    engine::Log::Info("anti-aliasing: " + std::to_string(chosen) + " samples a pixel keep the frame rate");
}

bool AntiAliasingChoice::MainSceneShown() { return GameFlow::current != nullptr; }

bool AntiAliasingChoice::probing() { return sProbe != nullptr; }

int AntiAliasingChoice::level() {
    // A negative value stands for a level not yet set, so the backend's own default is reported.
    const int set = engine::QualitySettings::antiAliasing();
    return set >= 0 ? set : kBackendDefault;
}

int AntiAliasingChoice::Cycle() {
    // 0 gives 2, 2 gives 4, and 4 or any other level gives 0, so the cycle cannot get stuck on an
    // odd value.
    const int next = level() == 0 ? 2 : level() == 2 ? 4 : 0;
    sProbe.reset();
    engine::QualitySettings::SetAntiAliasing(next);
    Store(next);
    return next;
}

std::string AntiAliasingChoice::Label() {
    const int l = level();
    return Format(Msg::AntiAliasing_X(), l == 0 ? Msg::AntiAliasing_Off() : Format(MsgFixed::Samples_X, l));
}

void AntiAliasingChoice::Reset() { sProbe.reset(); }

}  // namespace loglark
