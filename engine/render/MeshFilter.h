#pragma once
// MeshFilter: which mesh a MeshRenderer on the same object draws.

#include <memory>

#include "engine/core/Component.h"
#include "engine/render/Mesh.h"

namespace engine {

class MeshFilter : public Component {
public:
    MeshFilter() = default;
    explicit MeshFilter(std::shared_ptr<Mesh> mesh) : mMesh(std::move(mesh)) {}

    // The mesh as assigned, shared with whoever else holds it.
    const std::shared_ptr<Mesh>& sharedMesh() const { return mMesh; }
    void SetSharedMesh(std::shared_ptr<Mesh> mesh) { mMesh = std::move(mesh); }
    // This filter's own copy (made on first call) for changing one object's shape alone.
    std::shared_ptr<Mesh> mesh();
    void SetMesh(std::shared_ptr<Mesh> mesh) {
        mMesh = std::move(mesh);
        mOwned = true;
    }

private:
    std::shared_ptr<Mesh> mMesh;
    bool mOwned = false;
};

}  // namespace engine
