/*
 * Copies the assigned mesh, or makes an empty one, unless mOwned is already set.
 */
#include "engine/render/MeshFilter.h"

namespace engine {

std::shared_ptr<Mesh> MeshFilter::mesh() {
    if (!mOwned) {
        mMesh = mMesh ? std::make_shared<Mesh>(*mMesh) : std::make_shared<Mesh>();
        mOwned = true;
    }
    return mMesh;
}

}  // namespace engine
