/*
 * Sets the camera's orthographic size from the based size and the screen's aspect, at Awake and
 * again whenever the screen version changes.
 */
#include "game/runner/PCameraScissor.h"

#include <string>

#include "engine/render/Camera.h"
#include "engine/render/Screen.h"

namespace loglark {

void PCameraScissor::Awake() {
    if (!cam) cam = GetComponent<Camera>();
    AdjustSize();
}

void PCameraScissor::Update() {
    if (Screen::version() != mScreenVersion) AdjustSize();
}

void PCameraScissor::CalculateBasedRate() { basedRate = basedWidth / basedHeight; }

void PCameraScissor::AdjustSize() {
    // Recorded before the checks, so a bad based size is logged once per screen change and not
    // every frame.
    mScreenVersion = Screen::version();
    if (!cam) return;
    // Written as negated comparisons so that NaN is refused too.
    if (!(basedWidth > 0.0f) || !(basedHeight > 0.0f) || !(basedOrthographicSize > 0.0f)) {
        Log::Error("PCameraScissor on \"" + gameObject()->name() + "\": the based size " + std::to_string(basedWidth) +
                   " x " + std::to_string(basedHeight) + " at " + std::to_string(basedOrthographicSize) +
                   " is not positive; the camera keeps its size");
        return;
    }
    CalculateBasedRate();
    // With the defaults, a 4:3 screen gets 5 x 1.778 / 1.333 = 6.67, and its half width 6.67 x
    // 1.333 = 8.89 equals that of the based screen, 5 x 1.778.
    cam->SetOrthographicSize(basedOrthographicSize * basedRate / Screen::aspect());
}

float PCameraScissor::sizeX() const { return cam ? Screen::aspect() * cam->orthographicSize() : 0.0f; }

}  // namespace loglark
