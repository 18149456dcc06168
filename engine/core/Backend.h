#pragma once
// What a platform backend gives the frame loop: a clock, events, drawing and presenting.

#include <string>

#include "engine/core/Time.h"

namespace engine {

class Backend {
public:
    virtual ~Backend() = default;
    virtual std::string name() const = 0;
    virtual Clock& clock() = 0;
    // Reads the platform's events (window, pointer, keys) into the engine.
    virtual void PollEvents() = 0;
    // Draws the frame the engine holds and shows it.
    virtual void Render() = 0;
    // False for a backend that draws nothing: the frame loop then skips what only drawing needs.
    virtual bool drawsFrames() const { return true; }
    // The window was asked to close (or the platform is ending the app).
    virtual bool quitRequested() const = 0;
    // Screen size in pixels.
    virtual int screenWidth() const = 0;
    virtual int screenHeight() const = 0;
};

}  // namespace engine
