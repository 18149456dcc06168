#include "engine/ui/Canvas.h"
#include "engine/ui/EventTrigger.h"
#include "game/ui/layout/LayoutKit.h"
#include "game/ui/layout/RunWindowLayouts.h"
#include "game/ui/run/UiInputCheck.h"

namespace loglark::layout {

GameObject* BuildUiInputCheck() {
    RectTransform* rt = UiLook::Rect("UiInputCheck", nullptr);
    rt->StretchToParent();
    GameObject* go = rt->gameObject();
    go->SetLayer(LayerMask::kUiLayer);
    // Its own canvas, sorted under the UI root's: every window lies over the touch area,
    // wherever the scene puts it among them, so a tap on a window never reaches it.
    auto* canvas = go->AddComponent<Canvas>();
    canvas->SetOverrideSorting(true);
    canvas->SetSortingOrder(-100);
    auto* check = go->AddComponent<UiInputCheck>();

    RectTransform* box = UiLook::Stretch("InputBox", rt);
    auto* image = box->gameObject()->AddComponent<Image>();
    image->SetColor(Colors::clear);
    image->SetRaycastTarget(true);
    // On the press, not the release: a quarter turn starts the moment the finger lands.
    auto* trigger = box->gameObject()->AddComponent<EventTrigger>();
    trigger->onPointerDown.AddListener([self = Ref<UiInputCheck>(check)] {
        if (self) self->Btn_Press_Start();
    });
    check->m_inputBox = box->gameObject();
    return go;
}

}  // namespace loglark::layout
