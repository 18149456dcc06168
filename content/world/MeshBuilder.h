#pragma once
// MeshBuilder: low-poly shapes with vertex colours, gathered into one mesh so that a look of
// many parts costs one draw. Every shape is placed by the current transform (a stack, so that
// a part can be built in its own frame) and coloured by the current colour; its natural
// texture coordinates (u around, v along) are squeezed into the current uv rectangle, so that
// parts can share one atlas texture (a rectangle of no size pins them to one texel).
//
// Faces are flat-shaded unless a shape is asked to be smooth. Triangles are wound so that
// their front faces outwards whatever the transform (a mirroring scale included).
//
//   MeshBuilder b;
//   b.SetColor(Hex(0x6B4A2B));
//   b.Tube({0, 0, 0}, {0, 1, 0}, 0.1f, 0.06f, 7);
//   b.Push(MeshBuilder::TRS({0, 1, 0}, {0, 0, 30}));
//   b.Ellipsoid({0, 0, 0}, {0.2f, 0.15f, 0.2f});
//   b.Pop();
//   auto mesh = b.Build("Twig");

#include <memory>
#include <string>
#include <vector>

#include "engine/math/Math.h"
#include "engine/render/Bounds.h"
#include "engine/render/Mesh.h"

namespace loglark_content {

class MeshBuilder {
public:
    MeshBuilder();

    // Translation, then rotation (Euler degrees, the engine's order), then scale.
    static engine::Matrix4x4 TRS(const engine::Vector3& position, const engine::Vector3& euler = {0, 0, 0},
                                 const engine::Vector3& scale = {1, 1, 1});
    // A rotation that turns +y onto `direction`.
    static engine::Matrix4x4 AlongY(const engine::Vector3& from, const engine::Vector3& direction);

    // The transform applied to what is added next: Push multiplies onto the current one.
    void Push(const engine::Matrix4x4& m);
    void Pop();
    const engine::Matrix4x4& current() const { return mStack.back(); }

    void SetColor(const engine::Color& c) { mColor = c; }
    const engine::Color& color() const { return mColor; }
    // Where the shapes' 0..1 texture coordinates land in the texture.
    void SetUvRect(const engine::Rect& r) { mUvRect = r; }
    const engine::Rect& uvRect() const { return mUvRect; }
    // Smooth shapes share vertices and normals; flat ones have a normal per face.
    void SetSmooth(bool smooth) { mSmooth = smooth; }
    bool smooth() const { return mSmooth; }

    // A triangle and a quad (corners in order around the face); `outward` says which side is
    // the front (zero: as the corners run, clockwise seen from the front). Texture
    // coordinates per corner.
    void Triangle(const engine::Vector3& a, const engine::Vector3& b, const engine::Vector3& c,
                  const engine::Vector3& outward = {0, 0, 0});
    void Quad(const engine::Vector3& a, const engine::Vector3& b, const engine::Vector3& c, const engine::Vector3& d,
              const engine::Vector3& outward = {0, 0, 0});

    // A box, centred, axis-aligned in the current frame.
    void Box(const engine::Vector3& center, const engine::Vector3& size);
    // A box whose top face is narrowed to `topScale` of the bottom (x and z): blocks, plinths.
    void TaperedBox(const engine::Vector3& center, const engine::Vector3& size, const engine::Vector2& topScale);
    // An ellipsoid; segments around y and rings from pole to pole.
    void Ellipsoid(const engine::Vector3& center, const engine::Vector3& radii, int segments = 12, int rings = 8);
    // A frustum from a (radius ra) to b (radius rb), `segments` sides, with caps.
    void Tube(const engine::Vector3& a, const engine::Vector3& b, float ra, float rb, int segments = 8,
              bool capA = true, bool capB = true);
    // A cone from a base of radius r at `base` to a point at `tip`.
    void Cone(const engine::Vector3& base, const engine::Vector3& tip, float r, int segments = 8);
    // A shape turned about the local y axis from a profile of (radius, height) points, bottom
    // first; a radius of 0 closes the shape there. u runs around, v up the profile.
    void Lathe(const std::vector<engine::Vector2>& profile, int segments = 16, float phase = 0.0f);
    // A flat prism: the polygon (x, y; convex or star-shaped about its first point's centre
    // of mass) extruded `depth` along z, centred on z = 0.
    void Prism(const std::vector<engine::Vector2>& polygon, float depth);
    // A torus about the local y axis.
    void Torus(float radius, float tubeRadius, int segments = 16, int sides = 6);

    // A patch of surface through a grid of points (rows x cols, row by row) with their normals;
    // faces look the way the normals point.
    void Surface(const std::vector<engine::Vector3>& points, const std::vector<engine::Vector3>& normals, int rows,
                 int cols);

    // Adds an existing mesh (vertices, normals, uvs; its colours times the current colour).
    void Add(const engine::Mesh& mesh);

    bool empty() const { return mPositions.empty(); }
    int vertexCount() const { return static_cast<int>(mPositions.size()); }
    int triangleCount() const { return static_cast<int>(mIndices.size() / 3); }
    // The box around everything added so far (in the builder's root frame).
    engine::Bounds bounds() const;

    std::shared_ptr<engine::Mesh> Build(std::string name) const;
    void Clear();

private:
    struct Corner {
        engine::Vector3 position;
        engine::Vector3 normal;
        engine::Vector2 uv;
    };
    // Adds vertices already in the local frame of the current transform.
    std::uint32_t Vertex(const Corner& c);
    void Face(const Corner& a, const Corner& b, const Corner& c, const engine::Vector3& outward);
    engine::Vector2 MapUv(const engine::Vector2& uv) const;

    std::vector<engine::Matrix4x4> mStack;
    engine::Color mColor{1, 1, 1, 1};
    engine::Rect mUvRect{0, 0, 1, 1};
    bool mSmooth = false;
    std::vector<engine::Vector3> mPositions;
    std::vector<engine::Vector3> mNormals;
    std::vector<engine::Vector2> mUvs;
    std::vector<engine::Color> mColors;
    std::vector<std::uint32_t> mIndices;
};

}  // namespace loglark_content
