#include "content/world/SignStack.h"

#include <algorithm>

#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"

namespace loglark_content {

using namespace engine;

Vector3 KeepInView::Clamp(const Camera& camera, const Vector3& world, float margin) {
    const Vector3 s = camera.WorldToScreenPoint(world);
    if (s.z <= 0.0f) return world;  // behind the camera: nothing to keep
    const Rect view = camera.pixelRect();
    const float m = margin * view.height;
    const float x = std::clamp(s.x, view.x + m, view.x + std::max(m, view.width - m));
    const float y = std::clamp(s.y, view.y + m, view.y + std::max(m, view.height - m));
    if (x == s.x && y == s.y) return world;
    return camera.ScreenToWorldPoint({x, y, s.z});
}

void KeepInView::LateUpdate() {
    const Camera* cam = Camera::main();
    if (!cam) return;
    Transform* t = transform();
    // A place set by the owner since the last frame is the place wanted; the view moves it
    // only as far as it must.
    const Vector3 now = t->position();
    if (!mHasWritten || now != mWritten) mWanted = now;
    mWritten = SignStack::NearView(*cam, mWanted) ? Clamp(*cam, mWanted, margin) : mWanted;
    mHasWritten = true;
    t->SetPosition(mWritten);
}

bool SignStack::NearView(const Camera& camera, const Vector3& world) {
    const Vector3 s = camera.WorldToScreenPoint(world);
    const Rect view = camera.pixelRect();
    return s.z > 0.0f && s.x > view.x - view.width * 0.5f && s.x < view.x + view.width * 1.5f &&
           s.y > view.y - view.height * 0.5f && s.y < view.y + view.height * 1.5f;
}

void SignStack::Add(GameObject* sign) {
    if (sign) mMembers.push_back({sign, false, 0});
}

bool SignStack::Shown(const GameObject& sign) {
    if (!sign.activeInHierarchy()) return false;
    for (const SpriteRenderer* r : sign.GetComponentsInChildren<SpriteRenderer>()) {
        if (!r->enabled() || !r->sprite() || r->color().a <= 0.01f) continue;
        // The sprite's scale within the sign (popping signs grow from nothing).
        float scale = 1.0f;
        for (const Transform* t = r->transform(); t && t != sign.transform(); t = t->parent())
            scale *= t->localScale().x;
        if (scale * sign.transform()->localScale().x > 0.01f) return true;
    }
    return false;
}

void SignStack::LateUpdate() {
    std::vector<Member*> shown;
    for (Member& m : mMembers) {
        if (!m.sign) continue;
        const bool now = Shown(*m.sign);
        if (now && !m.shown) m.order = ++mNext;
        m.shown = now;
        if (now) shown.push_back(&m);
    }
    if (shown.empty() || !anchor) return;
    std::sort(shown.begin(), shown.end(), [](const Member* a, const Member* b) { return a->order > b->order; });
    // The stack moves into view as one: first its foot, then down as far as its top needs.
    const Camera* cam = Camera::main();
    Vector3 base = anchor->position() + above;
    const Vector3 rise(0, spacing * static_cast<float>(shown.size() - 1), 0);
    // A runner put away out of sight keeps its signs there; one near the view's edge (left
    // behind by the scrolling screen) has them brought in.
    if (cam && NearView(*cam, anchor->position())) {
        base = KeepInView::Clamp(*cam, base, margin);
        const Vector3 top = base + rise;
        base += KeepInView::Clamp(*cam, top, margin) - top;
    }
    for (std::size_t i = 0; i < shown.size(); ++i)
        shown[i]->sign->transform()->SetPosition(base + Vector3(0, spacing * static_cast<float>(i), 0));
}

}  // namespace loglark_content
