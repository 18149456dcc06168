#include "game/ui/UiAchievementsList.h"
#include "game/ui/layout/LayoutKit.h"
#include "game/ui/layout/ServiceWindowLayouts.h"

namespace loglark::layout {

namespace {
constexpr Vector2 kSize{780, 640};
constexpr Vector2 kRowSize{680, 62};
constexpr float kRowTop = 150.0f;
constexpr float kRowStep = 68.0f;
}  // namespace

GameObject* BuildUiAchievementsList() {
    auto* window = MakeWindow<UiAchievementsList>("UiAchievementsList", {1280, 720}, true);
    CanvasGroup* group = nullptr;
    RectTransform* body = MakeBody(window, kSize, {0, 0}, &group);
    UiLook::Panel("Panel", body, kSize);
    Ref<UiAchievementsList> self(window);

    MakeIcon(body, Icon::Trophy, 56, UiLook::kCoin, {-250, 268});
    Text* title = UiLook::Label("Title", body, {420, 64}, {0, 268}, 46, UiLook::kTextDark);
    title->SetFontStyle(FontStyle::Bold);
    window->m_lbTitle = title;
    window->m_lbCount = UiLook::Label("Count", body, {300, 40}, {0, 218}, UiLook::kFontSmall - 4, UiLook::kTextDark);
    IconButton(body, "BtnClose", UiLook::ButtonColor::Grey, {88, 88}, {kSize.x / 2 - 30, kSize.y / 2 - 30},
               Icon::Close, [self] { if (self) self->Btn_Close(); });

    for (int i = 0; i < UiAchievementsList::kRowsPerPage; ++i) {
        RectTransform* rt = UiLook::Rect("Row" + std::to_string(i + 1), body, kRowSize, {0, kRowTop - kRowStep * i});
        UiAchievementsList::Row row;
        row.root = rt->gameObject();
        UiLook::Picture("Band", rt, UiLook::kSpritePanel, UiLook::kPanelInset, kRowSize);
        // A diamond badge with the trophy on it: gold once unlocked.
        Image* badge = UiLook::Picture("Badge", rt, "", UiLook::kGrey, {40, 40}, {-300, 0});
        badge->transform()->SetLocalEulerAngles({0, 0, 45});
        row.badge = badge;
        MakeIcon(rt, Icon::Trophy, 30, UiLook::kTextLight, {-300, 0});
        row.title = UiLook::Label("Title", rt, {360, 54}, {-70, 0}, UiLook::kFontSmall - 2, UiLook::kTextDark,
                                  TextAnchor::MiddleLeft);
        row.state = UiLook::Label("State", rt, {200, 54}, {225, 0}, UiLook::kFontSmall - 8, UiLook::kTextDark,
                                  TextAnchor::MiddleRight);
        window->rows.push_back(row);
    }

    Text* label = nullptr;
    window->btnPrev = UiLook::MakeButton("BtnPrev", body, UiLook::ButtonColor::Blue, {120, 80}, {-200, -276},
                                         [self] { if (self) self->Btn_Prev(); }, &label)
                          ->gameObject();
    label->SetText("<");
    window->btnNext = UiLook::MakeButton("BtnNext", body, UiLook::ButtonColor::Blue, {120, 80}, {200, -276},
                                         [self] { if (self) self->Btn_Next(); }, &label)
                          ->gameObject();
    label->SetText(">");
    window->m_lbPage = UiLook::Label("Page", body, {200, 60}, {0, -276}, UiLook::kFontSmall, UiLook::kTextDark);

    PAnimBuilder::WindowPopIn(MakeAnimRoot(window), body, group);
    return window->gameObject();
}

}  // namespace loglark::layout
