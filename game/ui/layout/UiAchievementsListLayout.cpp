/*
 * Builds the achievements window by filling the paged list frame with a fixed set of rows. The
 * rows are made once, and their parts are kept in window->rows from top to bottom, so that the
 * index in the list is the place on the page.
 */
#include "game/ui/layout/LayoutKit.h"
#include "game/ui/layout/PagedListLayout.h"
#include "game/ui/layout/ServiceWindowLayouts.h"
#include "game/ui/services/UiAchievementsList.h"

namespace loglark::layout {

namespace {
constexpr Vector2 kRowSize{680, 62};
constexpr float kRowTop = 150.0f;
// Rows 62 high leave gaps of 6. The sixth stands at 150 - 5 * 68 = -190 and ends at -221, above
// the page buttons' upper edge at -236; a seventh would run into them.
constexpr float kRowStep = 68.0f;
}  // namespace

GameObject* BuildUiAchievementsList() {
    auto* window = MakeWindow<UiAchievementsList>("UiAchievementsList", {1280, 720}, true);
    const PagedListFrame frame = BuildPagedListTop(window, Icon::Trophy, UiLook::kCoin, "Count", 300);
    window->m_lbCount = frame.subtitle;

    for (int i = 0; i < UiAchievementsList::kRowsPerPage; ++i) {
        RectTransform* rt =
            UiLook::Rect("Row" + std::to_string(i + 1), frame.body, kRowSize, {0, kRowTop - kRowStep * i});
        UiAchievementsList::Row row;
        row.root = rt->gameObject();
        UiLook::Picture("Band", rt, UiLook::kSpritePanel, UiLook::kPanelInset, kRowSize);
        // A diamond badge with the trophy on it: gold once unlocked.
        Image* badge = UiLook::Picture("Badge", rt, "", UiLook::kGrey, {40, 40}, {-300, 0});
        badge->transform()->SetLocalEulerAngles({0, 0, 45});
        row.badge = badge;
        // The trophy hangs from the row and not from the badge, or it would be tilted by 45
        // degrees too.
        MakeIcon(rt, Icon::Trophy, 30, UiLook::kTextLight, {-300, 0});
        row.title = UiLook::Label("Title", rt, {360, 54}, {-70, 0}, UiLook::kFontSmall - 2, UiLook::kTextDark,
                                  TextAnchor::MiddleLeft);
        row.state = UiLook::Label("State", rt, {200, 54}, {225, 0}, UiLook::kFontSmall - 8, UiLook::kTextDark,
                                  TextAnchor::MiddleRight);
        window->rows.push_back(row);
    }

    BuildPagedListBottom(window, frame);
    return window->gameObject();
}

}  // namespace loglark::layout
