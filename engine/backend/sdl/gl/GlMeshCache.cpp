/*
 * Turns engine meshes into GL vertex arrays and buffers, keyed by mesh address. Get finds or
 * creates the entry, uploads when it is new or its version differs, and stamps it with the current
 * frame; Collect later frees entries whose owner is gone or whose stamp is old. The pointer from
 * Get stays valid until Collect or Release erases that entry, so neither may run while draws that
 * hold it are pending.
 */
#include "engine/backend/sdl/gl/GlMeshCache.h"

#include <vector>

namespace engine {

namespace {
struct Vertex {
    float position[3];
    float normal[3];
    float uv[2];
    float color[4];
};
}  // namespace

GlMeshCache::~GlMeshCache() { Release(); }

void GlMeshCache::Free(Entry& e) {
    if (e.gpu.vao) mGl.DeleteVertexArrays(1, &e.gpu.vao);
    if (e.gpu.vbo) mGl.DeleteBuffers(1, &e.gpu.vbo);
    if (e.gpu.ibo) mGl.DeleteBuffers(1, &e.gpu.ibo);
    e.gpu = GlMesh{};
}

void GlMeshCache::Release() {
    for (auto& [key, e] : mEntries) Free(e);
    mEntries.clear();
}

void GlMeshCache::Upload(Entry& e, const Mesh& mesh) {
    const auto& positions = mesh.vertices();
    const auto& normals = mesh.normals();
    const auto& uv = mesh.uv();
    const auto& colors = mesh.colors();
    std::vector<Vertex> vertices(positions.size());
    for (std::size_t i = 0; i < positions.size(); ++i) {
        Vertex& v = vertices[i];
        // Normals, uvs and colours may be shorter than the positions; the gaps get an upward
        // normal, uv 0 and white.
        const Vector3 n = i < normals.size() ? normals[i] : Vector3(0, 1, 0);
        const Vector2 t = i < uv.size() ? uv[i] : Vector2(0, 0);
        const Color c = i < colors.size() ? colors[i] : Color(1, 1, 1, 1);
        v = {{positions[i].x, positions[i].y, positions[i].z}, {n.x, n.y, n.z}, {t.x, t.y}, {c.r, c.g, c.b, c.a}};
    }
    if (!e.gpu.vao) {
        mGl.GenVertexArrays(1, &e.gpu.vao);
        mGl.GenBuffers(1, &e.gpu.vbo);
        mGl.GenBuffers(1, &e.gpu.ibo);
    }
    mGl.BindVertexArray(e.gpu.vao);
    mGl.BindBuffer(GL_ARRAY_BUFFER, e.gpu.vbo);
    mGl.BufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(Vertex)), vertices.data(),
                   GL_STATIC_DRAW);
    // The index buffer binding is stored in the bound vertex array, so this must come after
    // BindVertexArray.
    mGl.BindBuffer(GL_ELEMENT_ARRAY_BUFFER, e.gpu.ibo);
    const auto& tris = mesh.triangles();
    mGl.BufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(tris.size() * sizeof(std::uint32_t)), tris.data(),
                   GL_STATIC_DRAW);
    const auto stride = static_cast<GLsizei>(sizeof(Vertex));
    auto attrib = [&](GLuint index, GLint size, std::size_t offset) {
        mGl.EnableVertexAttribArray(index);
        mGl.VertexAttribPointer(index, size, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(offset));
    };
    attrib(kPosition, 3, offsetof(Vertex, position));
    attrib(kNormal, 3, offsetof(Vertex, normal));
    attrib(kUv, 2, offsetof(Vertex, uv));
    attrib(kColor, 4, offsetof(Vertex, color));
    mGl.BindVertexArray(0);
    e.gpu.indexCount = static_cast<GLsizei>(tris.size());
    e.gpu.version = mesh.version();
    ++mUploads;
}

GlMesh* GlMeshCache::Get(const Mesh* mesh, const std::shared_ptr<Mesh>* owner) {
    if (!mesh || mesh->triangles().empty()) return nullptr;
    auto [it, fresh] = mEntries.try_emplace(mesh);
    Entry& e = it->second;
    // A new mesh can be given the address of a freed one. An owner that no longer leads to this
    // mesh reveals that, so the stored version is dropped.
    if (!fresh && e.hasOwner && owner && e.owner.lock().get() != mesh) e.gpu.version = 0;
    if (owner && (!e.hasOwner || e.owner.expired())) {
        e.owner = *owner;
        e.hasOwner = true;
    }
    if (e.gpu.version != mesh->version() || fresh) Upload(e, *mesh);
    e.lastUsed = mFrame;
    return &e.gpu;
}

void GlMeshCache::Collect(std::int64_t frame, std::int64_t unusedFrames) {
    for (auto it = mEntries.begin(); it != mEntries.end();) {
        Entry& e = it->second;
        // With unusedFrames 300, an entry last used in frame 100 survives frame 400 and goes in
        // frame 401.
        if ((e.hasOwner && e.owner.expired()) || frame - e.lastUsed > unusedFrames) {
            Free(e);
            it = mEntries.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace engine
