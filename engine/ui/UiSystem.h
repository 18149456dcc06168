#pragma once
// UiSystem: brings the UI up to date for drawing and hit tests.
//
// PlaceRootCanvases() runs first in every frame: the root canvases follow the screen, so that
// the rects game code reads are measured from it. Layout() runs once a drawn frame, before
// rendering: it places the root canvases, reads back element moves made through Transform,
// works out the draw order (canvases, then hierarchy order within each) with the canvas groups'
// effects, and fills every sorted canvas's draw list. The renderer then walks
// canvasesInDrawOrder() and each one's drawList(). A frame nobody draws needs neither order nor
// lists: hit tests order what they look at themselves (UpdateOrder), and the rects read back
// their moves when read.

#include <cstdint>
#include <vector>

namespace engine {

class Canvas;

class UiSystem {
public:
    static void PlaceRootCanvases();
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
