/*
 * Registers a builder under each window's prefab path and skips paths that already load, so a
 * repeated call leaves existing prefabs in place.
 */
#include "game/ui/services/ServiceWindowPrefabs.h"

#include "game/ui/layout/ServiceWindowLayouts.h"
#include "game/ui/results/UiVideoPromotion.h"
#include "game/ui/services/UiAchievementsList.h"
#include "game/ui/services/UiLeaderboard.h"
#include "game/ui/shop/UiDescDownloadOpen.h"

namespace loglark {

void RegisterServiceWindowPrefabs() {
    // Each window is one pair of path and builder, so adding a window takes one more row here.
    const struct {
        const char* path;
        GameObject* (*build)();
    } entries[] = {
        {UiLeaderboard::kPrefab, layout::BuildUiLeaderboard},
        {UiAchievementsList::kPrefab, layout::BuildUiAchievementsList},
        {UiDescDownloadOpen::kPrefab, layout::BuildUiDescDownloadOpen},
        {UiVideoPromotion::kPrefab, layout::BuildUiVideoPromotion},
    };
    for (const auto& e : entries)
        if (!Resources::TryLoadPrefab(e.path)) Resources::RegisterPrefab(e.path, e.build);
}

}  // namespace loglark
