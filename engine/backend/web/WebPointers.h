#pragma once
// WebPointers: a web page's pointer events (mouse, touch and pen alike) as the engine's input
// events. Positions come in CSS pixels from the canvas's top-left corner and leave in drawing
// pixels from its bottom-left, as the SDL backend's do; each touch or pen keeps one finger
// number from down to up, the lowest free one, and the mouse is the mouse.
//
//   WebPointers pointers;
//   InputEvent e;
//   if (pointers.Translate({Phase::Down, id, Kind::Touch, 0, x, y}, canvas, e)) Input::QueueEvent(e);

#include <cstdint>
#include <vector>

#include "engine/input/InputEvent.h"

namespace engine {

class WebPointers {
public:
    enum class Phase { Down, Move, Up, Cancel };
    enum class Kind { Mouse, Touch, Pen };
    struct Pointer {
        Phase phase;
        std::int32_t id;  // the browser's pointerId
        Kind kind;
        int button;   // the browser's button: 0 main, 1 middle, 2 secondary
        double x, y;  // CSS pixels from the canvas's top-left corner
    };
    struct Canvas {
        double cssWidth, cssHeight;
        int pixelWidth, pixelHeight;
    };

    // False when the event means nothing to the game (a button it does not use, a finger it
    // never saw go down).
    bool Translate(const Pointer& p, const Canvas& canvas, InputEvent& out);
    // Every finger is let go (the page lost focus).
    void Clear() { mFingers.clear(); }

private:
    struct Finger {
        std::int32_t id;
        int slot;
    };
    std::vector<Finger> mFingers;
};

}  // namespace engine
