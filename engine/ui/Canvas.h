#pragma once
// Canvas: the root of a tree of UI elements, and where they are drawn.
//
// A root canvas (no canvas above it) drives its own RectTransform: its rect is the screen (or
// its camera's pixel rect) divided by the scale factor, which a CanvasScaler on the same
// object decides (else the canvas's own scaleFactor); a scaler that fits the safe area leaves
// out the strips docked at the screen's edges (CanvasScaler::CoveredRect). ScreenSpaceOverlay draws on top of
// everything with canvas units times the scale factor as screen pixels. ScreenSpaceCamera
// stands the canvas planeDistance in front of worldCamera, filling its view, and is drawn by
// that camera; without a camera it behaves as an overlay.
//
// A canvas inside another one draws with its root, in hierarchy order, unless it sets
// overrideSorting: then it sorts on its own sortingOrder among all canvases. Disabling a
// canvas hides everything below it.
//
// Draw order between sorted canvases: camera canvases (farther planes first), then overlays;
// within each, lower sortingOrder first; ties keep the order the canvases were enabled in.

#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/math/Math.h"
#include "engine/render/Ray.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/UiDrawList.h"

namespace engine {

class Camera;
class Graphic;
class RectTransform;
class UiWalker;

enum class RenderMode { ScreenSpaceOverlay, ScreenSpaceCamera };

class Canvas : public Component {
public:
    ~Canvas() override;

    // A nested canvas reports its root's mode.
    RenderMode renderMode() const;
    void SetRenderMode(RenderMode m) { mRenderMode = m; }
    Camera* worldCamera() const;
    void SetWorldCamera(Camera* camera);
    float planeDistance() const { return mPlaneDistance; }
    void SetPlaneDistance(float d) { mPlaneDistance = d; }
    int sortingOrder() const { return mSortingOrder; }
    void SetSortingOrder(int order) { mSortingOrder = order; }
    bool overrideSorting() const { return mOverrideSorting; }
    void SetOverrideSorting(bool v) { mOverrideSorting = v; }

    // Canvas units to screen pixels: the root's scaler, else the root's own factor.
    float scaleFactor() const;
    // The screen pixels (origin bottom-left) that the root's rect covers.
    Rect coveredRect() const;
    // Used when there is no CanvasScaler; kept above 0.
    void SetScaleFactor(float s);

    bool isRootCanvas() const;
    Canvas* rootCanvas() const;
    RectTransform* rectTransform() const;
    // The camera a ScreenSpaceCamera canvas draws with; null for overlays (or no camera).
    Camera* drawingCamera() const;

    // The ray of a screen point into this canvas's world (for hit tests).
    Ray ScreenPointToRay(const Vector2& screenPoint) const;

    // What the canvas draws, as of the last UiSystem::Layout (sorted canvases only: a nested
    // canvas without overrideSorting draws in its root's list).
    const UiDrawList& drawList() const { return mDrawList; }
    // Place among the sorted canvases at the last layout; -1 when not drawn then.
    int renderOrder() const { return mRenderOrder; }

    // A graphic this canvas draws, with what the canvas groups above it make of it.
    struct Entry {
        Graphic* graphic;
        CanvasGroup::State state;
    };
    // The graphics in draw order as of the last ordering (Layout or a hit test). Valid until
    // objects are destroyed; read it right after the ordering.
    const std::vector<Entry>& entries() const { return mEntries; }

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class UiWalker;
    // A root canvas places its rect on the screen or before its camera.
    void UpdateRootPlacement();

    RenderMode mRenderMode = RenderMode::ScreenSpaceOverlay;
    Ref<Camera> mWorldCamera;
    float mPlaneDistance = 100.0f;
    int mSortingOrder = 0;
    bool mOverrideSorting = false;
    float mScaleFactor = 1.0f;

    // Filled by UiSystem.
    std::vector<Entry> mEntries;
    UiDrawList mDrawList;
    int mRenderOrder = -1;

    // What the root placement was made from, so that it is redone only on a change.
    struct PlacementKey {
        float width = -1, height = -1, scale = -1, distance = 0, fov = 0, ortho = 0;
        Rect covered;
        int mode = -1;
        std::int64_t camera = 0;
        unsigned cameraVersion = 0;
        unsigned parentVersion = 0;
        bool operator==(const PlacementKey&) const = default;
    };
    PlacementKey mPlacedKey;
};

}  // namespace engine
