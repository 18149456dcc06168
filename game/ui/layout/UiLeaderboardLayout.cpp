/*
 * Builds the leaderboard window around the shared paged-list frame: the frame's top part first,
 * then a fixed set of rows, then the bottom part. The rows are made once and kept in the window's
 * list, so a page change can refill them instead of building new ones.
 */
#include "game/ui/layout/LayoutKit.h"
#include "game/ui/layout/PagedListLayout.h"
#include "game/ui/layout/ServiceWindowLayouts.h"
#include "game/ui/services/UiLeaderboard.h"

namespace loglark::layout {

namespace {
constexpr Vector2 kRowSize{680, 54};
constexpr float kRowTop = 150.0f;
constexpr float kRowStep = 58.0f;
}  // namespace

GameObject* BuildUiLeaderboard() {
    auto* window = MakeWindow<UiLeaderboard>("UiLeaderboard", {1280, 720}, true);
    const PagedListFrame frame = BuildPagedListTop(window, Icon::Podium, UiLook::kBlue, "Board", 420);
    window->m_lbBoard = frame.subtitle;

    for (int i = 0; i < UiLeaderboard::kRowsPerPage; ++i) {
        // Rows are 54 high and 58 apart, which leaves 4 between them: row 0 sits at y 150, row 1
        // at 92.
        RectTransform* rt =
            UiLook::Rect("Row" + std::to_string(i + 1), frame.body, kRowSize, {0, kRowTop - kRowStep * i});
        UiLeaderboard::Row row;
        row.root = rt->gameObject();
        row.band = UiLook::Picture("Band", rt, UiLook::kSpritePanel, UiLook::kPanelInset, kRowSize);
        // Within the 680-wide row the columns do not overlap: rank covers -330 to -250, name -240
        // to 140, score 150 to 320.
        row.rank = UiLook::Label("Rank", rt, {80, 48}, {-290, 0}, UiLook::kFontSmall, UiLook::kTextDark);
        row.rank->SetFontStyle(FontStyle::Bold);
        row.name = UiLook::Label("Name", rt, {380, 48}, {-50, 0}, UiLook::kFontSmall, UiLook::kTextDark,
                                 TextAnchor::MiddleLeft);
        row.score = UiLook::Label("Score", rt, {170, 48}, {235, 0}, UiLook::kFontSmall, UiLook::kTextDark,
                                  TextAnchor::MiddleRight);
        row.score->SetFontStyle(FontStyle::Bold);
        window->rows.push_back(row);
    }
    window->m_lbEmpty = UiLook::Label("Empty", frame.body, {600, 60}, {0, 0}, UiLook::kFontBody, UiLook::kTextDark);

    BuildPagedListBottom(window, frame);
    return window->gameObject();
}

}  // namespace loglark::layout
