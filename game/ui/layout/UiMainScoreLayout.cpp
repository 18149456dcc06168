#include <algorithm>
#include <cmath>

#include "engine/render/Animator.h"
#include "game/ui/layout/LayoutKit.h"
#include "game/ui/layout/RunWindowLayouts.h"
#include "game/ui/run/UiMainScore.h"

namespace loglark::layout {

GameObject* BuildUiMainScore() {
    auto* window = MakeWindow<UiMainScore>("UiMainScore", {1280, 720}, true);
    AsScreenPart(window);
    CanvasGroup* group = nullptr;
    RectTransform* body = MakeSafePart(MakeStretchBody(window, &group));

    // The run's score, big at the top centre (UIManager shows it from the first run on).
    RectTransform* scoreRt = UiLook::Rect("Score", body, {360, 100});
    Pin(scoreRt, {0.5f, 1.0f}, {0, -14});
    // A soft dark cloud behind the number keeps it readable over bright skies.
    Image* shade = UiLook::Picture("Shade", scoreRt, UiLook::kSpriteGlow, {0, 0, 0, 0.3f}, {420, 170});
    shade->SetColor({0, 0, 0, 0.3f});
    Text* score = UiLook::Label("Label", scoreRt, {360, 100}, {0, 0}, 78, UiLook::kTextLight);
    score->SetFontStyle(FontStyle::Bold);
    score->SetText("0");
    window->lbScore = score;
    auto* follow = scoreRt->gameObject()->AddComponent<ShownWith>();
    follow->leader = score->gameObject();
    follow->follower = shade->gameObject();
    // The pulse on each point ("NewScore").
    AddOneShotAnimator(score->gameObject(), "NewScore", 0.22f, [](GameObject& go, float t) {
        const float k = 1.0f + 0.22f * exact::Sin(3.14159265f * std::clamp(t / 0.22f, 0.0f, 1.0f));
        go.transform()->SetLocalScale({k, k, 1.0f});
    });

    // The best score under the coin counter, behind a trophy.
    RectTransform* best = UiLook::Rect("Best", body, {200, 56});
    Pin(best, {1.0f, 1.0f}, {-24, -114});
    Image* pill = UiLook::Picture("Face", best, UiLook::kSpritePanel, {0, 0, 0, 0.38f}, {200, 56});
    pill->SetColor({0.0f, 0.0f, 0.0f, 0.38f});
    MakeIcon(best, Icon::Trophy, 38, UiLook::kCoin, {-66, 0});
    Text* bestLabel =
        UiLook::Label("BestScore", best, {130, 50}, {24, 0}, 34, UiLook::kTextLight, TextAnchor::MiddleLeft);
    bestLabel->SetFontStyle(FontStyle::Bold);
    bestLabel->SetText("0");
    window->lbBestScore = bestLabel;

    PAnimBuilder::WindowFade(MakeAnimRoot(window), group);
    return window->gameObject();
}

}  // namespace loglark::layout
