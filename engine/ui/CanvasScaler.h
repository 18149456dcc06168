#pragma once
// CanvasScaler: on a root canvas, decides how many screen pixels a canvas unit takes.
//
// ConstantPixelSize: a fixed scaleFactor. ScaleWithScreenSize: the layout is made for
// referenceResolution and scales with the screen: MatchWidthOrHeight blends (in log space)
// between following the width (0) and the height (1); Expand takes the smaller factor (the
// whole reference fits), Shrink the larger (the reference covers the screen).
//
// With fitInSafeArea a root canvas covers the windows' screen (SafeArea::ScreenIn: the screen
// less the strips the program docks at its edges, such as a banner), and counts as its size the
// part of it around its centre that the safe area leaves on both sides of each axis (the larger
// inset of each pair taken twice): a layout made for the reference and centred on the canvas
// then stays clear of the notch, and moves up over a banner docked at the bottom.

#include "engine/core/Component.h"
#include "engine/math/Math.h"

namespace engine {

class CanvasScaler : public Component {
public:
    enum class ScaleMode { ConstantPixelSize, ScaleWithScreenSize };
    enum class ScreenMatchMode { MatchWidthOrHeight, Expand, Shrink };

    ScaleMode uiScaleMode() const { return mMode; }
    void SetUiScaleMode(ScaleMode m) { mMode = m; }
    Vector2 referenceResolution() const { return mReference; }
    // Sizes below 1 pixel are taken as 1.
    void SetReferenceResolution(const Vector2& r);
    ScreenMatchMode screenMatchMode() const { return mMatchMode; }
    void SetScreenMatchMode(ScreenMatchMode m) { mMatchMode = m; }
    float matchWidthOrHeight() const { return mMatch; }
    // Kept within 0..1.
    void SetMatchWidthOrHeight(float m);
    // The factor of ConstantPixelSize; kept above 0.
    float scaleFactor() const { return mScaleFactor; }
    void SetScaleFactor(float s);

    bool fitInSafeArea() const { return mFitSafeArea; }
    void SetFitInSafeArea(bool on) { mFitSafeArea = on; }

    // Canvas units to pixels for a screen of this size (with fitInSafeArea, of the safe area
    // that SafeArea gives for it).
    float ComputeScaleFactor(float screenWidth, float screenHeight) const;
    // The pixels of such a screen that a root canvas with this scaler covers (origin
    // bottom-left): all of them, or with fitInSafeArea the windows' screen.
    Rect CoveredRect(float screenWidth, float screenHeight) const;

private:
    ScaleMode mMode = ScaleMode::ScaleWithScreenSize;
    Vector2 mReference{1280.0f, 720.0f};
    ScreenMatchMode mMatchMode = ScreenMatchMode::MatchWidthOrHeight;
    float mMatch = 0.0f;
    float mScaleFactor = 1.0f;
    bool mFitSafeArea = false;
};

}  // namespace engine
