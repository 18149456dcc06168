/*
 * Shifts the image's texture rectangle along x by frame time, wrapping at 1 so the offset never
 * grows large.
 */
#include "engine/rendertest/RenderTestUvScroll.h"

#include "engine/core/Time.h"
#include "engine/ui/RawImage.h"

namespace engine {

void RenderTestUvScroll::Update() {
    if (RawImage* image = GetComponent<RawImage>()) {
        Rect r = image->uvRect();
        r.x = Mathf::Repeat(r.x + unitsPerSecond * Time::deltaTime(), 1.0f);
        image->SetUvRect(r);
    }
}

}  // namespace engine
