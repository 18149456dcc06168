// Scaffolding of the carousel tests: a headless frame loop with the UI root, the message box
// and the reward box, small character, lantern and achievement tables, model templates made of
// one coloured part each, the wallet and the achievements, and a finger to drag with.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "engine/backend/headless/HeadlessBackend.h"
#include "engine/core/SceneManager.h"
#include "engine/input/Input.h"
#include "engine/platform/Device.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/runtime/Application.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/data/Chart_Achievements.h"
#include "game/data/Chart_Character.h"
#include "game/data/Chart_Item.h"
#include "game/data/Chart_Lng.h"
#include "game/data/Chart_Reader.h"
#include "game/progress/AchievementsManager.h"
#include "game/progress/Character.h"
#include "game/progress/CharacterManager.h"
#include "game/progress/CoinManager.h"
#include "game/progress/ItemManager.h"
#include "game/progress/LightItem.h"
#include "game/rules/GameMessage.h"
#include "game/rules/SceneCarry.h"
#include "game/ui/frame/PBackKey.h"
#include "game/ui/frame/PPopupSystem.h"
#include "game/ui/frame/PUi.h"
#include "game/ui/frame/PUiRoot.h"
#include "game/ui/frame/UiMsg.h"
#include "game/ui/frame/UiPrefabs.h"
#include "game/ui/layout/RunWindowLayouts.h"
#include "game/ui/results/UiResultRewardBox.h"
#include "game/util/OnOffGameObject.h"
#include "game/util/PUtil.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/SourceTree.h"

namespace collection_test {

using namespace engine;
using namespace loglark;

// id, name, is_free, cost_type, gold, ads_count
inline const char* kCharacters =
    "1\t1001\t1\t1\t0\t0\n"    // free
    "2\t1002\t0\t1\t100\t0\n"  // coins
    "3\t1003\t0\t3\t0\t3\n"    // three ads
    "4\t1004\t0\t4\t0\t0\n"    // achievement 1
    "5\t1005\t0\t2\t0\t0\n"    // in-app: nothing opens it
    "6\t1006\t0\t1\t0\t0\n"    // coins, but no price
    "7\t1007\t0\t4\t0\t0\n"    // the other game's install, achievement 3
    "8\t1008\t0\t1\t500\t0\n"  // coins
    "9\t1009\t0\t0\t0\t0\n";   // no open type
// id, name, is_free, cost_type, gold, light_range, light_type
inline const char* kItems =
    "1\t2001\t1\t1\t0\t6\t1\n"
    "2\t2002\t0\t1\t150\t7\t1\n"
    "3\t2003\t0\t1\t300\t7\t1\n"
    "4\t2004\t0\t4\t0\t8\t1\n"    // achievement 2
    "5\t2005\t0\t1\t50\t8\t1\n";  // a model without the owned / locked switch
// id, title, code, condition, reward type, reward value, service id
inline const char* kAchievements =
    "1\t3003\t1\t300\t1\t4\t\n"   // score 300: character 4
    "2\t3015\t8\t3\t3\t4\t\n"     // three lanterns: lantern 4
    "3\t3019\t4\t1\t1\t7\t\n"     // Pipplo installed: character 7
    "4\t3010\t3\t1\t2\t100\t\n";  // the first character bought: 100 coins

class CollectionTest : public loglark_test::EngineTest {
protected:
    static constexpr double kStep = 1.0 / 60.0;

    void SetUp() override {
        EngineTest::SetUp();
        SceneCarry::ResetAll();
        Device::SetLanguageOverride(10);  // English
        Resources::SetDataDir(loglark_test::SourceDataDir());
        Chart_Reader::ClearAll();
        Chart_Lng::Read();
        Table(Chart_Character::Path, "id\tname_id\tis_free\tcost_type\tgold\tads_count\n", kCharacters);
        Table(Chart_Item::Path, "id\tname_id\tis_free\tcost_type\tgold\tlight_range\tlight_type\n", kItems);
        Table(Chart_Achievements::Path, "id\ttitle_id\tcode\tcondition\treward_type\treward_value\tgoogle_achieve_id\n",
              kAchievements);
        Chart_Character::Read();
        Chart_Item::Read();
        Chart_Achievements::Read();
        Chart_Reader::AutoFill_ChartCharacter_FromAchievements();
        Chart_Reader::AutoFill_ChartItem_FromAchievements();
        for (int id = 1; id <= 9; ++id)
            Resources::RegisterPrefab(CharacterManager::PrefabPath(id), [id] { return MakeFigure(id); });
        for (int id = 1; id <= 5; ++id)
            Resources::RegisterPrefab(ItemManager::ItemUIPath(id), [id] { return MakeLantern(id); });
        SceneManager::RegisterScene("Main", [this] { ++mainLoads; });

        Application::Init(backend);
        RegisterUiPrefabs();
        PUtil::InstanceGameObject("PUI/UiRoot");
        root = PUiRoot::Ins->Transform();
        PUi::Ready();
        PBackKey::Ready();
        wallet = GameObject::Create("CoinManager")->AddComponent<CoinManager>();
        AchievementsManager::Ready();
        PUtil::InstanceGameObject("PUI/UiMsg", root);
        Resources::RegisterPrefab("Test/RewardBox", layout::BuildUiResultRewardBox);
        PUtil::InstanceGameObject("Test/RewardBox", root);
        Frame();
    }

    void TearDown() override {
        if (AchievementsManager::ins) DestroyImmediate(AchievementsManager::ins->gameObject());
        Application::Shutdown();
        SceneCarry::ResetAll();
        Chart_Reader::ClearAll();
        Chart_Lng::Clear();
        Device::SetLanguageOverride(std::nullopt);
        EngineTest::TearDown();
    }

    static void Table(const char* path, const std::string& header, const std::string& rows) {
        Resources::RegisterText(path, header + rows);
    }

    // A figure: a body part with a material of its own, and a second part sharing it.
    static GameObject* MakeFigure(int id) {
        GameObject* go = GameObject::Create("Figure" + std::to_string(id));
        go->AddComponent<Character>();
        auto material = Material::Create(ShaderKind::Lit, "Figure");
        for (const char* part : {"Body", "Arm"}) {
            GameObject* p = GameObject::Create(part);
            p->transform()->SetParent(go->transform(), false);
            p->AddComponent<MeshRenderer>()->SetSharedMaterial(material);
        }
        return go;
    }
    // A lantern with its lit and cold parts; lantern 5 has no switch between them.
    static GameObject* MakeLantern(int id) {
        GameObject* go = GameObject::Create("Lantern" + std::to_string(id));
        go->AddComponent<LightItem>();
        GameObject* body = GameObject::Create("Body");
        body->transform()->SetParent(go->transform(), false);
        body->AddComponent<MeshRenderer>()->SetSharedMaterial(Material::Create());
        GameObject* lit = GameObject::Create("Lit");
        lit->transform()->SetParent(go->transform(), false);
        GameObject* unlit = GameObject::Create("Unlit");
        unlit->transform()->SetParent(go->transform(), false);
        unlit->SetActive(false);
        if (id != 5) {
            auto* looks = go->AddComponent<OnOffGameObject>();
            looks->onObject = lit;
            looks->offObject = unlit;
        }
        return go;
    }

    // Stand-ins for the scene's buttons and labels.
    static Ref<GameObject> Part(const char* name) { return Ref<GameObject>(GameObject::Create(name)); }
    static Ref<Text> Label(const char* name) {
        return Ref<Text>(GameObject::CreateWith<RectTransform>(name)->AddComponent<Text>());
    }
    static bool Shown(const Ref<GameObject>& go) { return go && go->activeSelf(); }

    void SetCoins(int coins) { wallet->AddCoins(coins - wallet->DisplayCoin()); }

    void Frame() { Application::Step(); }
    void Run(double seconds) {
        const int frames = static_cast<int>(seconds / kStep + 0.5);
        for (int i = 0; i < frames; ++i) Frame();
    }
    void Key(KeyCode key) {
        Input::QueueEvent(InputEvent::KeyDownEvent(key));
        Frame();
        Input::QueueEvent(InputEvent::KeyUpEvent(key));
        Frame();
    }
    void PressBack() { Key(KeyCode::Escape); }

    // A finger: down, a move of `dx, dy` pixels each frame for `frames` frames, then held for
    // `hold` frames and lifted.
    void Drag(float dx, float dy, int frames, int hold = 0) {
        Vector2 p{640, 360};
        Input::QueueEvent(InputEvent::TouchDown(0, p));
        Frame();
        for (int i = 0; i < frames; ++i) {
            p += Vector2{dx, dy};
            Input::QueueEvent(InputEvent::TouchMove(0, p));
            Frame();
        }
        for (int i = 0; i < hold; ++i) Frame();
        Input::QueueEvent(InputEvent::TouchUp(0, p));
        Frame();
    }

    HeadlessBackend backend{1280, 720};
    Transform* root = nullptr;
    CoinManager* wallet = nullptr;
    int mainLoads = 0;
};

}  // namespace collection_test
