/*
 * Builds the object that carries UIManager: a rect without a parent, on the UI layer, with nothing
 * visible.
 */
#include "game/ui/layout/LayoutKit.h"
#include "game/ui/layout/RunWindowLayouts.h"
#include "game/ui/run/UIManager.h"

namespace loglark::layout {

GameObject* BuildUIManager() {
    GameObject* go = UiLook::Rect("UIManager", nullptr)->gameObject();
    go->SetLayer(LayerMask::kUiLayer);
    go->AddComponent<UIManager>();
    return go;
}

}  // namespace loglark::layout
