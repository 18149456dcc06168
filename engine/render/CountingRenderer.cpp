/*
 * Goes through the cameras in draw order, builds each one's draw list and tallies the items by
 * kind. The statistics start again each frame, while the frame count runs on.
 */
#include "engine/render/CountingRenderer.h"

#include "engine/render/ParticleSystem.h"

namespace engine {

void CountingRenderer::RenderFrame() {
    mStats = RenderStats{};
    DrawList::CamerasInDrawOrder(mCameras);
    for (Camera* camera : mCameras) {
        ++mStats.cameras;
        mList.Build(*camera);
        for (const DrawItem& item : mList.items()) {
            ++mStats.drawItems;
            switch (item.kind) {
                // This counts draws, not objects: a mesh with three materials seen by two cameras
                // adds six.
                case DrawKind::Mesh: ++mStats.meshes; break;
                case DrawKind::Sprite: ++mStats.sprites; break;
                case DrawKind::Particles:
                    ++mStats.particleSystems;
                    mStats.particles += item.particles()->particleCount();
                    break;
                case DrawKind::Trail: ++mStats.trails; break;
            }
        }
    }
    ++mFrames;
}

}  // namespace engine
