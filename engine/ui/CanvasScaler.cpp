/*
 * Turns a screen size, less any safe area insets, into a scale factor by comparing it with the
 * reference resolution, with lower limits that keep the factor above zero because Canvas divides
 * by it.
 */
#include "engine/ui/CanvasScaler.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/SafeArea.h"

namespace engine {

namespace {
constexpr float kMinScale = 1e-4f;
}

void CanvasScaler::SetReferenceResolution(const Vector2& r) {
    mReference = {std::isfinite(r.x) ? std::max(r.x, 1.0f) : 1.0f, std::isfinite(r.y) ? std::max(r.y, 1.0f) : 1.0f};
}

void CanvasScaler::SetMatchWidthOrHeight(float m) { mMatch = std::isnan(m) ? 0.0f : Mathf::Clamp01(m); }

void CanvasScaler::SetScaleFactor(float s) { mScaleFactor = std::isfinite(s) ? std::max(s, kMinScale) : 1.0f; }

float CanvasScaler::ComputeScaleFactor(float screenWidth, float screenHeight) const {
    if (mMode == ScaleMode::ConstantPixelSize) return mScaleFactor;
    if (mFitSafeArea) {
        const Rect area = SafeArea::ScreenIn(screenWidth, screenHeight);
        const Rect safe = SafeArea::RectIn(screenWidth, screenHeight);
        // An area 2000 pixels wide with an inset of 40 on the left and none on the right counts as
        // 2000 - 2 * 40 = 1920.
        screenWidth = area.width - 2.0f * std::max(safe.x - area.x, area.xMax() - safe.xMax());
        screenHeight = area.height - 2.0f * std::max(safe.y - area.y, area.yMax() - safe.yMax());
    }
    // The floor of 1 pixel keeps both ratios above 0, so their logarithms stay finite.
    const float w = std::max(screenWidth, 1.0f) / mReference.x;
    const float h = std::max(screenHeight, 1.0f) / mReference.y;
    float s = 1.0f;
    switch (mMatchMode) {
        case ScreenMatchMode::MatchWidthOrHeight:
            // Blending the logarithms treats doubling and halving alike.
            s = exact::Exp2(Mathf::LerpUnclamped(exact::Log2(w), exact::Log2(h), mMatch));
            break;
        case ScreenMatchMode::Expand: s = std::min(w, h); break;
        case ScreenMatchMode::Shrink: s = std::max(w, h); break;
    }
    return std::max(s, kMinScale);
}

Rect CanvasScaler::CoveredRect(float screenWidth, float screenHeight) const {
    if (mMode == ScaleMode::ScaleWithScreenSize && mFitSafeArea) return SafeArea::ScreenIn(screenWidth, screenHeight);
    return {0.0f, 0.0f, std::max(screenWidth, 1.0f), std::max(screenHeight, 1.0f)};
}

}  // namespace engine
