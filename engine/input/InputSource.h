#pragma once
// Something that produces input events on its own schedule (a script, a replay). Input pumps
// the installed source at the start of Input::BeginFrame, before it applies the queue.

namespace engine {

class InputSource {
public:
    virtual ~InputSource() = default;
    // Queues (Input::QueueEvent) every event that is due by now.
    virtual void Pump() = 0;
};

}  // namespace engine
