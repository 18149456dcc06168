#pragma once
// Mesh: triangles with per-vertex positions, normals, texture coordinates and colours, made in
// code. Meshes are shared (std::shared_ptr) by the filters that show them.
//
// Winding: a triangle's front face shows its corners clockwise (left-handed space), so
// cross(b - a, c - a) points out of the front face; backends cull the other side.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/math/Math.h"
#include "engine/render/Bounds.h"

namespace engine {

class Mesh;

// One mesh placed by a matrix, for Mesh::Combine.
struct CombineInstance {
    std::shared_ptr<const Mesh> mesh;
    Matrix4x4 transform{1.0f};
};

class Mesh {
public:
    explicit Mesh(std::string name = "Mesh") : mName(std::move(name)) {}

    const std::string& name() const { return mName; }
    void SetName(std::string name) { mName = std::move(name); }

    const std::vector<Vector3>& vertices() const { return mVertices; }
    const std::vector<Vector3>& normals() const { return mNormals; }
    const std::vector<Vector2>& uv() const { return mUv; }
    const std::vector<Color>& colors() const { return mColors; }
    const std::vector<std::uint32_t>& triangles() const { return mTriangles; }
    int vertexCount() const { return static_cast<int>(mVertices.size()); }
    int triangleCount() const { return static_cast<int>(mTriangles.size() / 3); }

    // Replacing the positions drops triangles, normals, uvs or colours that no longer fit.
    void SetVertices(std::vector<Vector3> vertices);
    // Each of these must have one entry per vertex (or none); a wrong count is refused with
    // an error in the log and the mesh is left as it was.
    bool SetNormals(std::vector<Vector3> normals);
    bool SetUVs(std::vector<Vector2> uv);
    bool SetColors(std::vector<Color> colors);
    // Three indices a triangle, each below vertexCount(); anything else is refused (logged,
    // mesh unchanged).
    bool SetTriangles(std::vector<std::uint32_t> triangles);
    void Clear();

    // The box around the vertices, in the mesh's own space.
    const Bounds& bounds() const { return mBounds; }
    void RecalculateBounds();
    // Smooth normals: the area-weighted sum of the faces around each vertex.
    void RecalculateNormals();

    // Bumped on every change (backends re-upload the buffers).
    std::uint64_t version() const { return mVersion; }

    // --- Builders, centred on the origin ---
    // A box of the given size, four vertices a face so that faces have flat normals.
    static std::shared_ptr<Mesh> CreateBox(const Vector3& size = Vector3(1, 1, 1));
    // A cylinder along Y from -height/2 to height/2; flat caps when `caps`.
    static std::shared_ptr<Mesh> CreateCylinder(float radius = 0.5f, float height = 2.0f, int radialSegments = 16,
                                                bool caps = true);
    // A flat disc in the XZ plane facing +Y.
    static std::shared_ptr<Mesh> CreateDisc(float radius = 0.5f, int segments = 16);
    // A rectangle in the XY plane facing -Z (towards a camera looking along +Z).
    static std::shared_ptr<Mesh> CreateQuad(float width = 1.0f, float height = 1.0f);
    // A UV sphere.
    static std::shared_ptr<Mesh> CreateSphere(float radius = 0.5f, int longitudeSegments = 24,
                                              int latitudeSegments = 16);
    // One mesh of all the parts, each moved by its matrix (normals by its rotation part).
    // Parts without colours take white where others have colours.
    static std::shared_ptr<Mesh> Combine(const std::vector<CombineInstance>& parts, std::string name = "Combined");

private:
    std::string mName;
    std::vector<Vector3> mVertices;
    std::vector<Vector3> mNormals;
    std::vector<Vector2> mUv;
    std::vector<Color> mColors;
    std::vector<std::uint32_t> mTriangles;
    Bounds mBounds;
    std::uint64_t mVersion = 1;
};

}  // namespace engine
