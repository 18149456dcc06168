#include "engine/ui/SafeAreaFitter.h"

#include "engine/render/Screen.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SafeArea.h"

namespace engine {

void SafeAreaFitter::Apply() {
    auto* rt = dynamic_cast<RectTransform*>(transform());
    if (!rt) return;
    mScreen = Screen::version();
    mInsets = SafeArea::version();
    const float w = static_cast<float>(Screen::width()), h = static_cast<float>(Screen::height());
    const Rect safe = SafeArea::RectIn(w, h);
    // Fractions of the screen are fractions of a parent that covers it, whatever its scale.
    rt->SetAnchors({safe.x / w, safe.y / h}, {(safe.x + safe.width) / w, (safe.y + safe.height) / h});
    rt->SetSizeDelta({0, 0});
    rt->SetAnchoredPosition({0, 0});
}

void SafeAreaFitter::LateUpdate() {
    if (mScreen != Screen::version() || mInsets != SafeArea::version()) Apply();
}

}  // namespace engine
