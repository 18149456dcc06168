/*
 * Builds the shop window: heading and close button, the bonus character's bar, and a grid of slots
 * below it. The number of slots follows the shop table, and the slot height is derived from the
 * number of lines, so the grid always fills the same area. The window keeps the grid as its handle
 * to the slots, which are not stored one by one here.
 */
#include <algorithm>

#include "game/data/Chart_Inapp.h"
#include "game/ui/layout/LayoutKit.h"
#include "game/ui/layout/RunWindowLayouts.h"
#include "game/ui/layout/UiShopItemLayout.h"
#include "game/ui/shop/UiShop.h"

namespace loglark::layout {

namespace {
constexpr int kColumns = 3;
constexpr int kSlotsAtLeast = 6;
}  // namespace

GameObject* BuildUiShop() {
    auto* window = MakeWindow<UiShop>("UiShop", {1280, 720}, true);
    CanvasGroup* group = nullptr;
    const Vector2 size{1040, 660};
    RectTransform* body = MakeBody(window, size, {0, 0}, &group);
    UiLook::Panel("Panel", body, size);
    Ref<UiShop> self(window);

    Text* title = UiLook::Label("Title", body, {760, 70}, {0, 272}, 48, UiLook::kTextDark);
    title->SetFontStyle(FontStyle::Bold);
    window->m_lbAskNeedCoin = title;
    IconButton(body, "BtnClose", UiLook::ButtonColor::Grey, {96, 96}, {size.x / 2 - 70, size.y / 2 - 64}, Icon::Close,
               [self] {
                   if (self) self->BtnClose();
               });

    // The bonus character: its figure and the offer beside it.
    const Vector2 barSize{940, 118};
    RectTransform* bonus = UiLook::Rect("BonusChar", body, barSize, {0, 168});
    // Dark, so that the character's name reads in its yellow.
    constexpr Color kBonusBack{0.220f, 0.227f, 0.341f, 1.0f};
    Image* inset = UiLook::Picture("Inset", bonus, UiLook::kSpritePanel, kBonusBack, barSize);
    inset->SetColor(kBonusBack);
    GameObject* holder = GameObject::Create("BonusCharHolder");
    holder->SetLayer(LayerMask::kUiLayer);
    // The pose below is local to the bar, so the parent is set first. With a bar 940 wide, the
    // holder's x is -470 + 70 = -400.
    holder->transform()->SetParent(bonus, false);
    // In front of the canvas, so that the figure is drawn over the panel.
    holder->transform()->SetLocalPosition({-barSize.x / 2 + 70, -54, -50});
    holder->transform()->SetLocalScale({80, 80, 80});
    holder->transform()->SetLocalEulerAngles({0, 120, 0});
    window->bonusCharHolder = holder;
    window->m_lbBonusCharDesc = UiLook::Label("Desc", bonus, {barSize.x - 170, barSize.y - 16}, {60, 0},
                                              UiLook::kFontSmall, UiLook::kTextLight);
    window->bonusChar = bonus->gameObject();

    // One slot a row of the shop table, at least six, three to a line.
    const int slots = std::max(kSlotsAtLeast, static_cast<int>(Chart_Inapp::dic().size()));
    // Rounds up so that a part-filled line still counts: 7 slots give (7 + 2) / 3 = 3 lines.
    const int lines = (slots + kColumns - 1) / kColumns;
    const float gridTop = 92.0f, gridBottom = -size.y / 2 + 26;
    // The grid runs from 92 down to -304, 396 units in all. Two lines give a pitch of 198 and
    // slots 182 high; three give 132 and 116. The 16 taken off is the gap between lines.
    const float pitchY = (gridTop - gridBottom) / static_cast<float>(lines);
    const Vector2 slotSize{300, std::min(196.0f, pitchY - 16)};
    RectTransform* grid = UiLook::Rect("Grid", body, {size.x, gridTop - gridBottom}, {0, (gridTop + gridBottom) / 2});
    window->grid = grid;
    for (int i = 0; i < slots; ++i) {
        const int column = i % kColumns, line = i / kColumns;
        // Relative to the grid's centre: the columns fall at x = -320, 0 and 320. The added 0.5
        // puts each slot in the middle of its line, so two lines sit at y = 99 and -99.
        const Vector2 at{(static_cast<float>(column) - 1.0f) * 320.0f,
                         (gridTop - gridBottom) / 2 - pitchY * (static_cast<float>(line) + 0.5f)};
        BuildUiShopItem(grid, slotSize, at);
    }

    PAnimBuilder::WindowPopIn(MakeAnimRoot(window), body, group);
    return window->gameObject();
}

}  // namespace loglark::layout
