#pragma once
// Renderer: what a drawing backend implements. The frame loop calls RenderFrame once a frame,
// after the render passes (RenderSystem) have run; the backend draws every enabled camera in
// increasing depth, each from its DrawList, then the UI on top.

#include <string>

namespace engine {

// What the last frame drew.
struct RenderStats {
    int cameras = 0;
    int drawItems = 0;  // meshes x materials, sprites, particle systems and trails drawn
    int meshes = 0;
    int sprites = 0;
    int particleSystems = 0;
    int particles = 0;
    int trails = 0;
};

class Renderer {
public:
    virtual ~Renderer() = default;
    virtual std::string name() const = 0;
    virtual void RenderFrame() = 0;
    const RenderStats& stats() const { return mStats; }

protected:
    RenderStats mStats;
};

}  // namespace engine
