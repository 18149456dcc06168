#include "game/ui/layout/LayoutKit.h"
#include "game/ui/layout/RunWindowLayouts.h"
#include "game/ui/title/UiTitle.h"

namespace loglark::layout {

namespace {
// The game's name in big letters on a soft shadow.
GameObject* TitleArt(Transform* parent, const char* name, const char* text, int size) {
    RectTransform* art = UiLook::Stretch(name, parent);
    // Made before the face so that it is drawn under it, 8 units lower.
    Text* shadow = UiLook::Label("Shadow", art, {1000, 220}, {0, -8}, size, {0.05f, 0.06f, 0.12f, 0.35f});
    shadow->SetText(text);
    shadow->SetFontStyle(FontStyle::Bold);
    Text* face = UiLook::Label("Face", art, {1000, 220}, {0, 0}, size, UiLook::kTextLight);
    face->SetText(text);
    face->SetFontStyle(FontStyle::Bold);
    return art->gameObject();
}
}  // namespace

GameObject* BuildUiTitle() {
    auto* window = MakeWindow<UiTitle>("UiTitle", {1280, 720}, true);
    AsScreenPart(window);
    CanvasGroup* group = nullptr;
    const Vector3 centre{0, 40, 0};
    const Vector3 top{0, 178, 0};
    RectTransform* body = MakeBody(window, {1000, 220}, {centre.x, centre.y}, &group);
    // The game's painted logo (letters outlined, with depth: it holds on clouds and dark skies).
    window->m_titleEng =
        UiLook::Picture("TitleEng", body, "UI/TitleLogo", UiLook::kTextLight, {770, 220})->gameObject();
    window->m_titleKor = TitleArt(body, "TitleKor", "\xEB\xA1\x9C\xEA\xB7\xB8\xEB\x9D\xBC\xED\x81\xAC", 140);

    PAnimRoot* root = MakeAnimRoot(window);
    GameObject* init = root->AddAnimation("Initlize");
    PAnimBuilder::SetPosition(init, body, centre);
    PAnimBuilder::SetScale(init, body, Vec3::one);
    PAnimBuilder::SetAlpha(init, group, 0.0f);
    // The logo scene's entrance: down from above.
    GameObject* in = root->AddAnimation("BringIn");
    PAnimBuilder::Slide(in, body, centre + Vector3{0, 140, 0}, centre, 0.6f);
    PAnimBuilder::Fade(in, group, 0.0f, 1.0f, 0.35f);
    // The main scene's: there at once, in the middle.
    GameObject* now = root->AddAnimation("BringIn_Now");
    PAnimBuilder::SetPosition(now, body, centre);
    PAnimBuilder::SetScale(now, body, Vec3::one);
    PAnimBuilder::SetAlpha(now, group, 1.0f);
    // Up out of the way of the title screen's buttons.
    GameObject* moveTop = root->AddAnimation("MoveTop");
    PAnimBuilder::Slide(moveTop, body, centre, top, 0.45f);
    PAnimLocalScale* shrink = PAnimBuilder::SetScale(moveTop, body, {0.74f, 0.74f, 1.0f});
    shrink->easeTime = 0.45f;
    shrink->ease = Ease::OutExpo;
    PAnimBuilder::FadeTo(root->AddAnimation("DissMiss"), group, 0.0f, 0.25f);
    return window->gameObject();
}

}  // namespace loglark::layout
