#pragma once
// The builders of the run windows' templates, one per window, each in its own file next to
// the others (registered by RegisterRunWindowPrefabs).

#include "game/Common.h"

namespace loglark::layout {

GameObject* BuildUIManager();
GameObject* BuildUiInputCheck();
GameObject* BuildUiMainHeader();
GameObject* BuildUiMainScore();
GameObject* BuildUiMainCoin();
GameObject* BuildUiCoinGet();
GameObject* BuildUiBtnPause();
GameObject* BuildUiBtnAchievements();
GameObject* BuildUiBtnCharacter();
GameObject* BuildUiBtnItem();
GameObject* BuildUiMenuButtons();
GameObject* BuildUiDistVier();
GameObject* BuildUiMapTitle();
GameObject* BuildUiMapSkip();
GameObject* BuildUiShop();
GameObject* BuildUiContinue();
GameObject* BuildUiResultRewardBox();
GameObject* BuildUiRewardBox();
GameObject* BuildUiRewardUI();
GameObject* BuildUiLoadingBlind();
GameObject* BuildUiTitle();
GameObject* BuildUiPause();
GameObject* BuildUiOption();
GameObject* BuildUiGuideBgm();
GameObject* BuildUiLogo();

}  // namespace loglark::layout
