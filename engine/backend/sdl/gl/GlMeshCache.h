#pragma once
// GlMeshCache: vertex and index buffers of each engine Mesh, uploaded on first use and again
// when the mesh changes (Mesh::version). Each mesh has its own vertex array; the renderer
// points its per-instance attributes at the frame's instance buffer before drawing.

#include <cstdint>
#include <memory>
#include <unordered_map>

#include "engine/backend/sdl/gl/GlApi.h"
#include "engine/render/Mesh.h"

namespace engine {

struct GlMesh {
    GLuint vao = 0;
    GLuint vbo = 0;
    GLuint ibo = 0;
    GLsizei indexCount = 0;
    std::uint64_t version = 0;
};

class GlMeshCache {
public:
    // Per-vertex attribute locations (the per-instance ones follow from kFirstInstanceAttribute).
    static constexpr GLuint kPosition = 0, kNormal = 1, kUv = 2, kColor = 3;
    static constexpr GLuint kFirstInstanceAttribute = 4;

    explicit GlMeshCache(const GlApi& gl) : mGl(gl) {}
    ~GlMeshCache();
    GlMeshCache(const GlMeshCache&) = delete;
    GlMeshCache& operator=(const GlMeshCache&) = delete;

    // The buffers of `mesh` (null for null or an empty mesh). `owner` as in GlTextureCache.
    GlMesh* Get(const Mesh* mesh, const std::shared_ptr<Mesh>* owner = nullptr);
    void Collect(std::int64_t frame, std::int64_t unusedFrames = 300);
    void SetFrame(std::int64_t frame) { mFrame = frame; }
    int size() const { return static_cast<int>(mEntries.size()); }
    std::uint64_t uploads() const { return mUploads; }
    void Release();

private:
    struct Entry {
        GlMesh gpu;
        std::weak_ptr<Mesh> owner;
        bool hasOwner = false;
        std::int64_t lastUsed = 0;
    };
    void Upload(Entry& e, const Mesh& mesh);
    void Free(Entry& e);

    const GlApi& mGl;
    std::unordered_map<const Mesh*, Entry> mEntries;
    std::int64_t mFrame = 0;
    std::uint64_t mUploads = 0;
};

}  // namespace engine
