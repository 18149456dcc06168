#pragma once
// FramePasses: the behaviour passes of a frame and its end, in the one order every frame runs
// them. The application's frame and the tests' frame stepper both call these, so they cannot
// drift apart; floors above the core (physics, tweens) slot their passes in through the hooks.
//
//   FramePasses::Behaviour({.afterRoutines = StepPhysics, .afterLateUpdates = LateTweens});
//   ... presentation ...
//   if (FramePasses::End()) SaveWhatMatters();

namespace engine {

class FramePasses {
public:
    struct Hooks {
        void (*afterRoutines)() = nullptr;     // after the routines, before the late updates
        void (*afterLateUpdates)() = nullptr;  // after the late updates
    };

    // Starts, updates, routines, [afterRoutines], late updates, [afterLateUpdates].
    static void Behaviour(const Hooks& hooks);
    static void Behaviour() { Behaviour(Hooks{nullptr, nullptr}); }
    // The end of the frame (destroyed objects go), then a scene load asked for during it.
    // True when a load ran.
    static bool End();
};

}  // namespace engine
