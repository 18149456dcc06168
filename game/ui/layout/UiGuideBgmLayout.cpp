#include "game/ui/layout/LayoutKit.h"
#include "game/ui/layout/RunWindowLayouts.h"
#include "game/ui/title/UiGuideBgm.h"

namespace loglark::layout {

GameObject* BuildUiGuideBgm() {
    auto* window = MakeWindow<UiGuideBgm>("UiGuideBgm", {1280, 720}, true);
    AsScreenPart(window);
    CanvasGroup* group = nullptr;
    // Under the title, clear of the runner and the menu: a small bubble with a note.
    const Vector2 size{760, 74};
    RectTransform* body = MakeBody(window, size, {0, 64}, &group);
    Image* bubble = UiLook::Picture("Bubble", body, UiLook::kSpritePanel, {0, 0, 0, 0.45f}, size);
    bubble->SetColor({0.0f, 0.0f, 0.0f, 0.45f});
    MakeIcon(body, Icon::Note, 44, UiLook::kCoin, {-size.x / 2 + 40, 0});
    window->m_lbDesc = UiLook::Label("Desc", body, {size.x - 96, size.y - 10}, {30, 0}, 30, UiLook::kTextLight);
    PAnimBuilder::WindowPopIn(MakeAnimRoot(window), body, group);
    return window->gameObject();
}

}  // namespace loglark::layout
