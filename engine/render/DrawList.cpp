/*
 * Turns the renderers of four kinds into one sorted list of items for a camera. Build fills a
 * Culler from the camera and runs AddAll over each kind's list; AddAll asks Culler::Sees for
 * visibility and depth and appends to the one shared vector, which is sorted as a whole at the
 * end. CamerasInDrawOrder stands apart: it orders the cameras themselves and touches no items.
 */
#include "engine/render/DrawList.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TrailRenderer.h"

namespace engine {

// The casts here and below are unchecked, so kind and renderer have to be set as a matching pair,
// as AddAll does. Asking for another kind gives null.
MeshRenderer* DrawItem::mesh() const { return kind == DrawKind::Mesh ? static_cast<MeshRenderer*>(renderer) : nullptr; }
SpriteRenderer* DrawItem::sprite() const {
    return kind == DrawKind::Sprite ? static_cast<SpriteRenderer*>(renderer) : nullptr;
}
ParticleSystem* DrawItem::particles() const {
    return kind == DrawKind::Particles ? static_cast<ParticleSystem*>(renderer) : nullptr;
}
TrailRenderer* DrawItem::trail() const {
    return kind == DrawKind::Trail ? static_cast<TrailRenderer*>(renderer) : nullptr;
}

namespace {

struct Culler {
    Frustum frustum;
    std::uint32_t mask;
    Vector3 eye;
    Vector3 forward;

    // The depth of what the camera sees of r, or false when it does not see it.
    bool Sees(const RendererComponent& r, float& depth) const {
        const int layer = r.gameObject()->layer();
        if (layer < 0 || layer >= 32 || ((mask >> layer) & 1u) == 0) return false;
        Bounds b;
        if (!r.ContentBounds(b) || !frustum.Intersects(b)) return false;
        // Measured along forward, not straight to the eye: a centre 3 to the side and 4 ahead has
        // depth 4, not 5. It is negative when a large box reaches into view from a centre behind
        // the eye.
        depth = glm::dot(b.center - eye, forward);
        return true;
    }
};

template <class R>
void AddAll(const std::vector<R*>& renderers, DrawKind kind, const Culler& culler, std::vector<DrawItem>& out) {
    for (R* r : renderers) {
        float depth = 0.0f;
        if (!culler.Sees(*r, depth)) continue;
        const auto& mats = r->sharedMaterials();
        // A mesh draws once per material; the other kinds use their first.
        const std::size_t n = kind == DrawKind::Mesh ? std::max<std::size_t>(1, mats.size()) : 1;
        for (std::size_t i = 0; i < n; ++i) {
            // A renderer with an empty material list still gets one item, with a null material and
            // index 0.
            const Material* m = i < mats.size() ? mats[i].get() : nullptr;
            DrawItem item;
            item.kind = kind;
            item.renderer = r;
            item.material = m;
            item.materialIndex = static_cast<int>(i);
            // Without a material the kind decides: a mesh goes to Geometry, the rest to
            // Transparent.
            const bool blended = m ? m->isBlended() : kind != DrawKind::Mesh;
            item.queue = m ? m->renderQueue() : (blended ? RenderQueue::Transparent : RenderQueue::Geometry);
            item.sortingOrder = r->sortingOrder();
            item.depth = depth;
            // The shared list's size before the push, so no two items of any kind have the same
            // number.
            item.sequence = static_cast<int>(out.size());
            out.push_back(item);
        }
    }
}

// Goes by queue, not by isBlended: a blended material whose queue was set to 2000 sorts nearest
// first.
bool Opaque(const DrawItem& d) { return d.queue <= RenderQueue::AlphaTest; }

}  // namespace

void DrawList::Build(const Camera& camera) {
    mItems.clear();
    const Culler culler{camera.frustum(), camera.cullingMask(), camera.transform()->position(),
                        camera.transform()->forward()};
    AddAll(MeshRenderer::all(), DrawKind::Mesh, culler, mItems);
    AddAll(SpriteRenderer::all(), DrawKind::Sprite, culler, mItems);
    AddAll(ParticleSystem::all(), DrawKind::Particles, culler, mItems);
    AddAll(TrailRenderer::all(), DrawKind::Trail, culler, mItems);
    // std::sort with a full order: stable_sort would take a buffer from the heap every frame.
    std::sort(mItems.begin(), mItems.end(), [](const DrawItem& a, const DrawItem& b) {
        if (a.queue != b.queue) return a.queue < b.queue;
        // The queues are equal from here on, so testing a alone answers for b too.
        if (Opaque(a)) {
            if (a.depth != b.depth) return a.depth < b.depth;
        } else {
            if (a.sortingOrder != b.sortingOrder) return a.sortingOrder < b.sortingOrder;
            if (a.depth != b.depth) return a.depth > b.depth;
        }
        return a.sequence < b.sequence;
    });
}

void DrawList::CamerasInDrawOrder(std::vector<Camera*>& out) {
    out.assign(Camera::allCameras().begin(), Camera::allCameras().end());
    // Insertion sort: a handful of cameras, stable, and no heap buffer.
    for (std::size_t i = 1; i < out.size(); ++i)
        for (std::size_t j = i; j > 0 && out[j]->depth() < out[j - 1]->depth(); --j) std::swap(out[j], out[j - 1]);
}

}  // namespace engine
