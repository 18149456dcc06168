#pragma once
// RendererComponent: what every drawn component shares — its materials, its place in the draw
// order and its world bounds, and whether a camera saw it in the last visibility pass.
//
// Materials: sharedMaterial() is the material as assigned (possibly shared with other
// renderers); material() makes this renderer's own copy on first call and returns it from
// then on, so that changing it changes this renderer alone. Assigning a shared material
// again drops the copy.

#include <memory>
#include <vector>

#include "engine/core/BlockPool.h"
#include "engine/core/Component.h"
#include "engine/render/Bounds.h"
#include "engine/render/Material.h"

namespace engine {

// A renderer's materials (the buffer from the pool: renderers are made with every trunk).
using MaterialList = std::vector<std::shared_ptr<Material>, PoolAllocator<std::shared_ptr<Material>>>;

class RendererComponent : public Component {
public:
    RendererComponent() = default;
    ~RendererComponent() override;

    // Every enabled renderer of any kind, in the order they were enabled.
    static const std::vector<RendererComponent*>& all();

    // The first material (null when none).
    std::shared_ptr<Material> sharedMaterial() const;
    void SetSharedMaterial(std::shared_ptr<Material> material);
    const MaterialList& sharedMaterials() const { return mMaterials; }
    void SetSharedMaterials(std::vector<std::shared_ptr<Material>> materials);

    // This renderer's own copy of the first material; a renderer without one gets a new
    // default material of its kind, so that the result is never null.
    std::shared_ptr<Material> material();
    // Assigns a material that this renderer takes as its own (no copy is made of it).
    void SetMaterial(std::shared_ptr<Material> material);
    // Own copies of every material.
    const MaterialList& materials();
    int materialCount() const { return static_cast<int>(mMaterials.size()); }

    // Within a render queue, a higher order draws later (on top).
    int sortingOrder() const { return mSortingOrder; }
    void SetSortingOrder(int order) { mSortingOrder = order; }

    // The world-space box around what this renderer draws.
    virtual Bounds bounds() const = 0;
    // False when there is nothing to draw (no mesh, no sprite, no live particles ...): such
    // a renderer is never seen.
    virtual bool hasContent() const = 0;
    // Both at once for the visibility pass: false when there is nothing to draw, else the box
    // in `out`. Kinds that find their content and box through the same lookups override it.
    virtual bool ContentBounds(Bounds& out) const;

    // Seen by some camera in the last visibility pass.
    bool isVisible() const { return mVisible; }

    void OnEnable() override;
    void OnDisable() override;

protected:
    // The material a renderer of this kind starts with when it has none.
    virtual ShaderKind defaultShader() const { return ShaderKind::Lit; }

private:
    friend class RenderSystem;
    MaterialList mMaterials;
    std::vector<bool, PoolAllocator<bool>> mOwned;  // slot i holds a copy made by (or given to) this renderer
    int mSortingOrder = 0;
    bool mVisible = false;
    bool mNextVisible = false;
    unsigned mVisitStamp = 0;
};

}  // namespace engine
