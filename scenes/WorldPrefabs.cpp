/*
 * Joins the looks built by the content code with the game's components, triggers, tags and chart
 * rows, and registers a builder for each result under a resource path. Registering creates no
 * objects: each entry is a function that makes one template when it is called. The path functions
 * used for trunks and branches are public, so a caller can spell a path just as the registration
 * does.
 */
#include "scenes/WorldPrefabs.h"

#include <cstdio>

#include "content/characters/CharacterLook.h"
#include "content/items/LanternLook.h"
#include "content/world/BranchLook.h"
#include "content/world/CoinLook.h"
#include "content/world/TrunkLook.h"
#include "content/world/WorldMetrics.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/SphereCollider.h"
#include "game/data/Chart_Character.h"
#include "game/data/Chart_Item.h"
#include "game/progress/Character.h"
#include "game/progress/LightItem.h"
#include "game/rules/BranchController.h"
#include "game/rules/CoinController.h"
#include "game/rules/DashCoinCounter.h"
#include "game/rules/TrunkController.h"
#include "game/runner/BlowAway.h"
#include "game/util/OnOffGameObject.h"
#include "game/util/PUtil.h"

namespace loglark {

using loglark_content::WorldMetrics;

namespace {

// Pads to at least two digits: 7 gives "07", 10 gives "10", and 123 keeps all three.
std::string TwoDigits(int n) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "%02d", n);
    return buf;
}

GameObject* MakeTrunk(int mapConcept) {
    GameObject* go = GameObject::Create("Trunk");
    go->AddComponent<TrunkController>();
    loglark_content::TrunkLook::Build(mapConcept, go);
    return go;
}

GameObject* MakeBranch(int mapConcept, int variant) {
    GameObject* go = GameObject::Create("Branch");
    const loglark_content::BranchParts parts = loglark_content::BranchLook::Build(mapConcept, variant, go);
    // A look that names no part to grow is scaled as a whole, from its root.
    Transform* grow = parts.growTarget ? parts.growTarget : go->transform();
    // The collider grows with the branch: it sits on the part that is scaled, along its +y.
    GameObject* hit = grow->gameObject();
    // The tag goes with the collider, while BranchController and BlowAway stay on the root. When
    // the two objects differ, code that starts from a hit has to look for those components on the
    // root.
    hit->SetTag("Branch");
    auto* box = hit->AddComponent<BoxCollider>();
    box->SetIsTrigger(true);
    // Moved up by half the length, so the box starts at the branch's base and ends at its tip: a
    // length of 2 would span y from 0 to 2, not from -1 to 1.
    box->SetCenter({0.0f, WorldMetrics::kBranchLength * 0.5f, 0.0f});
    box->SetSize({WorldMetrics::kBranchThickness, WorldMetrics::kBranchLength, WorldMetrics::kBranchThickness});
    auto* growth = go->AddComponent<BranchController>();
    growth->target = grow;
    auto* blow = go->AddComponent<BlowAway>();
    blow->m_rotationTarget = parts.spinTarget ? parts.spinTarget : grow;
    return go;
}

// Both coins share the trigger and the motion. The plain one is named "Coin" but tagged "Gold", so
// a test by tag must ask for "Gold".
GameObject* MakeCoin(bool dash) {
    GameObject* go = GameObject::Create(dash ? "DashCoin" : "Coin");
    go->SetTag(dash ? "DashCoin" : "Gold");
    if (dash)
        loglark_content::CoinLook::BuildDashCoin(go);
    else
        loglark_content::CoinLook::BuildCoin(go);
    auto* sphere = go->AddComponent<SphereCollider>();
    sphere->SetIsTrigger(true);
    sphere->SetRadius(WorldMetrics::kCoinRadius);
    auto* spin = go->AddComponent<CoinController>();
    spin->rotate = true;
    spin->bounce = true;
    if (dash) go->AddComponent<DashCoinCounter>();
    return go;
}

GameObject* MakeCharacter(int id) {
    GameObject* go = GameObject::Create("Character" + TwoDigits(id));
    loglark_content::CharacterLook::Build(id, go);
    auto* character = go->AddComponent<Character>();
    // An id without a chart row still gives a character, with its data left at the defaults.
    if (const auto* row = Chart_Character::dic().Find(id)) character->data = *row;
    return go;
}

// Each lantern id gives two templates, one for the run and one for screens, which take their data
// from the same chart row.
GameObject* MakeLantern(int id, bool forUi) {
    GameObject* go = GameObject::Create((forUi ? "LightItemUI_" : "Item") + TwoDigits(id));
    if (forUi)
        loglark_content::LanternLook::BuildForUI(id, go);
    else
        loglark_content::LanternLook::Build(id, go);
    auto* item = go->AddComponent<LightItem>();
    if (const auto* row = Chart_Item::dic().Find(id)) item->data = *row;
    if (forUi) {
        // The carousel switches the owned (lit) and locked (cold) looks.
        auto* looks = go->AddComponent<OnOffGameObject>();
        // Found by name, so the look has to call these children "Lit" and "Unlit"; one that is
        // missing leaves its side unset.
        if (Transform* lit = go->transform()->Find("Lit")) looks->onObject = lit->gameObject();
        if (Transform* unlit = go->transform()->Find("Unlit")) looks->offObject = unlit->gameObject();
    }
    return go;
}

}  // namespace

std::string TrunkPath(int mapConcept) { return "Trunk/" + TwoDigits(mapConcept); }

// The map is padded but the variant is not: map 3, variant 1 gives "Branch/03_1".
std::string BranchPath(int mapConcept, int variant) {
    return "Branch/" + TwoDigits(mapConcept) + "_" + std::to_string(variant);
}

int BranchVariantCount(int mapConcept) { return loglark_content::BranchLook::VariantCount(mapConcept); }

void RegisterWorldPrefabs() {
    // Maps, characters and lanterns are numbered from 1, branch variants from 0. The builders
    // capture their numbers by value because they can run after the loops have ended.
    for (int c = 1; c <= WorldMetrics::kConceptCount; ++c) {
        Resources::RegisterPrefab(TrunkPath(c), [c] { return MakeTrunk(c); });
        for (int v = 0; v < BranchVariantCount(c); ++v)
            Resources::RegisterPrefab(BranchPath(c, v), [c, v] { return MakeBranch(c, v); });
    }
    Resources::RegisterPrefab("Coin", [] { return MakeCoin(false); });
    Resources::RegisterPrefab("DashCoin", [] { return MakeCoin(true); });
    Resources::RegisterPrefab("CoinBurst", [] {
        GameObject* go = GameObject::Create("CoinBurst");
        loglark_content::CoinLook::BuildCoinBurst(go);
        return go;
    });
    // The looks decide how many are registered, not the charts.
    for (int id = 1; id <= loglark_content::CharacterLook::Count(); ++id)
        Resources::RegisterPrefab("CharacterPrefabs/" + TwoDigits(id), [id] { return MakeCharacter(id); });
    for (int id = 1; id <= loglark_content::LanternLook::Count(); ++id) {
        Resources::RegisterPrefab("Item/Item" + TwoDigits(id), [id] { return MakeLantern(id, false); });
        Resources::RegisterPrefab("LightItemUI/LightItemUI_" + TwoDigits(id), [id] { return MakeLantern(id, true); });
    }
}

}  // namespace loglark
