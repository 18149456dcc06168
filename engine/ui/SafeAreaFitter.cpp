/*
 * Fits its RectTransform to the safe area by writing anchors as fractions of the area the canvas
 * covers. LateUpdate compares the versions Apply recorded and reruns it when the screen or the
 * insets have changed.
 */
#include "engine/ui/SafeAreaFitter.h"

#include "engine/core/GameObject.h"
#include "engine/render/Screen.h"
#include "engine/ui/Canvas.h"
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
    // Fractions of what the canvas covers are fractions of a parent that covers it, whatever
    // its scale.
    const Canvas* canvas = GetComponentInParent<Canvas>();
    const Rect area = canvas ? canvas->coveredRect() : Rect{0.0f, 0.0f, w, h};
    rt->SetAnchors({(safe.x - area.x) / area.width, (safe.y - area.y) / area.height},
                   {(safe.xMax() - area.x) / area.width, (safe.yMax() - area.y) / area.height});
    // Zero size and position make the rect match the anchors exactly: a safe x of 100 in an area
    // 1000 wide starting at 0 is anchor 0.1.
    rt->SetSizeDelta({0, 0});
    rt->SetAnchoredPosition({0, 0});
}

void SafeAreaFitter::LateUpdate() {
    if (mScreen != Screen::version() || mInsets != SafeArea::version()) Apply();
}

}  // namespace engine
