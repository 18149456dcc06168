#pragma once
// A component that also wants to hear when a trigger contact ends implements this next to
// Component. Contacts that end because a collider was disabled, deactivated or destroyed
// end silently.

namespace engine {

class Collider;

class TriggerExitHandler {
public:
    virtual void OnTriggerExit(Collider& other) = 0;

protected:
    ~TriggerExitHandler() = default;
};

}  // namespace engine
