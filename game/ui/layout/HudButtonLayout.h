#pragma once
// The shape of the HUD's single-button windows: a full-screen window whose button stands at a
// place of the screen and pops in and out.

#include <functional>
#include <string>

#include "game/ui/layout/LayoutKit.h"

namespace loglark::layout {

template <class TWindow>
TWindow* MakeHudButton(const std::string& name, Vector2 anchor, Vector2 offset, Vector2 size, UiLook::ButtonColor color,
                       Icon icon, std::function<void(TWindow*)> onClick) {
    auto* window = MakeWindow<TWindow>(name, {1280, 720}, true);
    AsScreenPart(window);
    CanvasGroup* group = nullptr;
    RectTransform* body = MakeStretchBody(window, &group);
    RectTransform* place = UiLook::Rect("Place", MakeSafePart(body), size);
    Pin(place, anchor, offset);
    Ref<TWindow> self(window);
    Button* button = IconButton(place, "Btn", color, size, {0, 0}, icon, [self, onClick] {
        if (self) onClick(self.get());
    });
    PAnimBuilder::WindowPopIn(MakeAnimRoot(window), button->transform(), group);
    return window;
}

}  // namespace loglark::layout
