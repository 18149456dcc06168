#pragma once
// RenderSystem: the render module's frame passes, called by the frame loop after the late
// update: Simulate (animators, then trails, then particles), then UpdateVisibility.
//
// Each system runs on scaled time unless it has its own unscaled setting (an Animator's
// UnscaledTime update mode, a ParticleSystem's main.useUnscaledTime).
//
// Visibility: an object is seen while at least one of its enabled renderers with something to
// draw lies in the view of an enabled camera whose culling mask holds the object's layer.
// When that starts (the first frame counts) its live components get OnBecameVisible; when it
// ends (the renderers left the view, or were switched off) they get OnBecameInvisible.
// The frame loop runs the pass only for a backend that draws: being seen is for the looks, and
// no rule may wait on it (a headless run sends neither message).

namespace engine {

class GameObject;

class RenderSystem {
public:
    static void Simulate();
    static void UpdateVisibility();
    // Empties the render module's global state: pending visibility messages, the screen size
    // and the scene lighting back to their defaults (tests).
    static void Reset();

private:
    friend class RendererComponent;
    // A visible renderer was switched off: its object may have to hear that it is no longer seen.
    static void NoteHidden(GameObject* object);
};

}  // namespace engine
