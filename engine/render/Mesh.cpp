/*
 * Holds a mesh's vertex attributes and triangle indices in step with each other, and builds the
 * stock shapes and combined meshes. The setters check each list against the vertex count, so
 * vertices have to be set before anything else; each accepted change raises mVersion. The shape
 * builders collect their data in a MeshData, whose Build passes it through those same setters.
 * Combine fills plain lists from several transformed meshes and ends the same way. Triangles are
 * wound clockwise as seen from the side their normal points to.
 */
#include "engine/render/Mesh.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"

namespace engine {

namespace {

// Builders write straight into these lists and hand them to the mesh in one go.
struct MeshData {
    // The first three lists run in parallel, one entry per vertex, and Add is what keeps them
    // equal in length; t indexes into them.
    std::vector<Vector3> v;
    std::vector<Vector3> n;
    std::vector<Vector2> uv;
    std::vector<std::uint32_t> t;

    // Returns the new vertex's index, for use in Tri.
    std::uint32_t Add(const Vector3& p, const Vector3& normal, const Vector2& texcoord) {
        v.push_back(p);
        n.push_back(normal);
        uv.push_back(texcoord);
        return static_cast<std::uint32_t>(v.size() - 1);
    }
    void Tri(std::uint32_t a, std::uint32_t b, std::uint32_t c) {
        t.push_back(a);
        t.push_back(b);
        t.push_back(c);
    }
    // A face seen from outside (looking against `normal`), with `up` its upward half side;
    // its rightward half side is cross(normal, up) scaled to `halfWidth`.
    void Face(const Vector3& center, const Vector3& normal, const Vector3& up, float halfWidth) {
        // For normal (0, 0, -1) and up (0, 0.5, 0) the cross product is (0.5, 0, 0), so right is
        // +X, as seen by a viewer looking along +Z. Normalising first drops the length of up,
        // leaving halfWidth alone to set the width.
        const Vector3 right = glm::normalize(glm::cross(normal, up)) * halfWidth;
        const std::uint32_t bl = Add(center - right - up, normal, {0, 0});
        const std::uint32_t tl = Add(center - right + up, normal, {0, 1});
        const std::uint32_t tr = Add(center + right + up, normal, {1, 1});
        const std::uint32_t br = Add(center + right - up, normal, {1, 0});
        Tri(bl, tl, tr);
        Tri(bl, tr, br);
    }
    // Moves the lists out, so a MeshData can be built only once. Vertices go first because the
    // other setters compare against their count.
    std::shared_ptr<Mesh> Build(std::string name) {
        auto mesh = std::make_shared<Mesh>(std::move(name));
        mesh->SetVertices(std::move(v));
        mesh->SetNormals(std::move(n));
        mesh->SetUVs(std::move(uv));
        mesh->SetTriangles(std::move(t));
        return mesh;
    }
};

}  // namespace

// Attributes survive only if the vertex count is unchanged, and they are then kept as they were,
// not recomputed. One index out of range drops the whole triangle list: going from 4 vertices to 3
// with triangles (0, 1, 2) and (0, 2, 3) clears both, since index 3 no longer exists.
void Mesh::SetVertices(std::vector<Vector3> vertices) {
    mVertices = std::move(vertices);
    const std::size_t n = mVertices.size();
    if (mNormals.size() != n) mNormals.clear();
    if (mUv.size() != n) mUv.clear();
    if (mColors.size() != n) mColors.clear();
    if (std::any_of(mTriangles.begin(), mTriangles.end(), [n](std::uint32_t i) { return i >= n; })) mTriangles.clear();
    RecalculateBounds();
    ++mVersion;
}

// An empty list is accepted and removes the normals. A wrong count is logged and leaves the mesh
// and its version as they were; SetUVs and SetColors follow the same rule.
bool Mesh::SetNormals(std::vector<Vector3> normals) {
    if (!normals.empty() && normals.size() != mVertices.size()) {
        Log::Error("Mesh \"" + mName + "\": " + std::to_string(normals.size()) + " normals for " +
                   std::to_string(mVertices.size()) + " vertices");
        return false;
    }
    mNormals = std::move(normals);
    ++mVersion;
    return true;
}

bool Mesh::SetUVs(std::vector<Vector2> uv) {
    if (!uv.empty() && uv.size() != mVertices.size()) {
        Log::Error("Mesh \"" + mName + "\": " + std::to_string(uv.size()) + " uvs for " +
                   std::to_string(mVertices.size()) + " vertices");
        return false;
    }
    mUv = std::move(uv);
    ++mVersion;
    return true;
}

bool Mesh::SetColors(std::vector<Color> colors) {
    if (!colors.empty() && colors.size() != mVertices.size()) {
        Log::Error("Mesh \"" + mName + "\": " + std::to_string(colors.size()) + " colours for " +
                   std::to_string(mVertices.size()) + " vertices");
        return false;
    }
    mColors = std::move(colors);
    ++mVersion;
    return true;
}

bool Mesh::SetTriangles(std::vector<std::uint32_t> triangles) {
    if (triangles.size() % 3 != 0) {
        Log::Error("Mesh \"" + mName + "\": " + std::to_string(triangles.size()) +
                   " triangle indices is not a whole number of triangles");
        return false;
    }
    const std::size_t n = mVertices.size();
    // Every index is checked before anything is stored, so a refused list leaves the old triangles
    // in place. RecalculateNormals relies on this when it indexes the vertices without checks of
    // its own.
    for (std::size_t i = 0; i < triangles.size(); ++i) {
        if (triangles[i] >= n) {
            Log::Error("Mesh \"" + mName + "\": triangle index " + std::to_string(triangles[i]) + " at " +
                       std::to_string(i) + " is past the " + std::to_string(n) + " vertices");
            return false;
        }
    }
    mTriangles = std::move(triangles);
    ++mVersion;
    return true;
}

void Mesh::Clear() {
    mVertices.clear();
    mNormals.clear();
    mUv.clear();
    mColors.clear();
    mTriangles.clear();
    mBounds = Bounds();
    ++mVersion;
}

void Mesh::RecalculateBounds() {
    // With no vertices there is no front() to start from, so the bounds fall back to the default.
    if (mVertices.empty()) {
        mBounds = Bounds();
        return;
    }
    Vector3 lo = mVertices.front(), hi = mVertices.front();
    for (const Vector3& p : mVertices) {
        lo = glm::min(lo, p);
        hi = glm::max(hi, p);
    }
    mBounds = Bounds::FromMinMax(lo, hi);
}

void Mesh::RecalculateNormals() {
    // Sums the faces around each vertex, so faces that share a vertex are smoothed together, while
    // vertices duplicated at an edge keep it sharp. A right triangle with legs of 2 weighs 4
    // against 1 for one with legs of 1.
    std::vector<Vector3> normals(mVertices.size(), Vector3(0));
    for (std::size_t i = 0; i + 2 < mTriangles.size(); i += 3) {
        const std::uint32_t a = mTriangles[i], b = mTriangles[i + 1], c = mTriangles[i + 2];
        // Not normalised: the length is twice the area, which weights the sum.
        const Vector3 face = glm::cross(mVertices[b] - mVertices[a], mVertices[c] - mVertices[a]);
        normals[a] += face;
        normals[b] += face;
        normals[c] += face;
    }
    for (Vector3& n : normals) {
        const float len = glm::length(n);
        // A vertex used by no triangle, or whose faces cancel out, has no direction to normalise
        // and gets straight up.
        n = len > 0.0f ? n / len : Vector3(0, 1, 0);
    }
    mNormals = std::move(normals);
    ++mVersion;
}

// Each face has its own four corners, 24 vertices in all, so normals stay flat across the edges.
// The last argument is the half size along the axis that is neither normal nor up: z for the two x
// faces, x for the others.
std::shared_ptr<Mesh> Mesh::CreateBox(const Vector3& size) {
    const Vector3 h = glm::abs(size) * 0.5f;
    MeshData d;
    d.Face({h.x, 0, 0}, {1, 0, 0}, {0, h.y, 0}, h.z);
    d.Face({-h.x, 0, 0}, {-1, 0, 0}, {0, h.y, 0}, h.z);
    d.Face({0, h.y, 0}, {0, 1, 0}, {0, 0, h.z}, h.x);
    d.Face({0, -h.y, 0}, {0, -1, 0}, {0, 0, -h.z}, h.x);
    d.Face({0, 0, h.z}, {0, 0, 1}, {0, h.y, 0}, h.x);
    d.Face({0, 0, -h.z}, {0, 0, -1}, {0, h.y, 0}, h.x);
    return d.Build("Box");
}

std::shared_ptr<Mesh> Mesh::CreateCylinder(float radius, float height, int radialSegments, bool caps) {
    const int segs = std::max(3, radialSegments);
    const float r = std::fabs(radius), top = std::fabs(height) * 0.5f;
    MeshData d;
    // Side: the seam is doubled so that u runs 0..1 without wrapping. Seen from outside,
    // growing angle runs to the right.
    for (int i = 0; i <= segs; ++i) {
        const float u = static_cast<float>(i) / static_cast<float>(segs);
        const float a = u * 2.0f * Mathf::PI;
        const Vector3 n(exact::Cos(a), 0, exact::Sin(a));
        d.Add({n.x * r, -top, n.z * r}, n, {u, 0});
        d.Add({n.x * r, top, n.z * r}, n, {u, 1});
    }
    for (int i = 0; i < segs; ++i) {
        // Each column holds its bottom vertex at 2i and its top one at 2i + 1. With 8 segments the
        // last quad uses 14 to 17, where 16 and 17 are the doubled seam, so no index has to wrap.
        const auto bl = static_cast<std::uint32_t>(2 * i), tl = bl + 1, br = bl + 2, tr = bl + 3;
        d.Tri(bl, tl, tr);
        d.Tri(bl, tr, br);
    }
    if (caps) {
        for (int side = 0; side < 2; ++side) {
            const float y = side == 0 ? top : -top;
            // The caps can't reuse the side's rim vertices, whose normals point outwards rather
            // than up or down.
            const Vector3 n(0, side == 0 ? 1.0f : -1.0f, 0);
            const std::uint32_t center = d.Add({0, y, 0}, n, {0.5f, 0.5f});
            const auto first = static_cast<std::uint32_t>(d.v.size());
            for (int i = 0; i < segs; ++i) {
                const float a = static_cast<float>(i) / static_cast<float>(segs) * 2.0f * Mathf::PI;
                d.Add({exact::Cos(a) * r, y, exact::Sin(a) * r}, n,
                      {0.5f + 0.5f * exact::Cos(a), 0.5f + 0.5f * exact::Sin(a)});
            }
            for (int i = 0; i < segs; ++i) {
                const std::uint32_t a = first + static_cast<std::uint32_t>(i);
                // The ring is not doubled here, because the cap's uv is a flat disc without a
                // seam; the modulo joins the last segment to the first.
                const std::uint32_t b = first + static_cast<std::uint32_t>((i + 1) % segs);
                // Seen from above, clockwise is falling angle; from below the other way.
                if (side == 0)
                    d.Tri(center, b, a);
                else
                    d.Tri(center, a, b);
            }
        }
    }
    return d.Build("Cylinder");
}

// One-sided, facing +Y. Vertex 0 is the centre and the ring starts at 1, so 3 segments give (0, 2,
// 1), (0, 3, 2) and (0, 1, 3).
std::shared_ptr<Mesh> Mesh::CreateDisc(float radius, int segments) {
    const int segs = std::max(3, segments);
    const float r = std::fabs(radius);
    MeshData d;
    const Vector3 n(0, 1, 0);
    d.Add({0, 0, 0}, n, {0.5f, 0.5f});
    for (int i = 0; i < segs; ++i) {
        const float a = static_cast<float>(i) / static_cast<float>(segs) * 2.0f * Mathf::PI;
        d.Add({exact::Cos(a) * r, 0, exact::Sin(a) * r}, n, {0.5f + 0.5f * exact::Cos(a), 0.5f + 0.5f * exact::Sin(a)});
    }
    for (int i = 0; i < segs; ++i)
        d.Tri(0, 1 + static_cast<std::uint32_t>((i + 1) % segs), 1 + static_cast<std::uint32_t>(i));
    return d.Build("Disc");
}

std::shared_ptr<Mesh> Mesh::CreateQuad(float width, float height) {
    MeshData d;
    // The normal is -Z, so an unrotated quad faces a camera that looks along +Z.
    d.Face({0, 0, 0}, {0, 0, -1}, {0, std::fabs(height) * 0.5f, 0}, std::fabs(width) * 0.5f);
    return d.Build("Quad");
}

std::shared_ptr<Mesh> Mesh::CreateSphere(float radius, int longitudeSegments, int latitudeSegments) {
    const int lon = std::max(3, longitudeSegments), lat = std::max(2, latitudeSegments);
    const float r = std::fabs(radius);
    MeshData d;
    for (int j = 0; j <= lat; ++j) {
        const float v = static_cast<float>(j) / static_cast<float>(lat);
        const float phi = v * Mathf::PI;  // 0 at the top pole
        for (int i = 0; i <= lon; ++i) {
            const float u = static_cast<float>(i) / static_cast<float>(lon);
            const float a = u * 2.0f * Mathf::PI;
            // A unit vector, so it serves as the normal and, times r, as the position.
            const Vector3 n(exact::Sin(phi) * exact::Cos(a), exact::Cos(phi), exact::Sin(phi) * exact::Sin(a));
            d.Add(n * r, n, {u, 1.0f - v});
        }
    }
    // Vertices per row, including the doubled seam. With 8 longitude segments it is 9, so at j =
    // 1, i = 2 the corners are tl 11, tr 12, bl 20 and br 21.
    const auto row = static_cast<std::uint32_t>(lon + 1);
    for (int j = 0; j < lat; ++j) {
        for (int i = 0; i < lon; ++i) {
            const std::uint32_t tl = static_cast<std::uint32_t>(j) * row + static_cast<std::uint32_t>(i);
            const std::uint32_t tr = tl + 1, bl = tl + row, br = bl + 1;
            if (j != 0) d.Tri(bl, tl, tr);        // the top row meets in one pole point
            if (j != lat - 1) d.Tri(bl, tr, br);  // and so does the bottom row
        }
    }
    return d.Build("Sphere");
}

std::shared_ptr<Mesh> Mesh::Combine(const std::vector<CombineInstance>& parts, std::string name) {
    std::vector<Vector3> v, n;
    std::vector<Vector2> uv;
    std::vector<Color> colors;
    std::vector<std::uint32_t> t;
    // A first pass finds which attributes any part has. An attribute list must be empty or cover
    // every vertex, so once one part has it, the parts without it are filled with defaults below.
    bool anyNormals = false, anyUv = false, anyColors = false;
    for (const auto& p : parts) {
        if (!p.mesh) continue;
        anyNormals |= !p.mesh->normals().empty();
        anyUv |= !p.mesh->uv().empty();
        anyColors |= !p.mesh->colors().empty();
    }
    for (const auto& p : parts) {
        if (!p.mesh) continue;
        const Mesh& m = *p.mesh;
        // Offset of this part's vertices in the joined list: after a part with 24 vertices, index
        // 5 of the next becomes 29.
        const auto base = static_cast<std::uint32_t>(v.size());
        // The inverse transpose keeps normals perpendicular to the surface under uneven scale:
        // with scale (2, 1, 1), a normal along (1, 1, 0) turns to (0.5, 1, 0) before it is
        // normalised.
        const glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(p.transform)));
        for (const Vector3& pos : m.vertices()) v.push_back(Vector3(p.transform * Vector4(pos, 1.0f)));
        if (anyNormals) {
            if (m.normals().empty()) {
                n.insert(n.end(), m.vertices().size(), Vector3(0, 1, 0));
            } else {
                for (const Vector3& nn : m.normals()) {
                    const Vector3 moved = normalMatrix * nn;
                    const float len = glm::length(moved);
                    n.push_back(len > 0.0f ? moved / len : nn);
                }
            }
        }
        if (anyUv) {
            if (m.uv().empty())
                uv.insert(uv.end(), m.vertices().size(), Vector2(0));
            else
                uv.insert(uv.end(), m.uv().begin(), m.uv().end());
        }
        if (anyColors) {
            if (m.colors().empty())
                colors.insert(colors.end(), m.vertices().size(), Color(1, 1, 1, 1));
            else
                colors.insert(colors.end(), m.colors().begin(), m.colors().end());
        }
        // A mirroring matrix turns the faces inside out unless the winding turns with it.
        const bool mirrored = glm::determinant(glm::mat3(p.transform)) < 0.0f;
        const auto& tris = m.triangles();
        for (std::size_t i = 0; i + 2 < tris.size(); i += 3) {
            t.push_back(base + tris[i]);
            // Swapping the last two indices reverses the winding: under scale (-1, 1, 1), triangle
            // (0, 1, 2) is written as (0, 2, 1).
            t.push_back(base + (mirrored ? tris[i + 2] : tris[i + 1]));
            t.push_back(base + (mirrored ? tris[i + 1] : tris[i + 2]));
        }
    }
    auto mesh = std::make_shared<Mesh>(std::move(name));
    // Vertices first again, as in MeshData::Build. Lists that no part supplied are still empty,
    // which the setters accept.
    mesh->SetVertices(std::move(v));
    mesh->SetNormals(std::move(n));
    mesh->SetUVs(std::move(uv));
    mesh->SetColors(std::move(colors));
    mesh->SetTriangles(std::move(t));
    return mesh;
}

}  // namespace engine
