#pragma once
// The builders of the platform services' windows, one per window (registered by
// RegisterServiceWindowPrefabs).

#include "game/Common.h"

namespace loglark::layout {

GameObject* BuildUiLeaderboard();
GameObject* BuildUiAchievementsList();
GameObject* BuildUiDescDownloadOpen();
GameObject* BuildUiVideoPromotion();

}  // namespace loglark::layout
