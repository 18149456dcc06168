#include "game/ui/UiLeaderboard.h"
#include "game/ui/layout/LayoutKit.h"
#include "game/ui/layout/ServiceWindowLayouts.h"

namespace loglark::layout {

namespace {
constexpr Vector2 kSize{780, 640};
constexpr Vector2 kRowSize{680, 54};
constexpr float kRowTop = 150.0f;
constexpr float kRowStep = 58.0f;
}  // namespace

GameObject* BuildUiLeaderboard() {
    auto* window = MakeWindow<UiLeaderboard>("UiLeaderboard", {1280, 720}, true);
    CanvasGroup* group = nullptr;
    RectTransform* body = MakeBody(window, kSize, {0, 0}, &group);
    UiLook::Panel("Panel", body, kSize);
    Ref<UiLeaderboard> self(window);

    MakeIcon(body, Icon::Podium, 56, UiLook::kBlue, {-250, 268});
    Text* title = UiLook::Label("Title", body, {420, 64}, {0, 268}, 46, UiLook::kTextDark);
    title->SetFontStyle(FontStyle::Bold);
    window->m_lbTitle = title;
    window->m_lbBoard = UiLook::Label("Board", body, {420, 40}, {0, 218}, UiLook::kFontSmall - 4, UiLook::kTextDark);
    IconButton(body, "BtnClose", UiLook::ButtonColor::Grey, {88, 88}, {kSize.x / 2 - 30, kSize.y / 2 - 30},
               Icon::Close, [self] { if (self) self->Btn_Close(); });

    for (int i = 0; i < UiLeaderboard::kRowsPerPage; ++i) {
        RectTransform* rt = UiLook::Rect("Row" + std::to_string(i + 1), body, kRowSize, {0, kRowTop - kRowStep * i});
        UiLeaderboard::Row row;
        row.root = rt->gameObject();
        row.band = UiLook::Picture("Band", rt, UiLook::kSpritePanel, UiLook::kPanelInset, kRowSize);
        row.rank = UiLook::Label("Rank", rt, {80, 48}, {-290, 0}, UiLook::kFontSmall, UiLook::kTextDark);
        row.rank->SetFontStyle(FontStyle::Bold);
        row.name = UiLook::Label("Name", rt, {380, 48}, {-50, 0}, UiLook::kFontSmall, UiLook::kTextDark,
                                 TextAnchor::MiddleLeft);
        row.score = UiLook::Label("Score", rt, {170, 48}, {235, 0}, UiLook::kFontSmall, UiLook::kTextDark,
                                  TextAnchor::MiddleRight);
        row.score->SetFontStyle(FontStyle::Bold);
        window->rows.push_back(row);
    }
    window->m_lbEmpty = UiLook::Label("Empty", body, {600, 60}, {0, 0}, UiLook::kFontBody, UiLook::kTextDark);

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
