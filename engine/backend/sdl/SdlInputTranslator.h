#pragma once
// SdlInputTranslator: SDL's pointer, touch, key and focus events as engine input events.
//
// Positions become drawable pixels with the origin at the bottom-left (window points are
// scaled on high-DPI screens). Fingers get the smallest free id from 0 up while they are down,
// whatever numbers the platform gives them. Mouse events that SDL makes up from touches are
// dropped (the touches themselves come through), key repeats are dropped, and Escape and the
// phone's back button both arrive as Escape.

#include <cstdint>
#include <vector>

#include "engine/input/InputEvent.h"
#include "engine/input/KeyCode.h"

union SDL_Event;

namespace engine {

class SdlInputTranslator {
public:
    // False for events that mean nothing to the game (then `out` is untouched).
    bool Translate(const SDL_Event& event, int windowWidth, int windowHeight, int pixelWidth, int pixelHeight,
                   InputEvent& out);
    // The engine key of an SDL key code; KeyCode::None for keys the engine does not name.
    static KeyCode KeyFromSdl(std::int32_t sdlKey);
    int fingersDown() const { return static_cast<int>(mFingers.size()); }

private:
    int FingerSlot(std::int64_t sdlFinger, bool create);
    void ReleaseFinger(std::int64_t sdlFinger);

    struct Finger {
        std::int64_t sdl;
        int slot;
    };
    std::vector<Finger> mFingers;
};

}  // namespace engine
