#pragma once
// DrawList: what one camera draws this frame, in drawing order. Opaque items come first
// (by render queue, then nearest first to save fill), then blended ones (by render queue,
// then sortingOrder, then farthest first). Culled by the camera's culling mask and view.
//
// A backend keeps one list and rebuilds it per camera; once its capacity has grown to the
// scene, building allocates nothing.

#include <vector>

#include "engine/render/Material.h"

namespace engine {

class Camera;
class RendererComponent;
class MeshRenderer;
class SpriteRenderer;
class ParticleSystem;
class TrailRenderer;

enum class DrawKind { Mesh, Sprite, Particles, Trail };

struct DrawItem {
    DrawKind kind = DrawKind::Mesh;
    RendererComponent* renderer = nullptr;
    const Material* material = nullptr;  // null: the backend's default for the kind
    int materialIndex = 0;
    int queue = RenderQueue::Geometry;
    int sortingOrder = 0;
    float depth = 0.0f;  // distance of the bounds' centre along the camera's forward axis
    int sequence = 0;    // place in the gathering order; settles ties the same way every frame

    MeshRenderer* mesh() const;
    SpriteRenderer* sprite() const;
    ParticleSystem* particles() const;
    TrailRenderer* trail() const;
};

class DrawList {
public:
    void Build(const Camera& camera);
    const std::vector<DrawItem>& items() const { return mItems; }
    void Clear() { mItems.clear(); }

    // Every enabled camera on an active object, in drawing order (increasing depth; equal
    // depths in enable order), written into `out`.
    static void CamerasInDrawOrder(std::vector<Camera*>& out);

private:
    std::vector<DrawItem> mItems;
};

}  // namespace engine
