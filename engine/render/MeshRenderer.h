#pragma once
// MeshRenderer: draws the mesh of the MeshFilter on its object with its materials (material i
// for submesh i; one mesh here has a single submesh, drawn once per material).

#include <cstdint>
#include <vector>

#include "engine/render/RendererComponent.h"

namespace engine {

class Mesh;
class MeshFilter;
class Transform;

class MeshRenderer : public RendererComponent {
public:
    MeshRenderer() = default;
    ~MeshRenderer() override;

    // Every enabled MeshRenderer, in the order they were enabled.
    static const std::vector<MeshRenderer*>& all();

    // The mesh it draws (from the MeshFilter on the same object), or null.
    const Mesh* mesh() const;
    // The world box around the mesh; at the object's position with no size when there is none.
    Bounds bounds() const override;
    bool hasContent() const override;
    bool ContentBounds(Bounds& out) const override;

    void OnEnable() override;
    void OnDisable() override;

private:
    const MeshFilter* Filter() const;
    Bounds WorldBox(const Mesh& mesh) const;

    // The filter lookup and the world box, kept until the object's components, the transform
    // or the mesh's box change: the visibility pass asks for them every frame.
    mutable const MeshFilter* mFilter = nullptr;
    mutable std::uint32_t mFilterVersion = 0;
    mutable bool mFilterKnown = false;
    mutable const Transform* mBoundsTransform = nullptr;
    mutable unsigned mBoundsVersion = 0;
    mutable Bounds mBoundsLocal;
    mutable Bounds mBoundsWorld;
};

}  // namespace engine
