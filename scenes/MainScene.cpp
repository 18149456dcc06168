#include "scenes/MainScene.h"

#include "content/characters/CharacterLook.h"
#include "content/world/BackdropLook.h"
#include "content/world/EffectLook.h"
#include "content/world/SignStack.h"
#include "content/world/SkyLook.h"
#include "content/world/WorldMetrics.h"
#include "engine/core/SceneManager.h"
#include "engine/physics/LayerMask.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TrailRenderer.h"
#include "game/anim/AutoInactiveLoopEffect.h"
#include "game/anim/LoopRotation.h"
#include "game/anim/OffsetVector3.h"
#include "game/anim/PAnimBuilder.h"
#include "game/anim/PAnimLocalRotation.h"
#include "game/anim/PAnimRoot.h"
#include "game/anim/SpriteAlpha.h"
#include "game/flow/GameManager.h"
#include "game/progress/CharacterManager.h"
#include "game/progress/CoinManager.h"
#include "game/progress/DailyRewardController.h"
#include "game/progress/ScoreManager.h"
#include "game/rules/GameObjectPack.h"
#include "game/rules/SceneInfo.h"
#include "game/runner/CameraController.h"
#include "game/runner/CharacterEmotional.h"
#include "game/runner/PGameCam.h"
#include "game/runner/PShake.h"
#include "game/runner/ParentPlayerController.h"
#include "game/runner/PlayerController.h"
#include "game/runner/RunnerRig.h"
#include "game/services/PAdNet_Loader.h"
#include "game/sound/SoundManager.h"
#include "game/ui/run/RunWindowPrefabs.h"
#include "game/util/PUtil.h"
#include "game/world/Background.h"
#include "game/world/BackgroundManager.h"
#include "game/world/ConceptManager.h"
#include "game/world/GameDayNight.h"
#include "game/world/GameDirectionalLight.h"
#include "game/world/GameFlashLight.h"
#include "scenes/MapSky.h"
#include "scenes/TitlePerch.h"
#include "scenes/WorldPrefabs.h"

namespace loglark {

using loglark_content::WorldMetrics;

namespace {

// Where things stand when the scene starts. The run starts at x = 0 on top of the first trunk;
// the camera rig looks at the line from the front, a little above and ahead of the runner.
// The rig is what scrolls (the runner keeps about 4.5 units ahead of it); the camera sits in
// front of the line and to the right of the rig, turned a little towards the way ahead, so the
// runner stands in the left third with the trunks to come in view.
constexpr Vector3 kRunStart{0.0f, 0.5f, 0.0f};
// The rig starts 4 units behind the run's start at x = 0.
constexpr Vector3 kCameraStart{-4.0f, 0.0f, 0.0f};
// Local to the rig: with the rig at x = -4 the camera starts at (-1.4, 3.7, -8.6) in the world.
constexpr Vector3 kCameraOffset{2.6f, 3.7f, -8.6f};
constexpr Vector3 kCameraEuler{16.0f, 22.0f, 0.0f};
// Where the carrier stands until the "ToStartPosition" animation takes it to kRunStart.
constexpr Vector3 kTitlePlace{2.1f, 0.2f, -3.0f};
constexpr float kCameraFov = 44.0f;
// Has to stay between the camera's clip planes, 0.3 and 200, or the backdrop would not be drawn.
constexpr float kBackdropDistance = 60.0f;

// Creates a root object of the given name with a single T on it and returns the component, so that
// the caller can set its fields.
template <class T>
T* Keeper(const char* name) {
    return GameObject::Create(name)->AddComponent<T>();
}

void BuildKeepers() {
    // The first of each lives for the whole process; the copies of later loads go at once.
    Keeper<CoinManager>("CoinManager");
    Keeper<ScoreManager>("ScoreManager");
    Keeper<CharacterManager>("CharacterManager");
    Keeper<DailyRewardController>("DailyRewardController");
    SoundManager::Place();
    Keeper<SceneInfo>("SceneInfo")->scene = eScene::Main;
}

// Makes the directional light and the component that holds its four colours by time of day. The
// colours of map 1 are only the start; MapSky writes those of the current map over them.
GameDirectionalLight* BuildSun() {
    GameObject* go = GameObject::Create("Sun");
    go->transform()->SetLocalEulerAngles({48.0f, -35.0f, 0.0f});
    auto* sun = go->AddComponent<Light>();
    sun->SetType(LightType::Directional);
    sun->SetIntensity(1.0f);
    auto* light = go->AddComponent<GameDirectionalLight>();
    light->sun = sun;
    const loglark_content::SkyColors sky = loglark_content::SkyLook::ForConcept(1);
    light->colorDawn = sky.sunDawn;
    light->colorDay = sky.sunDay;
    light->colorDinner = sky.sunDinner;
    light->colorNight = sky.sunNight;
    return light;
}

// The two ends of the rig that BuildMain still needs: the camera for sky and backdrops, the
// controller to be linked once the carrier exists.
struct CameraRig {
    Camera* camera;
    CameraController* controller;
};

CameraRig BuildCamera() {
    GameObject* rig = GameObject::Create("CameraRig");
    rig->transform()->SetPosition(kCameraStart);
    GameObject* shake1 = GameObject::Create("ShakeLayer1");
    shake1->transform()->SetParent(rig->transform(), false);
    GameObject* shake2 = GameObject::Create("ShakeLayer2");
    shake2->transform()->SetParent(shake1->transform(), false);
    GameObject* camObject = GameObject::Create("GameCamera");
    camObject->transform()->SetParent(shake2->transform(), false);
    camObject->transform()->SetLocalPosition(kCameraOffset);
    camObject->transform()->SetLocalEulerAngles(kCameraEuler);
    camObject->SetTag("MainCamera");
    auto* cam = camObject->AddComponent<Camera>();
    cam->SetFieldOfView(kCameraFov);
    cam->SetNearClipPlane(0.3f);
    cam->SetFarClipPlane(200.0f);
    cam->SetClearFlags(CameraClearFlags::SolidColor);
    cam->SetDepth(0.0f);
    cam->SetCullingMask(~(1u << LayerMask::kUiLayer));  // everything but the UI layer
    auto* gameCam = camObject->AddComponent<PGameCam>();
    gameCam->mShakeLayer1 = shake1->AddComponent<PShake>();
    gameCam->mShakeLayer2 = shake2->AddComponent<PShake>();
    gameCam->Cam = cam;
    auto* controller = rig->AddComponent<CameraController>();
    return {cam, controller};
}

// Makes one backdrop for each map as a child of the camera, so that it travels with the view. The
// camera's field of view and clip planes have to be set before this, because each backdrop is
// fitted to that camera.
void BuildBackdrops(Camera* cam) {
    GameObject* holder = GameObject::Create("Backgrounds");
    auto* manager = holder->AddComponent<BackgroundManager>();
    for (int c = 1; c <= WorldMetrics::kConceptCount; ++c) {
        GameObject* go = GameObject::Create("Backdrop" + std::to_string(c));
        go->transform()->SetParent(cam->transform(), false);
        SpriteRenderer* renderer = loglark_content::BackdropLook::Build(c, go);
        loglark_content::BackdropLook::FitToCamera(go, *cam, kBackdropDistance);
        auto* bg = go->AddComponent<Background>();
        bg->myRenderer = renderer;
        // The list follows the map order: map c is at index c - 1.
        manager->background.emplace_back(bg);
        // Only the backdrop of map 1 starts switched on; the others wait for a change of map.
        go->SetActive(c == 1);
    }
}

// Creates the tagged object with the GameManager and fills its prefab lists. The prefabs are
// loaded by path, so RegisterWorldPrefabs must have run before; RegisterMainScene sees to that.
GameManager* BuildWorldRoot() {
    GameObject* root = GameObject::Create("TrunkManager");
    root->SetTag("TrunkManager");
    auto* gm = root->AddComponent<GameManager>();
    GameObject* packs = GameObject::Create("BranchPacks");
    // Trunks and branch packs are added in the same pass and so stay in step: index c - 1 in both
    // lists belongs to map c. Skipping a map in one list would pair trunks with another map's
    // branches.
    for (int c = 1; c <= WorldMetrics::kConceptCount; ++c) {
        gm->trunkPrefabs.push_back(Resources::LoadPrefab(TrunkPath(c)));
        GameObject* packObject = GameObject::Create("Pack" + std::to_string(c));
        packObject->transform()->SetParent(packs->transform(), false);
        auto* pack = packObject->AddComponent<GameObjectPack>();
        // The number of variants depends on the map, so packs may differ in length.
        for (int v = 0; v < BranchVariantCount(c); ++v) pack->items.push_back(Resources::LoadPrefab(BranchPath(c, v)));
        gm->branchPackAll.emplace_back(pack);
    }
    gm->coin = Resources::LoadPrefab("Coin");
    gm->m_dashCoin = Resources::LoadPrefab("DashCoin");
    return gm;
}

// Hands both halves of the player to BuildMain, which links them to the camera controller and the
// emotion signs.
struct Carrier {
    ParentPlayerController* carrier;
    PlayerController* runner;
};

Carrier BuildCarrier(GameManager* gm) {
    GameObject* go = GameObject::Create("ParentPlayer");
    go->transform()->SetPosition(kTitlePlace);
    auto* carrier = go->AddComponent<ParentPlayerController>();
    carrier->gameManager = gm;
    carrier->loopRotation = go->AddComponent<LoopRotation>();
    carrier->loopRotation->speed = 60.0f;

    // The run's start: from the title place to the first trunk, facing along the line.
    GameObject* animHolder = GameObject::Create("Anim");
    animHolder->transform()->SetParent(go->transform(), false);
    auto* panim = animHolder->AddComponent<PAnimRoot>();
    GameObject* toStart = panim->AddAnimation("ToStartPosition");
    auto* move = PAnimBuilder::AddStep<PAnimLocalMove>(toStart);
    move->target = go->transform();
    move->endPos = kRunStart;
    move->easeTime = 0.45f;
    move->ease = Ease::InOutQuad;
    auto* turn = PAnimBuilder::AddStep<PAnimLocalRotation>(toStart);
    turn->target = go->transform();
    turn->endRotation = {0, 0, 0};
    turn->easeTime = 0.3f;
    carrier->panim = panim;

    carrier->particleDust = loglark_content::EffectLook::BuildDust(go);
    GameObject* signs = GameObject::Create("Signs");
    signs->transform()->SetParent(go->transform(), false);
    signs->transform()->SetLocalPosition({0.0f, 1.6f, 0.0f});
    // Each sign on a root of its own, so that showing one shows it alone.
    auto signRoot = [signs](const char* name) {
        GameObject* root = GameObject::Create(name);
        root->transform()->SetParent(signs->transform(), false);
        return root;
    };
    carrier->effectJoy = loglark_content::EffectLook::BuildJoySign(signRoot("JoySign"));
    carrier->effectWet = loglark_content::EffectLook::BuildWetSign(signRoot("WetSign"));
    GameObject* slow = loglark_content::EffectLook::BuildSlowWarning(signRoot("SlowSign"));
    carrier->m_effSlow = slow;
    auto* alpha = slow->AddComponent<SpriteAlpha>();
    for (SpriteRenderer* s : slow->GetComponentsInChildren<SpriteRenderer>(true)) alpha->m_spriteAll.emplace_back(s);
    // The joy and wet signs show for a moment each time they are switched on.
    auto hideAfter = [](GameObject* sign, float seconds) {
        auto* hide = sign->AddComponent<AutoInactiveLoopEffect>();
        hide->playTime = seconds;
        hide->waitInactive = 0.0f;
        sign->SetActive(false);
    };
    hideAfter(carrier->effectJoy.get(), 1.2f);
    hideAfter(carrier->effectWet.get(), 0.8f);
    slow->SetActive(false);

    GameObject* runnerObject = GameObject::Create("Player");
    runnerObject->transform()->SetParent(go->transform(), false);
    PlayerController* runner = RunnerRig::Build(runnerObject, carrier, gm);
    runner->coinParticle = Resources::LoadPrefab("CoinBurst");
    runner->m_trailRenderer = loglark_content::EffectLook::BuildDashTrail(runnerObject, Colors::white);
    GameObject* dead = loglark_content::EffectLook::BuildDeadSign(GameObject::Create("DeadSign"));
    // A hit's puff bursts at the runner's body; a screen-out's stars, wherever the runner left
    // them, stay in view.
    dead->AddComponent<OffsetVector3>()->offset = {0.0f, 0.6f, 0.0f};
    dead->AddComponent<loglark_content::KeepInView>();
    dead->SetActive(false);
    runner->effectEmotionDead = dead;

    // The lantern hangs beside the runner and goes where the carrier goes.
    GameObject* holder = GameObject::Create("LanternHolder");
    holder->transform()->SetParent(go->transform(), false);
    holder->transform()->SetLocalPosition({0.25f, 0.55f, -0.35f});
    auto* flash = GameObject::Create("GameFlashLight")->AddComponent<GameFlashLight>();
    flash->itemRoot = holder;

    gm->playerController = runner;
    gm->parentPlayer = go;
    return {carrier, runner};
}

void BuildEmotions(ParentPlayerController* carrier) {
    // Every sign of the runner in one stack above its head, in view.
    auto* stack = GameObject::Create("SignStack")->AddComponent<loglark_content::SignStack>();
    stack->anchor = carrier->transform();
    stack->Add(carrier->effectJoy.get());
    stack->Add(carrier->effectWet.get());
    stack->Add(carrier->m_effSlow.get());
    GameObject* go = GameObject::Create("CharacterEmotional");
    auto* emotional = go->AddComponent<CharacterEmotional>();
    emotional->target = carrier->transform();
    emotional->offset = {0.0f, 2.0f, 0.0f};
    GameObject* change = GameObject::Create("ChangeSign");
    change->transform()->SetParent(go->transform(), false);
    emotional->anim = loglark_content::EffectLook::BuildChangeSign(change);
    GameObject* coin = GameObject::Create("CoinSign");
    coin->transform()->SetParent(go->transform(), false);
    emotional->animCoin = loglark_content::EffectLook::BuildCoinAndMorningSign(coin);
    coin->SetActive(false);  // shown by its sign routines only
    stack->Add(change);
    stack->Add(coin);
}

void BuildUi() {
    GameObject* ui = PUtil::InstanceGameObject("PUI/UiRoot");
    Transform* root = ui->transform()->Find("Canvas");
    for (const char* path : RunScreenPaths()) PUtil::InstanceGameObject(path, root);
    for (const char* path :
         {"PUI/UiSimpleAsk_AdsForContinue", "PUI/UiSimpleAsk_CoinForContinue", "PUI/UiSimpleAsk_FreePresent",
          "PUI/UiSimpleAsk_FreeCoin", "PUI/UiSimpleAsk_FreePresentNext"})
        PUtil::InstanceGameObject(path, root);
    for (const char* path : RunModalPaths()) PUtil::InstanceGameObject(path, root);
    // The message box answers for every window (the map skip's and the shop's questions among
    // them): it comes last, over them all.
    PUtil::InstanceGameObject("PUI/UiMsg", root);
}

void BuildMain() {
    BuildKeepers();
    GameDirectionalLight* sun = BuildSun();
    GameObject::Create("GameDayNight")->AddComponent<GameDayNight>();
    GameObject::Create("ConceptManager")->AddComponent<ConceptManager>();
    const CameraRig rig = BuildCamera();
    rig.camera->SetBackgroundColor(loglark_content::SkyLook::ForConcept(1).sky);
    auto* sky = rig.camera->gameObject()->AddComponent<MapSky>();
    sky->cam = rig.camera;
    sky->sun = sun->sun;
    sky->sunClock = sun;
    BuildBackdrops(rig.camera);
    GameManager* gm = BuildWorldRoot();
    const Carrier carrier = BuildCarrier(gm);
    TitlePerch::Build(carrier.carrier->transform(), kTitlePlace, rig.camera->transform()->position());
    BuildEmotions(carrier.carrier);
    rig.controller->gameManager = gm;
    rig.controller->parentPlayerController = carrier.carrier;
    rig.controller->playerController = carrier.runner;
    BuildUi();
    // The banner, when the ad network gives one (off unless the ads' settings ask for it).
    GameObject::Create("PAdNet_Loader")->AddComponent<PAdNet_Loader>();
}

}  // namespace

// Only the builder is registered here. The prefabs go first so that they can be found by path
// whenever "Main" is loaded.
void RegisterMainScene() {
    RegisterWorldPrefabs();
    SceneManager::RegisterScene("Main", BuildMain);
}

}  // namespace loglark
