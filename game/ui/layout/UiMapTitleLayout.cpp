/*
 * Builds the map title banner and the animation that brings it in and fades it out. Nested objects
 * split the work: Banner holds the fixed place and the player, while Slide inside it moves and
 * carries the fade group.
 */
#include "game/anim/Simple_PAnimPlayer.h"
#include "game/ui/layout/LayoutKit.h"
#include "game/ui/layout/RunWindowLayouts.h"
#include "game/ui/run/UiMapTitle.h"

namespace loglark::layout {

GameObject* BuildUiMapTitle() {
    RectTransform* rt = UiLook::Rect("UiMapTitle", nullptr);
    rt->StretchToParent();
    GameObject* go = rt->gameObject();
    go->SetLayer(LayerMask::kUiLayer);
    auto* title = go->AddComponent<UiMapTitle>();

    // The banner, under the score; it slides in when shown and fades before it goes.
    const Vector2 size{660, 110};
    RectTransform* banner = UiLook::Rect("Banner", rt, size, {0, 130});
    // Moved by the animation relative to Banner, so {0, 0, 0} is its resting place whatever
    // Banner's position.
    RectTransform* slide = UiLook::Rect("Slide", banner, size);
    auto* group = slide->gameObject()->AddComponent<CanvasGroup>();
    Image* face = UiLook::Picture("Face", slide, UiLook::kSpritePanel, {0, 0, 0, 0.45f}, size);
    face->SetColor({0.0f, 0.0f, 0.0f, 0.45f});
    Text* label = UiLook::Label("Title", slide, size - Vector2{40, 16}, {0, 0}, 54, UiLook::kTextLight);
    label->SetFontStyle(FontStyle::Bold);
    title->lbTitle = label;
    title->anim = banner->gameObject();

    auto* anim = UiLook::Stretch("Anim", banner)->gameObject()->AddComponent<PAnimRoot>();
    GameObject* show = anim->AddAnimation("Show");
    PAnimBuilder::Slide(show, slide, {0, 60, 0}, {0, 0, 0}, 0.5f);
    PAnimBuilder::Fade(show, group, 0.0f, 1.0f, 0.35f);
    // Lasts 0.4 and starts 0.45 before kShowSeconds, so it ends 0.05 early; kShowSeconds has to be
    // at least 0.8 or it would overlap the 0.35 fade-in.
    PAnimBuilder::FadeTo(show, group, 0.0f, 0.4f, UiMapTitle::kShowSeconds - 0.45f);
    auto* player = banner->gameObject()->AddComponent<Simple_PAnimPlayer>();
    player->animRoot = anim;
    // Must match the name given to AddAnimation above.
    player->animName = "Show";
    return go;
}

}  // namespace loglark::layout
