/*
 * Keeps the main scene's window templates in two ordered tables that serve both registration and
 * the path lists. Registering goes through both tables, while the path functions give out only the
 * names, in table order. One table edit therefore changes what is registered and what is listed.
 */
#include "game/ui/run/RunWindowPrefabs.h"

#include <array>

#include "game/ui/layout/RunWindowLayouts.h"

namespace loglark {

namespace {
// Pairs a prefab path with the function that builds its template.
struct Entry {
    const char* path;
    GameObject* (*build)();
};

// The place in the table is the creation order, so moving an entry changes what it covers and
// which taps it takes.
constexpr std::array kScreens{
    Entry{"PUI/UIManager", layout::BuildUIManager},
    Entry{"PUI/UiInputCheck", layout::BuildUiInputCheck},
    Entry{"PUI/UiMainHeader", layout::BuildUiMainHeader},
    // Its dimming and tap area lie under the HUD and the offers, over the game.
    Entry{"PUI/UiContinue", layout::BuildUiContinue},
    Entry{"PUI/UiLoadingBlind", layout::BuildUiLoadingBlind},
    Entry{"PUI/UiTitle", layout::BuildUiTitle},
    Entry{"PUI/UiMainScore", layout::BuildUiMainScore},
    Entry{"PUI/UiMainCoin", layout::BuildUiMainCoin},
    Entry{"PUI/UiCoinGet", layout::BuildUiCoinGet},
    Entry{"PUI/UiMapTitle", layout::BuildUiMapTitle},
    Entry{"PUI/UiBtnPause", layout::BuildUiBtnPause},
    Entry{"PUI/UiGuideBgm", layout::BuildUiGuideBgm},
    Entry{"PUI/UiRewardBox", layout::BuildUiRewardBox},
    Entry{"PUI/UiBtnAchievements", layout::BuildUiBtnAchievements},
    Entry{"PUI/UiBtnCharacter", layout::BuildUiBtnCharacter},
    Entry{"PUI/UiBtnItem", layout::BuildUiBtnItem},
    Entry{"PUI/UiMenuButtons", layout::BuildUiMenuButtons},
    Entry{"PUI/UiDistVier", layout::BuildUiDistVier},
};

constexpr std::array kModals{
    Entry{"PUI/UiMapSkip", layout::BuildUiMapSkip},
    Entry{"PUI/UiShop", layout::BuildUiShop},
    Entry{"PUI/UiResultRewardBox", layout::BuildUiResultRewardBox},
    Entry{"PUI/UiRewardUI", layout::BuildUiRewardUI},
    Entry{"PUI/UiOption", layout::BuildUiOption},
    Entry{"PUI/UiPause", layout::BuildUiPause},
};

// The size comes from the table, so a new entry needs no count to be updated.
template <std::size_t N>
std::array<const char*, N> PathsOf(const std::array<Entry, N>& entries) {
    std::array<const char*, N> paths{};
    for (std::size_t i = 0; i < N; ++i) paths[i] = entries[i].path;
    return paths;
}
}  // namespace

void RegisterRunWindowPrefabs() {
    for (const Entry& e : kScreens) Resources::RegisterPrefab(e.path, e.build);
    for (const Entry& e : kModals) Resources::RegisterPrefab(e.path, e.build);
    // Registered on its own: it is in neither table, so creating the listed windows does not
    // create the logo.
    Resources::RegisterPrefab("PUI/UiLogo", layout::BuildUiLogo);
}

std::span<const char* const> RunScreenPaths() {
    // Static because the returned span only points at the array; a plain local would be gone on
    // return.
    static const auto paths = PathsOf(kScreens);
    return paths;
}

std::span<const char* const> RunModalPaths() {
    static const auto paths = PathsOf(kModals);
    return paths;
}

}  // namespace loglark
