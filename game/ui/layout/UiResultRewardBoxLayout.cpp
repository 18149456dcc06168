/*
 * Builds the window that opens reward boxes, with its confetti and its two box animations. The
 * stage holds a closed box and, in the same place, a reveal holder with coin, character and item
 * parts. ReadyBoxOpen puts the box on show and ends by calling SetButton_GainMode; BoxOpen shakes
 * it, swaps it for the reveal holder and ends by calling SetButton_NextMode. Both start by hiding
 * the buttons. ReadyBoxOpen also undoes what BoxOpen left behind, so the two can alternate for
 * several boxes.
 */
#include "engine/render/ParticleSystem.h"
#include "game/anim/PAnimLocalScaleShake.h"
#include "game/ui/layout/LayoutKit.h"
#include "game/ui/layout/RunWindowLayouts.h"
#include "game/ui/results/UiResultRewardBox.h"

namespace loglark::layout {

namespace {
// A burst of paper bits shot upwards from the box, falling back (on real time, so it flies
// while the game is paused).
ParticleSystem* Confetti(Transform* parent, const char* name, Color a, Color b, float side) {
    GameObject* go = GameObject::Create(name);
    go->transform()->SetParent(parent, false);
    go->SetLayer(LayerMask::kUiLayer);
    // side is -1 for left and 1 for right: -1 starts the burst at x -60 and leans it by 18
    // degrees, while 1 gives 60 and -18.
    go->transform()->SetLocalPosition({side * 60.0f, -20.0f, -20.0f});
    // The cone points along +z: turned to point up the screen, leaning out to its side.
    go->transform()->SetLocalEulerAngles({-90.0f, 0.0f, -side * 18.0f});
    auto* ps = go->AddComponent<ParticleSystem>();
    ps->main.duration = 1.0f;
    ps->main.looping = false;
    // Nothing flies when the object is made; the burst needs an explicit start.
    ps->main.playOnAwake = false;
    ps->main.useUnscaledTime = true;
    ps->main.startLifetime = MinMaxFloat(1.2f, 1.8f);
    ps->main.startSpeed = MinMaxFloat(380.0f, 620.0f);
    ps->main.startSize = MinMaxFloat(10.0f, 18.0f);
    ps->main.startColor = MinMaxColor(a, b);
    // Speeds are hundreds of units a second, so the pull is scaled up to match; at 1 the bits
    // would barely turn back in a life of at most 1.8 seconds.
    ps->main.gravityModifier = 60.0f;
    ps->main.simulationSpace = ParticleSystemSimulationSpace::World;
    ps->emission.rateOverTime = 0.0f;
    // With no steady rate, the single burst of 40 at time 0 is the whole effect.
    ps->emission.bursts = {ParticleBurst{0.0f, 40, 1, 0.01f}};
    ps->shape.shapeType = ParticleSystemShapeType::Cone;
    ps->shape.angle = 32.0f;
    ps->shape.radius = 30.0f;
    ps->colorOverLifetime.enabled = true;
    ps->colorOverLifetime.end = {1, 1, 1, 0};
    return ps;
}
}  // namespace

GameObject* BuildUiResultRewardBox() {
    auto* window = MakeWindow<UiResultRewardBox>("UiResultRewardBox", {1280, 720}, true);
    // Every box is opened through its buttons: a cancel would leave coins unrevealed.
    window->isBackKeyToDissMiss = false;
    CanvasGroup* group = nullptr;
    const Vector2 size{640, 640};
    RectTransform* body = MakeBody(window, size, {0, 0}, &group);
    UiLook::Panel("Panel", body, size);
    Ref<UiResultRewardBox> self(window);

    Text* from = UiLook::Label("From", body, {560, 60}, {0, 262}, 38, UiLook::kTextDark);
    from->SetFontStyle(FontStyle::Bold);
    window->lbRewardFromDesc = from;
    window->lbRemainPresent = UiLook::Label("Remain", body, {560, 44}, {0, 212}, 28, UiLook::kTextDark);

    RectTransform* stage = UiLook::Rect("Stage", body, {360, 300}, {0, 30});
    Image* circle = UiLook::Picture("EffectCircle", stage, UiLook::kSpriteGlow, {1, 0.95f, 0.7f, 0.9f}, {460, 460});
    window->effectCircle = circle->gameObject();
    circle->gameObject()->SetActive(false);

    // Box is switched on and off while Shake inside it is scaled, so hiding the box and animating
    // it stay separate.
    RectTransform* box = UiLook::Rect("Box", stage, {260, 260});
    window->box = box->gameObject();
    RectTransform* shake = UiLook::Rect("Shake", box, {260, 260});
    window->boxIconShake = shake;
    Image* gift = UiLook::Picture("Gift", shake, UiLook::kSpriteGiftBox, UiLook::kGiftOrange, {240, 240});
    window->boxIcon = gift->transform();

    // What a box holds, revealed by "BoxOpen".
    RectTransform* reveal = UiLook::Rect("Reveal", stage, {360, 300});
    RectTransform* coin = UiLook::Rect("Coin", reveal, {360, 300});
    // The amount and its large coin sign (size 117) on one line, the sign drawn as the coin.
    Text* amount = UiLook::Label("Amount", coin, {520, 170}, {0, 0}, 100, UiLook::kTextDark);
    amount->SetFontStyle(FontStyle::Bold);
    UiLook::DrawCoinSigns(amount);
    window->lbCoin = amount;
    window->coin = coin->gameObject();
    RectTransform* character = UiLook::Rect("Character", reveal, {360, 300});
    window->character = character->gameObject();
    GameObject* holder = GameObject::Create("CharacterHolder");
    holder->SetLayer(LayerMask::kUiLayer);
    holder->transform()->SetParent(character, false);
    // In front of the canvas (which stands 100 before the UI camera), not behind the camera.
    holder->transform()->SetLocalPosition({0, -110, -50});
    holder->transform()->SetLocalScale({150, 150, 150});
    window->characterHolder = holder;
    RectTransform* item = UiLook::Rect("Item", reveal, {360, 300});
    window->itemHolder = item->gameObject();
    GameObject* itemRoot = GameObject::Create("LightItemRoot");
    itemRoot->SetLayer(LayerMask::kUiLayer);
    itemRoot->transform()->SetParent(item, false);
    itemRoot->transform()->SetLocalPosition({0, -90, -50});
    itemRoot->transform()->SetLocalScale({150, 150, 150});
    window->lightItemRoot = itemRoot;
    // BoxOpen activates just their parent, so the part to show has to be switched on separately,
    // after ReadyBoxOpen has cleared the three.
    for (GameObject* go : {coin->gameObject(), character->gameObject(), item->gameObject()}) go->SetActive(false);

    window->effectColorPaper = {Confetti(stage, "PaperLeft", UiLook::kGiftOrange, {0.42f, 0.75f, 0.98f, 1}, -1.0f),
                                Confetti(stage, "PaperRight", {0.48f, 0.84f, 0.42f, 1}, UiLook::kCoin, 1.0f)};

    // Placed on the body rather than in the reveal holder, so the holder's scaling and hiding
    // leave this label alone.
    Text* name = UiLook::Label("Name", body, {560, 60}, {0, -150}, 42, UiLook::kTextDark);
    name->SetFontStyle(FontStyle::Bold);
    window->lbCharacterName = name;

    Text* label = nullptr;
    Button* open = UiLook::MakeButton(
        "BtnOpen", body, UiLook::ButtonColor::Orange, {320, UiLook::kButtonHeight}, {0, -248},
        [self] {
            if (self) self->Btn_OpenBox();
        },
        &label);
    // Must be hidden before the next MakeButton call, which puts its own label in the same
    // variable.
    label->gameObject()->SetActive(false);
    UiLook::Picture("Icon", open->transform(), UiLook::kSpriteIconGift, UiLook::kTextLight, {72, 72}, {0, 4});
    window->btnOpen = open->gameObject();
    Button* next = UiLook::MakeButton(
        "BtnOk", body, UiLook::ButtonColor::Green, {320, UiLook::kButtonHeight}, {0, -248},
        [self] {
            if (self) self->Btn_Next();
        },
        &label);
    label->gameObject()->SetActive(false);
    // Two icons in one place on the same button, each kept so the window can pick the one that
    // fits.
    window->nextBtnPlay = MakeIcon(next->transform(), Icon::Play, 64, UiLook::kTextLight, {4, 4})->gameObject();
    window->nextBtnPresent =
        UiLook::Picture("Present", next->transform(), UiLook::kSpriteIconGift, UiLook::kTextLight, {72, 72}, {0, 4})
            ->gameObject();
    window->btnOk = next->gameObject();
    // Both buttons stand at the same spot and begin hidden; the animations' callbacks bring them
    // in.
    window->btnOpen->SetActive(false);
    window->btnOk->SetActive(false);

    PAnimRoot* root = MakeAnimRoot(window);
    PAnimBuilder::WindowPopIn(root, body, group);

    // A closed box pops up; then it can be opened.
    GameObject* ready = root->AddAnimation("ReadyBoxOpen");
    // The buttons go first, so that no press lands while the box is still popping up.
    PAnimBuilder::Call(ready, [self] {
        if (self) self->SetButton_Hide();
    });
    PAnimBuilder::SetActive(ready, reveal->gameObject(), false);
    PAnimBuilder::SetActive(ready, coin->gameObject(), false);
    PAnimBuilder::SetActive(ready, character->gameObject(), false);
    PAnimBuilder::SetActive(ready, item->gameObject(), false);
    PAnimBuilder::SetActive(ready, box->gameObject(), true);
    PAnimBuilder::PopIn(ready, shake, 0.35f);
    // Delayed by the same 0.35 as the pop, so the button comes when the box has its full size.
    PAnimBuilder::Call(
        ready,
        [self] {
            if (self) self->SetButton_GainMode();
        },
        0.35f);

    // The box shakes and gives way to what it holds.
    constexpr float kBurst = 0.45f;
    // kBurst ties the steps together: it is the length of the shake and the delay of the swap, so
    // changing it moves both.
    GameObject* opening = root->AddAnimation("BoxOpen");
    PAnimBuilder::Call(opening, [self] {
        if (self) self->SetButton_Hide();
    });
    // Done at the start, before the reveal is switched on at 0.45, so it does not flash at full
    // size.
    PAnimBuilder::SetScale(opening, reveal, Vec3::zero);
    auto* wobble = PAnimBuilder::AddStep<PAnimLocalScaleShake>(opening);
    wobble->target = shake;
    wobble->shakeStrength = {0.25f, 0.25f, 0.0f};
    wobble->easeTime = kBurst;
    PAnimBuilder::SetActive(opening, box->gameObject(), false, kBurst);
    PAnimBuilder::SetActive(opening, reveal->gameObject(), true, kBurst);
    PAnimBuilder::PopIn(opening, reveal, 0.35f, kBurst);
    PAnimBuilder::Call(
        opening,
        [self] {
            if (self) self->Call_ShowCoinGetEffect();
        },
        kBurst);
    // Runs at 0.45 + 0.35 = 0.8, as the reveal finishes popping in.
    PAnimBuilder::Call(
        opening,
        [self] {
            if (self) self->SetButton_NextMode();
        },
        kBurst + 0.35f);
    return window->gameObject();
}

}  // namespace loglark::layout
