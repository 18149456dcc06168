#pragma once
// The templates of the run, registered by path: each map's trunk ("Trunk/01" ... "Trunk/10")
// and branch variants ("Branch/01_0" ...), the coin ("Coin"), the dash coin ("DashCoin"),
// the coin burst ("CoinBurst"), every character ("CharacterPrefabs/NN") and every lantern
// ("Item/ItemNN" in the run, "LightItemUI/LightItemUI_NN" on screens). The looks come from
// content/; the game's components, colliders and tags are put on here.

#include <string>

namespace loglark {

void RegisterWorldPrefabs();

std::string TrunkPath(int mapConcept);
std::string BranchPath(int mapConcept, int variant);
int BranchVariantCount(int mapConcept);

}  // namespace loglark
