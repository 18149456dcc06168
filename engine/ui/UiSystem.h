#pragma once
// UiSystem: brings the UI up to date for drawing and hit tests.
//
// Layout() runs once a frame before rendering: it places the root canvases on the screen,
// reads back element moves made through Transform, works out the draw order (canvases, then
// hierarchy order within each) with the canvas groups' effects, and fills every sorted
// canvas's draw list. The renderer then walks canvasesInDrawOrder() and each one's drawList().

#include <cstdint>
#include <vector>

namespace engine {

class Canvas;

class UiSystem {
public:
    static void Layout();
    // The sorted canvases (roots and those with overrideSorting), first drawn first, as of the
    // last Layout (or hit test).
    static const std::vector<Canvas*>& canvasesInDrawOrder();
    // Every enabled canvas, in the order they were enabled.
    static const std::vector<Canvas*>& canvases();

    // Placement and order without the draw lists (what hit tests need).
    static void UpdateOrder();
    // Changes with every ordering (Graphic::depth is valid for the latest one only).
    static std::uint32_t orderStamp();

    // Forgets every canvas and the event system's pointers (tests).
    static void Reset();

private:
    friend class Canvas;
    static void RegisterCanvas(Canvas* canvas);
    static void UnregisterCanvas(Canvas* canvas);
};

}  // namespace engine
