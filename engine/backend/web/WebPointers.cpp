/*
 * Turns one pointer event into at most one input event: the mouse goes by its button, touch and
 * pen through mFingers, which ties browser ids to slots. A down adds an entry, moves look it up,
 * and an up or cancel removes it, so events must come in the order they happened.
 */
#include "engine/backend/web/WebPointers.h"

#include <algorithm>

namespace engine {

bool WebPointers::Translate(const Pointer& p, const Canvas& canvas, InputEvent& out) {
    // A canvas without a CSS size scales by 1 instead of dividing by zero. With 600 pixels over
    // 300 CSS pixels the scale is 2, so y = 100 lands at 600 - 200 = 400.
    const double sx = canvas.cssWidth > 0 ? canvas.pixelWidth / canvas.cssWidth : 1.0;
    const double sy = canvas.cssHeight > 0 ? canvas.pixelHeight / canvas.cssHeight : 1.0;
    const Vector2 at{static_cast<float>(p.x * sx), static_cast<float>(canvas.pixelHeight - p.y * sy)};

    if (p.kind == Kind::Mouse) {
        // Stays -1 for other buttons, whose down and up are refused; moves ignore it.
        int button = -1;
        if (p.button == 0) button = 0;
        if (p.button == 2) button = 1;
        if (p.button == 1) button = 2;
        switch (p.phase) {
            case Phase::Move: out = InputEvent::MouseMove(at); return true;
            case Phase::Down:
                if (button < 0) return false;
                out = InputEvent::MouseDown(at, button);
                return true;
            case Phase::Up:
            case Phase::Cancel:
                if (button < 0) return false;
                out = InputEvent::MouseUp(at, button);
                return true;
        }
        return false;
    }

    auto found = std::find_if(mFingers.begin(), mFingers.end(), [&](const Finger& f) { return f.id == p.id; });
    if (p.phase == Phase::Down) {
        // A second down for a held id keeps its slot.
        if (found == mFingers.end()) {
            int slot = 0;
            // With slots 0 and 2 held, this stops at 1.
            while (std::any_of(mFingers.begin(), mFingers.end(), [slot](const Finger& f) { return f.slot == slot; }))
                ++slot;
            mFingers.push_back({p.id, slot});
            found = mFingers.end() - 1;
        }
        out = InputEvent::TouchDown(found->slot, at);
        return true;
    }
    if (found == mFingers.end()) return false;
    const int slot = found->slot;
    switch (p.phase) {
        case Phase::Move: out = InputEvent::TouchMove(slot, at); return true;
        case Phase::Up: out = InputEvent::TouchUp(slot, at); break;
        case Phase::Cancel: out = InputEvent::TouchCancel(slot, at); break;
        case Phase::Down: break;
    }
    mFingers.erase(found);
    return true;
}

}  // namespace engine
