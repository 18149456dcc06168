#include "game/progress/SafePay.h"

#include "engine/prefs/PlayerPrefs.h"

namespace loglark {

bool SafePay::StoreReady() {
    // A payment is a safe point anyway: the retry is the sync it would make.
    engine::PlayerPrefs::Save();
    return !engine::PlayerPrefs::writesFailing() && engine::PlayerPrefs::unsavedCount() == 0;
}

}  // namespace loglark
