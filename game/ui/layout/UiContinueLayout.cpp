#include "game/ui/layout/LayoutKit.h"
#include "game/ui/layout/RunWindowLayouts.h"
#include "game/ui/results/UiContinue.h"

namespace loglark::layout {

GameObject* BuildUiContinue() {
    auto* window = MakeWindow<UiContinue>("UiContinue", {1280, 720}, true);
    // Part of the screen after a death: the count-down runs while it is up, and the back key
    // must not take it away (the count would never end).
    AsScreenPart(window);
    CanvasGroup* group = nullptr;
    RectTransform* body = MakeStretchBody(window, &group);
    Ref<UiContinue> self(window);

    // A tap anywhere not covered by the offers skips a number.
    auto* area = body->gameObject()->AddComponent<Image>();
    area->SetColor({0.039f, 0.051f, 0.110f, 0.35f});
    area->SetRaycastTarget(true);
    auto* skip = body->gameObject()->AddComponent<Button>();
    skip->SetTransition(Selectable::Transition::None);
    skip->onClick.AddListener([self] {
        if (self) self->Btn_SkipCount_One();
    });

    // The number, between the progress bar above and the advice below.
    RectTransform* countDown = UiLook::Rect("CountDown", body, {240, 170}, {0, 84});
    window->countDownRoot = countDown->gameObject();
    RectTransform* pulse = UiLook::Rect("Pulse", countDown, {240, 170});
    Text* number = UiLook::Label("Number", pulse, {240, 170}, {0, 0}, 150, UiLook::kTextLight);
    number->SetFontStyle(FontStyle::Bold);
    window->lbNumber = number;

    Text* advice = UiLook::Label("Advice", body, {900, 96}, {0, -42}, 36, UiLook::kTextLight);
    advice->SetFontStyle(FontStyle::Bold);
    window->m_lbAsk = advice;

    PAnimRoot* root = MakeAnimRoot(window);
    PAnimBuilder::WindowFade(root, group);
    // Each number: shown, and popping from large to its size.
    GameObject* tick = root->AddAnimation("CountDown");
    PAnimBuilder::SetActive(tick, countDown->gameObject(), true);
    PAnimLocalScale3* pop = PAnimBuilder::PopIn(tick, pulse, 0.3f);
    pop->startSize = {1.6f, 1.6f, 1.0f};
    pop->ease = Ease::OutQuad;
    return window->gameObject();
}

}  // namespace loglark::layout
